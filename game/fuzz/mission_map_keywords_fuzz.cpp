// Definition text of any bytes read by the mission map with its own keywords:
// the map, without missions, selects none, asks for a briefing and a start,
// steps, paints and is destroyed; nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "../../gui/fuzz/definition_input.h"
#include "g3d/services.h"
#include "game/mission_map_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* definition = definition_input::Write("mission_map_fuzz", data, size);
  if (!definition) return 0;
  g3d_services = sys_services();
  {
    MissionMapScreen map;
    map.LoadDefinition(definition);
    map.SelectMission(nullptr);
    map.ShowBriefing();
    map.StartMission();
    map.Update(0.5f);
    definition_input::Paint(&map);
  }
  definition_input::Remove();
  return 0;
}
