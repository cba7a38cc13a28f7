// Description-panel files of any bytes: read into a panel whose string table is
// the same bytes read as a key-value file (so tokens may be keys), then painted,
// asked for help and pressed all over, and destroyed. Nothing may crash, hang
// or leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/description_panel.h"
#include "gui/surface.h"
#include "platform/key_value_table.h"
#include "platform/runtime.h"

namespace {

std::string description;
HostFile (*real_open)(const char*, const char*) = nullptr;

// Only the description opens: image names read from the input never reach the disk.
HostFile OpenDescriptionOnly(const char* name, const char* mode) {
  return name && description == name ? real_open(name, mode) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    const char* dir = std::getenv("TMPDIR");
    description = std::string(dir && *dir ? dir : "/tmp") + "/description_fuzz_" + std::to_string(getpid()) + ".scr";
    real_open = sys_services()->Open;
    sys_services()->Open = OpenDescriptionOnly;
    return true;
  }();
  (void)ready;
  std::FILE* f = std::fopen(description.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  {
    KeyValueTable strings;
    strings.Load(description.c_str());
    DescriptionPanel panel(UiRect{0, 0, 640, 480}, 31000, description.c_str(), &strings);
    MemorySurface target(640, 480, 8);
    Canvas canvas;
    if (target.LockCanvas(&canvas)) {
      panel.Draw(&canvas, nullptr);
      target.Unlock();
    }
    for (int16_t y = 3; y < 480; y += 37)
      for (int16_t x = 5; x < 640; x += 41) {
        panel.OnHelpClick(x, y);
        panel.OnMouseDown(x, y);
        panel.OnMouseUp(x, y);
      }
  }
  std::remove(description.c_str());
  return 0;
}
