// The benchmarks' display: the file layer over the build's data and the
// 640x480 8-bit display, started once per program.
#pragma once
#include "g3d/services.h"
#include "gui/display_manager.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"

inline bool StartBenchDisplay() {
  static const bool started = [] {
    FileLayerOptions options;
    options.install_path = WS_DATA_DIR;
    options.user_path = "/tmp";
    FileLayerSetOptions(options);
    InstallFileLayer(sys_services());
    g3d_services = sys_services();
    return DisplayInit(DisplaySettings{});
  }();
  return started;
}
