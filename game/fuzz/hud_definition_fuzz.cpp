// HUD definitions of any bytes read through the game screen's keywords: the
// screen is updated, painted, shown its panels and destroyed; nothing may
// crash, hang or leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "g3d/services.h"
#include "game/game_screen.h"
#include "gui/font.h"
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
    return std::string(dir && *dir ? dir : "/tmp") + "/hud_fuzz_" + std::to_string(getpid());
  }();
  static bool ready = [] {
    definition = base + ".scr";
    real_open = sys_services()->Open;
    sys_services()->Open = OpenDefinitionOnly;
    g3d_services = sys_services();
    return FontRegistryCreate();
  }();
  (void)ready;
  std::FILE* f = std::fopen(definition.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  {
    GameScreen screen(nullptr);
    screen.LoadDefinition(definition.c_str());
    screen.Widget::Update(0.5f);
    WidgetMessage show{kMsgShowPanels, 0, nullptr, nullptr};
    screen.HandleMessage(&show);
    WidgetMessage toggle{kMsgInventoryToggle, 0, nullptr, nullptr};
    screen.HandleMessage(&toggle);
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
