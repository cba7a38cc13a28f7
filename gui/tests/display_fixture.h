// The file layer over the build's content and a scratch user folder, with the
// 3D library's services; the display started by the tests that want it.
#pragma once
#include <filesystem>

#include "g3d/services.h"
#include "gui/display_manager.h"
#include "gui_fixture.h"
#include "platform/file_kinds.h"

class FilesTest : public ::testing::Test {
 protected:
  HostServices saved{};
  std::string user;
  void SetUp() override {
    saved = *sys_services();
    user = ScratchPath("user");
    std::filesystem::create_directories(user);
    FileLayerOptions options;
    options.install_path = WS_DATA_DIR;
    options.user_path = user.c_str();
    FileLayerSetOptions(options);
    InstallFileLayer(sys_services());
    g3d_services = sys_services();
  }
  void TearDown() override {
    RemoveFileLayer();
    FileLayerSetOptions(FileLayerOptions{});
    *sys_services() = saved;
    g3d_services = nullptr;
  }
};

class DisplayTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    ASSERT_TRUE(DisplayInit(DisplaySettings{}));
  }
  void TearDown() override {
    DisplayShutdown();
    FilesTest::TearDown();
  }
};
