// The file layer over an install path and a user path (made when missing) for
// the scope's lifetime, with the 3D library's services; the services table is
// given back as it was. For tests and tools that run parts of the game.
#pragma once
#include <filesystem>
#include <string>

#include "g3d/services.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"

class FileLayerScope {
 public:
  FileLayerScope(const std::string& install_path, const std::string& user_path) : saved_(*sys_services()) {
    std::filesystem::create_directories(user_path);
    FileLayerOptions options;
    options.install_path = install_path.c_str();
    options.user_path = user_path.c_str();
    FileLayerSetOptions(options);
    InstallFileLayer(sys_services());
    g3d_services = sys_services();
  }
  ~FileLayerScope() {
    RemoveFileLayer();
    FileLayerSetOptions(FileLayerOptions{});
    *sys_services() = saved_;
    g3d_services = nullptr;
  }
  FileLayerScope(const FileLayerScope&) = delete;
  FileLayerScope& operator=(const FileLayerScope&) = delete;

 private:
  HostServices saved_;
};
