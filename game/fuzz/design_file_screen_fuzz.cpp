// Definition files of any bytes read into the design file panel, which is
// refreshed, painted, sent its messages and destroyed; only the definition
// opens, so names in the input never reach the disk.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/design_file_screen.h"
#include "gui/font.h"
#include "gui/message_box.h"
#include "gui/surface.h"
#include "platform/runtime.h"

namespace {

std::string definition;
HostFile (*real_open)(const char*, const char*) = nullptr;

HostFile OpenDefinitionOnly(const char* name, const char* mode) {
  return name && definition == name ? real_open(name, mode) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string base = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/design_panel_fuzz_" + std::to_string(getpid());
  }();
  static bool ready = [] {
    definition = base + ".scr";
    real_open = sys_services()->Open;
    sys_services()->Open = OpenDefinitionOnly;
    MessageBoxRunFrame = [] {};
    return FontRegistryCreate();
  }();
  (void)ready;
  std::FILE* f = std::fopen(definition.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  {
    MemorySurface backdrop(64, 48, 8);
    DesignFileScreen screen(&backdrop);
    screen.definitionName.AssignCStr(definition.c_str());
    screen.LoadDefinition(screen.definitionName.text);
    for (int32_t id : {4003, 4008, 4004, 4005, 4006, 4007}) {
      WidgetMessage m = {id, 0, nullptr, nullptr};
      m.Send(&screen);
    }
    screen.Update(0.5f);
    MemorySurface target(64, 48, 8);
    Canvas canvas;
    if (target.LockCanvas(&canvas)) {
      screen.Draw(&canvas, nullptr);
      target.Unlock();
    }
  }
  std::remove(definition.c_str());
  return 0;
}
