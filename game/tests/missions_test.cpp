/*
 * Checks missions from their text form to campaign progress: parsing of blocks, marking of
 * objectives, what a win yields and changes, and the typed commands. Each test writes a small
 * mission file and reads it into the global gMissionList, then reaches the records by their order
 * in the text. The progress tests go through Win, which evaluates a mission, applies the outcome
 * to the list and the flags, and stores the new level itself. The mission list and the part
 * catalogue are shared globals, so the fixture frees both after each test.
 */
#include <string>
#include <vector>

#include "front_fixture.h"
#include "game/missions.h"
#include "game/front_screen_slots.h"
#include "game/part_type.h"
#include "game/progress_flags.h"
#include "gui/screen_keywords.h"

namespace {

class MissionTest : public FrontTest {
 protected:
  void TearDown() override {
    MissionListFree();
    PartCatalogueFree();
    FrontTest::TearDown();
  }
  // The fixed file name matters: the parsing test looks for reports such as test.msn(10), which
  // join this name and the line.
  static void Read(const std::string& text) {
    WriteFile("test.msn", text);
    MissionListReadFile("test.msn");
  }
};

TEST_F(MissionTest, BlocksKeepTheirFieldsStatesAndColumns) {
  Read("# a comment\n"
       "stray line outside a block\n"
       "MISSION yard\n"
       "title The yard at dawn  \n"
       "description Drive through the yard\n"
       "position 120 -40\n"
       "objective 0 3 Bring back the crate\n"
       "objective_right 0 4 Find the key\n"
       "objective 7 5 A level no difficulty has\n"
       "objective 1 60 A kind the engine lacks\n"
       "objective 2 -1 A negative kind\n"
       "reward 0 \"long arm\"\n"
       "reward 3 hull\n"
       "reward -1 hull\n"
       "briefing 1 yard1.brf\n"
       "briefing 9 yard9.brf\n"
       "success_voice cheer.wav\n"
       "sparkle 3\n"
       "end\n"
       "mission final_run\n"
       "gate\n"
       "final\n"
       "end\n"
       "mission cut_off\n"
       "bonus\n"
       "objective 0 2 Read before the end\n");
  // The stray line makes no record, while the last block counts although its end is missing.
  ASSERT_EQ(gMissionList.Count(), 3);
  const MissionRecord& m = *gMissionList.missions[0];
  EXPECT_STREQ(m.name.text, "yard");
  EXPECT_STREQ(m.title.text, "The yard at dawn");
  EXPECT_STREQ(m.description.text, "Drive through the yard");
  EXPECT_EQ(m.mapX, 120);
  EXPECT_EQ(m.mapY, -40);
  EXPECT_EQ(m.state, kMissionCampaign);
  // A campaign mission is listed as soon as it is read; the final mission below is not.
  EXPECT_EQ(m.listed, 1);
  EXPECT_EQ(m.briefingSeen, 0);
  // Objectives with a bad difficulty or kind are kept, so indexes follow the order of the lines.
  // The bad ones are told apart by level 0xFF or KindIsValid.
  ASSERT_EQ(m.objectives.size(), 5u);
  EXPECT_STREQ(m.objectives[0].text.text, "Bring back the crate");
  EXPECT_EQ(m.objectives[0].secondColumn, 0);
  EXPECT_EQ(m.objectives[1].secondColumn, 1);
  EXPECT_EQ(m.objectives[1].itemKind, 4);
  EXPECT_EQ(m.objectives[2].level, 0xFF);  // never a difficulty
  EXPECT_FALSE(m.objectives[3].KindIsValid());
  EXPECT_FALSE(m.objectives[4].KindIsValid());
  EXPECT_EQ(Reported("objective item kind 60 is outside 0..49"), 1);
  EXPECT_EQ(Reported("test.msn(10)"), 1);
  EXPECT_EQ(Reported("objective item kind -1"), 1);
  // Rewards have slots 0 to 2. Those given for 3 and -1 are dropped and leave the other slots
  // empty, and the quotes let a type name hold a space.
  EXPECT_STREQ(m.rewardPartTypes[0].text, "long arm");
  EXPECT_EQ(m.rewardPartTypes[1].length, 0);
  EXPECT_EQ(m.rewardPartTypes[2].length, 0);
  EXPECT_EQ(m.briefingFiles[0].length, 0);
  EXPECT_STREQ(m.briefingFiles[1].text, "yard1.brf");
  EXPECT_STREQ(m.successVoice.text, "cheer.wav");
  EXPECT_EQ(Reported("test.msn(18): mission yard: unknown keyword sparkle"), 1);

  EXPECT_EQ(gMissionList.missions[1]->state, kMissionFinal);  // the last state word counts
  EXPECT_EQ(gMissionList.missions[1]->listed, 0);
  EXPECT_EQ(gMissionList.missions[2]->state, kMissionBonus);  // cut off: keeps what it read
  EXPECT_EQ(gMissionList.missions[2]->objectives.size(), 1u);
  // Lookup ignores letter case, as the keywords do: the first block opens with MISSION.
  EXPECT_EQ(gMissionList.Find("FINAL_RUN"), gMissionList.missions[1]);
  EXPECT_EQ(gMissionList.Find("nowhere"), nullptr);
}

// An empty name and one holding a quote are both refused with a report, and reading goes on to the
// next block.
TEST_F(MissionTest, NamesThatCannotBeQuotedAreSkipped) {
  Read("mission\nend\nmission a\"b\nend\nmission ok\nend\n");
  ASSERT_EQ(gMissionList.Count(), 1);
  EXPECT_STREQ(gMissionList.missions[0]->name.text, "ok");
  EXPECT_EQ(Reported("block skipped"), 2);
}

TEST_F(MissionTest, AMissingFileAddsNothing) {
  MissionListReadFile("absent.msn");
  EXPECT_EQ(gMissionList.Count(), 0);
}

// Returns 2 for a match, so the test also shows that met becomes 1 and does not store the count.
int32_t count_kinds_3_and_9(int32_t kind, void*) { return kind == 3 || kind == 9 ? 2 : 0; }

TEST_F(MissionTest, ObjectivesOfTheCurrentDifficultyAreMarked) {
  Read("mission a\nobjective 1 3 x\nobjective 1 4 y\nobjective 0 3 z\nobjective 1 99 bad\nend\n"
       "mission t\ntraining\nobjective 0 3 x\nend\n");
  MissionRecord& a = *gMissionList.missions[0];
  // At level 1 only the first two objectives are of the current difficulty. Kind 3 counts 2 and is
  // met; kind 4 counts 0 and is not.
  a.level = 1;
  a.MarkObjectives(count_kinds_3_and_9, nullptr);
  EXPECT_EQ(a.objectives[0].met, 1);
  EXPECT_EQ(a.objectives[1].met, 0);
  EXPECT_EQ(a.objectives[2].met, 0);  // another difficulty
  EXPECT_EQ(a.objectives[3].met, 0);  // a kind out of range is never met
  a.ClearMetFlags();
  EXPECT_EQ(a.objectives[0].met, 0);
  MissionRecord& t = *gMissionList.missions[1];
  t.MarkObjectives(count_kinds_3_and_9, nullptr);
  // A training mission's objective stays unmet even though its difficulty and kind both match.
  EXPECT_EQ(t.objectives[0].met, 0);
}

// A campaign of the given states, every record at level 0 and unlisted but for
// state 0.
class ProgressTest : public MissionTest {
 protected:
  // Each number picks the state word at that index: {0, 3} makes m0 a campaign mission and m1 a
  // gate. The sole objective is for difficulty 0, so a mission at level 1 or higher has none to
  // meet. Call MissionListFree before a second campaign in one test, because M counts from the
  // start of the list.
  void Campaign(const std::vector<uint32_t>& states) {
    static const char* kWords[] = {"", "bonus", "final", "gate", "training", "lead_in"};
    std::string text;
    for (size_t i = 0; i < states.size(); ++i)
      text += "mission m" + std::to_string(i) + "\n" + kWords[states[i]] + "\nobjective 0 1 o\nend\n";
    Read(text);
  }
  MissionRecord& M(int i) { return *gMissionList.missions[size_t(i)]; }
  // Wins (every objective of its difficulty met) and takes the result.
  MissionOutcome Win(int i) {
    for (MissionObjective& o : M(i).objectives) o.met = 1;
    // The outcome is worked out from the old level and flags, so this must come before anything is
    // changed. The met flags are cleared last, so the next evaluation starts unmet.
    MissionOutcome out = MissionEvaluate(M(i), gMissionList, flags);
    MissionApplyOutcome(&M(i), out, &gMissionList, &flags);
    M(i).level = out.newLevel;
    M(i).ClearMetFlags();
    return out;
  }
  // The test's own progress bits, separate from the global ProgressFlags that the typed commands
  // change.
  uint32_t flags = 0;
};

TEST_F(ProgressTest, CampaignLevelsRemarksAndImages) {
  Campaign({0, 0});
  // Lost: the objectives are unmet.
  MissionOutcome out = MissionEvaluate(M(0), gMissionList, flags);
  EXPECT_FALSE(out.won);
  EXPECT_EQ(out.newLevel, 0);
  EXPECT_EQ(out.imageIndex, 0);
  EXPECT_EQ(out.remark, nullptr);

  // Set beforehand to show that gaining a level clears it, so the next difficulty's briefing must
  // be seen again.
  M(0).briefingSeen = 1;
  out = Win(0);
  EXPECT_TRUE(out.won);
  EXPECT_EQ(out.newLevel, 1);
  EXPECT_EQ(M(0).briefingSeen, 0);
  EXPECT_STREQ(out.remark, "remark_level.wav");
  EXPECT_EQ(out.imageIndex, 1);
  EXPECT_EQ(out.milestone, 0u);  // m1 still unwon

  // No objectives at difficulty 1: won.
  EXPECT_TRUE(MissionEvaluate(M(0), gMissionList, flags).won);
  EXPECT_TRUE(Win(0).won);
  EXPECT_EQ(M(0).level, 2);
  // The third win takes level 2 to 3, the highest, and the remark changes from the level one to
  // the completion one.
  out = Win(0);
  EXPECT_EQ(out.newLevel, 3);
  EXPECT_STREQ(out.remark, "remark_complete.wav");
  EXPECT_EQ(out.imageIndex, 3);

  // A finished mission replayed: level 3 stays, no remark, briefing seen kept.
  M(0).briefingSeen = 1;
  out = Win(0);
  EXPECT_EQ(out.newLevel, 3);
  EXPECT_EQ(out.remark, nullptr);
  EXPECT_FALSE(out.clearBriefingSeen);
  EXPECT_EQ(M(0).briefingSeen, 1);
  EXPECT_EQ(out.imageIndex, 3);
  M(0).objectives[0].met = 0;
  EXPECT_EQ(MissionEvaluate(M(0), gMissionList, flags).imageIndex, 3);  // lost at 3: min(3, 3)
}

TEST_F(ProgressTest, RewardsUnlockLockedTypesOnly) {
  // The reward keyword makes a type start locked; a win unlocks it by name.
  WriteFile("r.prt", "part Locked\nreward\nend\npart Open\nend\n");
  PartCatalogueReadFile("r.prt");
  // The hash is built after reading and before FindPartType looks up a name.
  PartCatalogueHash();
  // Mission b stays unwon, so this win completes no campaign round. The mission's own success
  // voice then takes the place of remark_level.wav.
  Read("mission a\nreward 0 Locked\nreward 1 Missing\nsuccess_voice hooray.wav\nend\nmission b\nend\n");
  ASSERT_EQ(FindPartType("Locked")->unlocked, 0);
  MissionOutcome out = Win(0);
  EXPECT_STREQ(out.rewardPartType, "Locked");
  EXPECT_STREQ(out.remark, "hooray.wav");
  EXPECT_EQ(FindPartType("Locked")->unlocked, 1);
  EXPECT_STREQ(Win(0).rewardPartType, "Missing");  // names nothing: unlocks nothing, no fault
}

TEST_F(ProgressTest, FirstCampaignRoundListsBonusAndGateMissionsUnseen) {
  // m0 and m3 are campaign missions, m1 a bonus, m2 a gate and m4 the final. The milestone comes
  // only when the last campaign mission reaches level 1.
  Campaign({0, 1, 3, 0, 2});
  // Marked seen in advance, so the zeros checked below prove that opening these missions clears
  // the mark.
  M(1).briefingSeen = M(2).briefingSeen = 1;
  EXPECT_EQ(Win(0).milestone, 0u);
  EXPECT_EQ(M(1).listed, 0);
  MissionOutcome out = Win(3);
  EXPECT_EQ(out.milestone, kMilestoneCampaignOpened);
  EXPECT_STREQ(out.remark, "remark_milestone1.wav");
  EXPECT_STREQ(out.film, "milestone1.flc");
  EXPECT_EQ(flags, 0x01u);
  for (int i : {1, 2}) {
    EXPECT_EQ(M(i).listed, 1) << i;
    EXPECT_EQ(M(i).briefingSeen, 0) << i;
  }
  // The final stays unlisted, as it waits for a gate win.
  EXPECT_EQ(M(4).listed, 0);
}

TEST_F(ProgressTest, BonusWinsShowImage4AndTheLastGateBecomesCurrent) {
  Campaign({1, 3, 1, 3});
  // Starts on the first mission so that the move to a gate is visible after the last bonus win.
  CurrentMission = &M(0);
  MissionOutcome out = Win(0);
  EXPECT_TRUE(out.bonusImage);
  EXPECT_EQ(out.imageIndex, 4);  // even with another bonus mission unwon
  EXPECT_EQ(out.milestone, 0u);
  // A single win takes a mission outside the campaign from level 0 straight to 3.
  EXPECT_EQ(out.newLevel, 3);     // not a campaign mission
  EXPECT_EQ(out.remark, nullptr);
  out = Win(2);
  EXPECT_EQ(out.milestone, kMilestoneBonusDone);
  EXPECT_STREQ(out.remark, "remark_milestone3.wav");
  EXPECT_EQ(out.film, nullptr);
  // Both gates are listed, and the later one in the list, m3, becomes current.
  EXPECT_EQ(CurrentMission, &M(3));
  EXPECT_EQ(M(1).listed, 1);
  EXPECT_EQ(M(3).listed, 1);
}

TEST_F(ProgressTest, AGateWinOpensTheFinalWithImage5) {
  Campaign({3, 2});
  MissionOutcome out = Win(0);
  EXPECT_EQ(out.milestone, kMilestoneGateWon);
  EXPECT_EQ(out.imageIndex, 5);
  EXPECT_STREQ(out.film, "milestone4.flc");
  EXPECT_EQ(M(1).listed, 1);
  EXPECT_EQ(CurrentMission, &M(1));
  EXPECT_EQ(Win(1).milestone, 0u);  // the final has no rule here
}

TEST_F(ProgressTest, TheSecondCampaignRoundEndsWithMilestone2) {
  Campaign({0, 0});
  // Sets up a campaign one win short of its end: m1 is finished and m0 goes from 2 to 3. The first
  // milestone's bit is already set, so adding 0x02 gives 0x03.
  M(1).level = 3;
  M(0).level = 2;
  flags = kMilestoneCampaignOpened;
  MissionOutcome out = Win(0);
  EXPECT_EQ(out.milestone, kMilestoneCampaignDone);
  EXPECT_STREQ(out.film, "milestone2.flc");
  EXPECT_EQ(flags, 0x03u);
}

TEST_F(ProgressTest, ASetBitIsNeverTestedAgain) {
  struct Case {
    std::vector<uint32_t> states;
    uint8_t level;
    uint32_t bit;
  };
  // Each row is a single mission whose win would raise the given bit, with that bit already set. A
  // campaign mission at level 2 would finish the campaign, for example, but with 0x02 present no
  // milestone comes.
  const Case cases[] = {{{0}, 0, 0x01}, {{0}, 2, 0x02}, {{1}, 0, 0x04}, {{3}, 0, 0x08}};
  for (const Case& c : cases) {
    MissionListFree();
    Campaign(c.states);
    M(0).level = c.level;
    flags = c.bit;
    MissionOutcome out = Win(0);
    EXPECT_EQ(out.milestone, 0u) << c.bit;
    // The bonus image depends on the bit too: once 0x04 is set, a bonus win no longer asks for it.
    EXPECT_FALSE(out.bonusImage) << c.bit;
    EXPECT_EQ(flags, c.bit);
  }
  // The first branch whose entry holds decides, even when its test fails.
  MissionListFree();
  Campaign({0, 0});
  EXPECT_EQ(Win(0).milestone, 0u);
}

TEST_F(MissionTest, TypedCommandsOpenTheCampaignAndSetTheLevel) {
  Read("mission a\nend\nmission b\nbonus\nend\nmission c\nfinal\nend\nmission d\ngate\nend\n"
       "mission e\ntraining\nend\nmission f\nlead_in\nend\n");
  RunTypedCommand(kTypedAllMissions);
  std::vector<int> listed;
  for (MissionRecord* m : gMissionList.missions) listed.push_back(m->listed);
  // The campaign, bonus, final and gate missions are listed; training and lead-in missions stay
  // out.
  EXPECT_EQ(listed, (std::vector<int>{1, 1, 1, 1, 0, 0}));
  RunTypedCommand(kTypedLevel2);  // no current mission: nothing
  CurrentMission = gMissionList.missions[1];
  RunTypedCommand(kTypedLevel3);
  EXPECT_EQ(gMissionList.missions[1]->level, 3);
  RunTypedCommand(kTypedLevel0);
  EXPECT_EQ(gMissionList.missions[1]->level, 0);
  // A bit outside the milestones shows that the command adds its bits instead of replacing the
  // value: 0x100 with 0x1F gives 0x11F.
  ProgressFlags = 0x100;
  RunTypedCommand(kTypedAllProgress);
  EXPECT_EQ(ProgressFlags, 0x11Fu);
  ProgressFlags = 0;
  WriteFile("t.prt", "part A\nreward\nend\npart B\nreward\nend\n");
  PartCatalogueReadFile("t.prt");
  PartCatalogueHash();
  RunTypedCommand(kTypedAllParts);
  // The sum is 2 only when both types are unlocked.
  EXPECT_EQ(FindPartType("A")->unlocked + FindPartType("B")->unlocked, 2);
}

}  // namespace
