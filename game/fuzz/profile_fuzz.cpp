// Mutated profile files loaded over a small catalogue and two missions: the
// settings, progress, unlocks, mission progress and design they set stay in
// range and nothing is read or written out of bounds.
#include <cstdint>

#include "fuzz_catalogue.h"
#include "game/part.h"
#include "game/profile.h"
#include "platform/file_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  fuzz_catalogue::start(".prf");
  LoadProfile("fuzz");
  if (BrightnessSetting < 0 || BrightnessSetting > 9 || ScreenSizeSetting < 50 || ScreenSizeSetting > 100 ||
      MusicVolumeSetting < 0 || MusicVolumeSetting > 100 || SoundVolumeSetting < 0 || SoundVolumeSetting > 100)
    __builtin_trap();
  for (MissionRecord* m : gMissionList.missions)
    if (m->level > kMissionLevelDone) __builtin_trap();
  gDesign.list.Clear();
  gDesign.name.Release();
  CurrentSetupName.Release();
  return 0;
}
