// Definition text of any bytes read by the workshop and by the credits, each
// with its own keywords: the screens are painted, the credits scrolled, and
// both destroyed; nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "../../gui/fuzz/definition_input.h"
#include "g3d/services.h"
#include "game/credits_screen.h"
#include "game/workshop_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* definition = definition_input::Write("workshop_fuzz", data, size);
  if (!definition) return 0;
  g3d_services = sys_services();
  {
    WorkshopScreen* workshop = WorkshopScreen::Instance();
    workshop->LoadDefinition(definition);
    workshop->Update(0.5f);
    definition_input::Paint(workshop);
    delete workshop;
  }
  {
    CreditsScreen credits;
    credits.LoadDefinition(definition);
    for (int i = 0; i < 4; ++i) {
      credits.Update(0.75f);
      definition_input::Paint(&credits);
    }
  }
  definition_input::Remove();
  return 0;
}
