// Screen definition files of any bytes: read whole into a screen that is then
// painted and destroyed; nothing may crash, hang or leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/font.h"
#include "gui/screen_base.h"
#include "gui/surface.h"
#include "platform/runtime.h"

namespace {

std::string definition;
HostFile (*real_open)(const char*, const char*) = nullptr;

// Only the definition opens: names read from the input never reach the disk.
HostFile OpenDefinitionOnly(const char* name, const char* mode) {
  return name && definition == name ? real_open(name, mode) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string base = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/screen_fuzz_" + std::to_string(getpid());
  }();
  static bool ready = [] {
    definition = base + ".scr";
    real_open = sys_services()->Open;
    sys_services()->Open = OpenDefinitionOnly;
    return FontRegistryCreate();
  }();
  (void)ready;
  std::FILE* f = std::fopen((base + ".scr").c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  {
    ScreenBase screen(base.c_str(), nullptr);
    screen.LoadDefinition(screen.definitionName.text);
    MemorySurface target(64, 48, 8);
    Canvas canvas;
    if (target.LockCanvas(&canvas)) {
      screen.Draw(&canvas, nullptr);
      target.Unlock();
    }
  }
  std::remove((base + ".scr").c_str());
  return 0;
}
