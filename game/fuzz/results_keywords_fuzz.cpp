// Definition text of any bytes read by the mission result screen with its own
// keywords: the screen, without a mission, is updated past its blinks and its
// entry list, painted, asked for help and destroyed; nothing may crash, hang
// or leak.
#include <cstddef>
#include <cstdint>

#include "../../gui/fuzz/definition_input.h"
#include "g3d/services.h"
#include "game/mission_results_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* definition = definition_input::Write("results_fuzz", data, size);
  if (!definition) return 0;
  g3d_services = sys_services();
  {
    MissionResultsScreen results(nullptr, 0.5f, 0.25f, 83);
    results.LoadDefinition(definition);
    results.Update(0.6f);
    results.Update(6.0f);
    definition_input::Paint(&results);
    WidgetMessage help{30000, 0, nullptr, nullptr};
    help.Send(&results);
  }
  definition_input::Remove();
  return 0;
}
