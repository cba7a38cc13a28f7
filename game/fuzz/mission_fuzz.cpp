// Mutated mission files read into the mission list, whose records are marked,
// evaluated by the progress rules and freed without reading or writing out of
// bounds.
#include <cstdint>

#include "../../g3d/fuzz/memory_file.h"
#include "game/missions.h"

namespace {

int32_t count_odd_kinds(int32_t kind, void*) { return kind & 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  MissionListReadFile("fuzz.msn");
  uint32_t flags = 0;
  for (MissionRecord* m : gMissionList.missions) {
    m->MarkObjectives(count_odd_kinds, nullptr);
    const MissionOutcome outcome = MissionEvaluate(*m, gMissionList, flags);
    MissionApplyOutcome(m, outcome, &gMissionList, &flags);
    m->level = outcome.newLevel;
    m->ClearMetFlags();
  }
  MissionListFree();
  return 0;
}
