// The eight typed commands of every screen: the campaign and the catalogue
// opened, the design refilled, the current mission's level and the progress bits.
#include "game/front_screen_slots.h"
#include "game/missions.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/progress_flags.h"
#include "gui/screen_keywords.h"

namespace {

constexpr int32_t kCapacityCategory = 9;
constexpr uint32_t kAllMilestones = 0x1F;

}  // namespace

void RunTypedCommand(int32_t command) {
  switch (command) {
    case kTypedAllMissions:
      for (MissionRecord* m : gMissionList.missions)
        if (m->state <= kMissionGate) m->listed = 1;
      break;
    case kTypedAllParts:
      for (int32_t i = 0; i < gPartCatalogue.count; ++i) gPartCatalogue.types[i]->unlocked = 1;
      break;
    case kTypedRefill:
      for (Part* part : gDesign.list.parts)
        if (part->type->category != kCapacityCategory) part->amount = part->type->capacity;
      break;
    case kTypedLevel0:
    case kTypedLevel1:
    case kTypedLevel2:
    case kTypedLevel3:
      if (CurrentMission) CurrentMission->level = uint8_t(command - kTypedLevel0);
      break;
    case kTypedAllProgress: ProgressFlags |= kAllMilestones; break;
    default: break;
  }
}
