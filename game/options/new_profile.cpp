// The campaign state of a new player.
#include "game/missions.h"
#include "game/options_screen.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/profile.h"
#include "game/progress_flags.h"
#include "gui/screen_base.h"
#include "options/options_tuning.h"
#include "platform/file_kinds.h"
#include "platform/key_value_table.h"

namespace {

// The global table's text for the key; empty when the key is missing.
void assign_default(TextString* out, const char* key) {
  // A null table counts as a missing key, so Find is not called through a null pointer.
  const TextString* value = GlobalStringTable ? GlobalStringTable->Find(key) : nullptr;
  out->AssignCStr(value ? value->text : nullptr);
}

}  // namespace

void ResetToNewProfile() {
  assign_default(&ProfileName, kDefaultProfileKey);
  UpdateProfileFolderPath();
  assign_default(&gDesign.name, kDefaultDesignKey);
  ProgressFlags = 0;
  gDesign.list.Clear();
  // Cleared first because the loop fills it only while it is null; without a campaign mission it
  // stays null.
  CurrentMission = nullptr;
  for (MissionRecord* m : gMissionList.missions) {
    m->briefingSeen = 0;
    m->level = 0;
    m->listed = m->state == kMissionCampaign;
    // The first campaign mission in list order wins: of two, the second is listed but not made
    // current.
    if (!CurrentMission && m->state == kMissionCampaign) CurrentMission = m;
  }
  // Both values are written, so parts unlocked earlier are locked again if they start locked.
  for (int32_t i = 0; i < gPartCatalogue.count; ++i)
    gPartCatalogue.types[i]->unlocked = !gPartCatalogue.types[i]->lockedAtStart;
}
