// Definition text of any bytes read by the workshop and by the credits, each
// with its own keywords: the screens are painted, the credits scrolled, and
// both destroyed; nothing may crash, hang or leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "g3d/services.h"
#include "game/credits_screen.h"
#include "game/workshop_screen.h"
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

void Paint(ScreenBase* screen) {
  MemorySurface target(64, 48, 8);
  Canvas canvas;
  if (target.LockCanvas(&canvas)) {
    screen->Draw(&canvas, nullptr);
    target.Unlock();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string base = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/workshop_fuzz_" + std::to_string(getpid());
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
    WorkshopScreen* workshop = WorkshopScreen::Instance();
    workshop->LoadDefinition(definition.c_str());
    workshop->Update(0.5f);
    Paint(workshop);
    delete workshop;
  }
  {
    CreditsScreen credits;
    credits.LoadDefinition(definition.c_str());
    for (int i = 0; i < 4; ++i) {
      credits.Update(0.75f);
      Paint(&credits);
    }
  }
  std::remove(definition.c_str());
  return 0;
}
