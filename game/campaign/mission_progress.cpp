// The progress rules: what a finished mission's result is, and taking it.
#include "campaign/campaign_tuning.h"
#include "game/missions.h"
#include "game/part_type.h"

namespace {

// Every mission of the state has level > 0 (or 3 with `done`), counting
// `played` at `played_level`.
bool all_of_state(const MissionList& list, uint32_t state, const MissionRecord* played, uint8_t played_level,
                  bool done) {
  // With no mission of the given state in the list, the loop skips everything and the answer is
  // true.
  for (const MissionRecord* m : list.missions) {
    if (m->state != state) continue;
    // The played mission is judged at the level it is about to get, because its record still holds
    // the old one. The match is by pointer, so `played` has to be the list's own record and not a
    // copy.
    const uint8_t level = m == played ? played_level : m->level;
    if (done ? level < kMissionLevelDone : level == 0) return false;
  }
  return true;
}

// Turns a milestone bit into the row of kMilestoneRemarks and kMilestoneFilms. The gate milestone
// takes row 3 through the default, as it is the one other bit MissionEvaluate sets.
int32_t milestone_number(uint32_t bit) {
  switch (bit) {
    case kMilestoneCampaignOpened: return 0;
    case kMilestoneCampaignDone: return 1;
    case kMilestoneBonusDone: return 2;
    default: return 3;
  }
}

}  // namespace

// Works out the result without changing the mission, the list or the flags, which
// MissionApplyOutcome changes later. The outcome points into the mission's own strings, so it must
// not outlive the record.
MissionOutcome MissionEvaluate(const MissionRecord& mission, const MissionList& list, uint32_t flags) {
  MissionOutcome out;
  const uint8_t old_level = mission.level;
  const int32_t difficulty = mission.Difficulty();
  out.oldLevel = out.newLevel = old_level;
  int32_t total = 0, met = 0;
  for (const MissionObjective& o : mission.objectives) {
    if (o.level != difficulty) continue;
    ++total;
    met += o.met != 0;
  }
  // With no objectives at this difficulty both counts are 0, which is a win.
  out.won = total == met;
  if (!out.won) {
    out.imageIndex = old_level < kMissionLevelDone ? old_level : kMissionLevelDone;
    return out;
  }
  const TextString& reward = mission.rewardPartTypes[difficulty];
  out.rewardPartType = reward.length ? reward.text : nullptr;
  const bool campaign = mission.state == kMissionCampaign;
  // A campaign mission climbs one level per win and stays at kMissionLevelDone after that, so 1
  // becomes 2 and 3 stays 3. Any other state goes from 0 straight to 3.
  out.newLevel = !campaign ? kMissionLevelDone : uint8_t(old_level < kMissionLevelDone ? old_level + 1 : old_level);
  // Each level has its own briefing file, so a raised level makes the briefing unseen again, while
  // a replay at the top level leaves it seen.
  out.clearBriefingSeen = campaign && out.newLevel != old_level;
  out.imageIndex = campaign ? difficulty + 1 : kMissionLevelDone;
  if (campaign) {
    if (out.newLevel < kMissionLevelDone)
      out.remark = kLevelRemark;
    else if (old_level != kMissionLevelDone)
      out.remark = kCompletionRemark;
  }
  // Later assignments win: the mission's own voice replaces the level remark, and a milestone
  // remark further down replaces both.
  if (mission.successVoice.length) out.remark = mission.successVoice.text;

  // The flag tests let each milestone happen once. With campaign missions at levels 2, 1 and 0,
  // winning the last raises it to 1, no campaign mission is left at 0, and the campaign milestone
  // is set.
  if (old_level == 0 && campaign && !(flags & kMilestoneCampaignOpened)) {
    if (all_of_state(list, kMissionCampaign, &mission, out.newLevel, false)) out.milestone = kMilestoneCampaignOpened;
  } else if (old_level == 2 && campaign && !(flags & kMilestoneCampaignDone)) {
    if (all_of_state(list, kMissionCampaign, &mission, out.newLevel, true)) out.milestone = kMilestoneCampaignDone;
  } else if (old_level == 0 && mission.state == kMissionBonus && !(flags & kMilestoneBonusDone)) {
    // The first win of a bonus mission gets the bonus image even while other bonus missions are
    // unwon; the milestone waits for all of them.
    out.bonusImage = true;
    out.imageIndex = 4;
    if (all_of_state(list, kMissionBonus, &mission, out.newLevel, false)) out.milestone = kMilestoneBonusDone;
  } else if (old_level == 0 && mission.state == kMissionGate && !(flags & kMilestoneGateWon)) {
    out.milestone = kMilestoneGateWon;
    out.imageIndex = 5;
  }
  if (out.milestone) {
    out.remark = kMilestoneRemarks[milestone_number(out.milestone)];
    out.film = kMilestoneFilms[milestone_number(out.milestone)];
  }
  return out;
}

void MissionApplyOutcome(MissionRecord* mission, const MissionOutcome& outcome, MissionList* list,
                         uint32_t* flags) {
  if (!outcome.won) return;
  if (PartType* type = FindPartType(outcome.rewardPartType); type && !type->unlocked) type->unlocked = 1;
  if (outcome.clearBriefingSeen) mission->briefingSeen = 0;
  if (!outcome.milestone) return;
  *flags |= outcome.milestone;
  auto open = [&](uint32_t state, bool make_current) {
    for (MissionRecord* m : list->missions) {
      if (m->state != state) continue;
      m->listed = 1;
      m->briefingSeen = 0;
      // When several missions share the state, the last one in the list ends up as the current
      // mission.
      if (make_current) CurrentMission = m;
    }
  };
  switch (outcome.milestone) {
    case kMilestoneCampaignOpened:
      open(kMissionBonus, false);
      open(kMissionGate, false);
      break;
    case kMilestoneBonusDone: open(kMissionGate, true); break;
    case kMilestoneGateWon: open(kMissionFinal, true); break;
    // kMilestoneCampaignDone lands here: its flag is set above, but it opens no missions.
    default: break;
  }
}
