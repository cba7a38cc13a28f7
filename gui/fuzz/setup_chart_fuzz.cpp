// Setup files of any bytes read by the bar chart (the chart-line scan and the
// entry reader), then painted in both modes; nothing may crash, hang or leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/bar_chart_panel.h"
#include "gui/font.h"
#include "gui/surface.h"
#include "platform/runtime.h"

namespace {

std::string setupFile;
HostFile (*real_open)(const char*, const char*) = nullptr;

// Only the setup file opens: names read from the input never reach the disk.
HostFile OpenSetupOnly(const char* name, const char* mode) {
  return name && setupFile == name ? real_open(name, mode) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    const char* dir = std::getenv("TMPDIR");
    setupFile = std::string(dir && *dir ? dir : "/tmp") + "/setup_fuzz_" + std::to_string(getpid()) + ".set";
    real_open = sys_services()->Open;
    sys_services()->Open = OpenSetupOnly;
    return FontRegistryCreate();
  }();
  (void)ready;
  std::FILE* f = std::fopen(setupFile.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  {
    BarChartPanel panel(UiRect{0, 0, 64, 200}, 0.5f, 250.0f, "");
    StringList files;
    files.Append(setupFile.c_str());
    panel.LoadList(files);
    panel.Update(1.0f);
    MemorySurface target(64, 200, 8);
    Canvas canvas;
    for (int32_t id : {7010, 7011}) {
      WidgetMessage m{id, 0, nullptr, nullptr};
      panel.HandleMessage(&m);
      if (target.LockCanvas(&canvas)) {
        panel.Paint(&canvas, nullptr);
        target.Unlock();
      }
    }
  }
  std::remove(setupFile.c_str());
  return 0;
}
