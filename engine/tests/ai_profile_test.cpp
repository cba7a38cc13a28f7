// AI profiles: the value line and its cone, behaviour lines against the kind
// table, the twelve-rule limit, the fallback profile and the kind table itself.
#include <gtest/gtest.h>

#include <cmath>

#include "defs_fixture.h"

namespace {

using AiProfiles = DefsTest;

// Two separate functions, so a test can tell by address which registration an entry or a kind came
// from.
int32_t Behave(AiController*, AiBehaviourEntry*, AiRuleState*, uint32_t, uintptr_t) { return 1; }
int32_t Other(AiController*, AiBehaviourEntry*, AiRuleState*, uint32_t, uintptr_t) { return 0; }

TEST_F(AiProfiles, ValuesAndBehavioursAreRead) {
  // Must come before the load, since behaviour lines are matched against the kind table while the
  // profile is read. The return value is the number of kinds now registered.
  ASSERT_EQ(aictl_register_behaviour("watch", Behave, 6, 1, 4), 1);
  WriteFile("guard.aip",
            "# a guard\n"
            "sight_range=30 view_cone=120 value_a=1.5 value_h=2 bogus=4 plain sight_range2=9\n"
            "watch 2.7 -1.5 3\n"
            "unknown 1 2\n"
            "watch 1 x 3\n"
            "watch\n");
  World* world = LoadLevel(DefsWorld(Block("aiprofiles", {"Guard.AIP"})));
  ASSERT_NE(world, nullptr) << AllReports();
  ASSERT_EQ(world->aiprofile_count, 1);
  const AiProfile& p = world->aiprofiles[0];
  // The level asks for Guard.AIP; the name is kept in lower case.
  EXPECT_STREQ(p.name, "guard.aip");
  EXPECT_EQ(p.profile_index, 0);
  EXPECT_EQ(p.sight_range, 30.0f);
  EXPECT_EQ(p.hearing_range, 10.0f) << "a key not given keeps its default";
  EXPECT_EQ(p.probe_height, 0.5f);
  // 120 degrees is halved to 60 on either side, and the cosine of 60 degrees is 0.5.
  EXPECT_NEAR(p.view_cone_cos, 0.5f, 1e-6f) << "the key is the full cone";
  EXPECT_EQ(p.value_a, 1.5f);
  EXPECT_EQ(p.value_h, 2.0f);
  ASSERT_EQ(p.entry_count, 2) << AllReports();
  const AiBehaviourEntry& e = p.entries[0];
  // The callback and the three masks are copied from the kind; the numbers come from the line.
  EXPECT_EQ(e.callback, &Behave);
  EXPECT_EQ(e.required, 6u);
  EXPECT_EQ(e.forbidden, 1u);
  EXPECT_EQ(e.messages, 4u);
  EXPECT_EQ(e.reals[0], 2.7f);
  EXPECT_EQ(e.ints[0], 2);
  // Cutting off the fraction would give -1.
  EXPECT_EQ(e.ints[1], -2) << "rounded toward minus infinity";
  EXPECT_EQ(e.ints[2], 3);
  EXPECT_EQ(e.reals[3], 0.0f);
  EXPECT_EQ(e.ints[7], 0);
  EXPECT_EQ(p.entries[1].reals[0], 0.0f) << "a line of the name alone";
  EXPECT_TRUE(Reported("guard.aip(4): behaviour unknown is not known")) << AllReports();
  EXPECT_TRUE(Reported("guard.aip(5): behaviour watch: parameter 2 is not a number")) << AllReports();
}

TEST_F(AiProfiles, ThirteenBehaviourLinesKeepTheFirstTwelveValid) {
  aictl_register_behaviour("step", Behave, 1, 0, 0);
  std::string text = "sight_range=5\n";
  for (int i = 0; i < 14; ++i) text += (i == 3 ? "nosuch " : "step ") + std::to_string(i) + "\n";
  WriteFile("many.aip", text);
  World* world = LoadLevel(DefsWorld(Block("aiprofiles", {"many.aip"})));
  ASSERT_NE(world, nullptr) << AllReports();
  const AiProfile& p = world->aiprofiles[0];
  ASSERT_EQ(p.entry_count, 12);
  EXPECT_EQ(p.entries[2].reals[0], 2.0f);
  EXPECT_EQ(p.entries[3].reals[0], 4.0f) << "the invalid line took no entry";
  EXPECT_EQ(p.entries[11].reals[0], 12.0f);
  EXPECT_TRUE(Reported("many.aip(15): more than 12 behaviours")) << AllReports();
}

TEST_F(AiProfiles, BadValuesKeepTheirDefaults) {
  // nan and inf are refused just like a word, and reading goes on after them, so probe_height at
  // the end of the line still counts.
  WriteFile("odd.aip", "sight_range=nan hearing_range=inf view_cone=wide probe_height=1\n");
  World* world = LoadLevel(DefsWorld(Block("aiprofiles", {"odd.aip"})));
  ASSERT_NE(world, nullptr) << AllReports();
  const AiProfile& p = world->aiprofiles[0];
  EXPECT_EQ(p.sight_range, 20.0f);
  EXPECT_EQ(p.hearing_range, 10.0f);
  // The default is a cosine of 0, a full cone of 180 degrees.
  EXPECT_EQ(p.view_cone_cos, 0.0f);
  EXPECT_EQ(p.probe_height, 1.0f);
  EXPECT_TRUE(Reported("odd.aip(1): sight_range=nan is not a number")) << AllReports();
}

TEST_F(AiProfiles, SharedNamesTakeNoSlotAndFailuresFallBack) {
  WriteFile("a.aip", "sight_range=1\n");
  WriteFile("empty.aip", "# nothing but a comment\n\n");
  World* world = LoadLevel(DefsWorld(Block("aiprofiles", {"a.aip", "A.aip", "missing.aip", "empty.aip", "none"})));
  ASSERT_EQ(world, nullptr) << "the word for none cannot be had";
  EXPECT_TRUE(Reported("test.wld(10): AI profile none cannot be had")) << AllReports();

  // Cleared so that the checks below cannot match reports from the failed load.
  reports.clear();
  world = LoadLevel(DefsWorld(Block("aiprofiles", {"a.aip", "A.aip", "missing.aip", "empty.aip"})));
  ASSERT_NE(world, nullptr) << AllReports();
  EXPECT_EQ(world->aiprofile_count, 2) << "a.aip and the default, once";
  EXPECT_STREQ(world->aiprofiles[1].name, DEFS_AIPROF_FALLBACK);
  EXPECT_EQ(world->aiprofiles[1].profile_index, 1);
  EXPECT_EQ(defs_aiprof_get("missing.aip"), &world->aiprofiles[1]) << "the default is hashed under its own name";
  EXPECT_TRUE(Reported("empty.aip is empty")) << AllReports();
  world_unload_level();

  // With the fallback profile hidden too, a missing profile has nothing to stand in for it and the
  // level is refused.
  hidden = DEFS_AIPROF_FALLBACK;
  reports.clear();
  EXPECT_EQ(LoadLevel(DefsWorld(Block("aiprofiles", {"missing.aip"}))), nullptr);
  EXPECT_TRUE(Reported("test.wld(6): AI profile missing.aip cannot be had")) << AllReports();
}

TEST(AiBehaviourKinds, SixteenKindsFoundByExactName) {
  // The kind table is global and this test has no fixture, so it clears the table before and after
  // itself.
  aictl_kinds_clear();
  const std::string long_name(40, 'k');
  EXPECT_EQ(aictl_register_behaviour(long_name.c_str(), Behave, 0, 0, 0), 1);
  EXPECT_EQ(aictl_register_behaviour("twin", Behave, 1, 0, 0), 2);
  // Both twins take a place in the table, but the lookup stops at the first, so the second cannot
  // be found by name.
  EXPECT_EQ(aictl_register_behaviour("twin", Other, 2, 0, 0), 3) << "duplicates are not refused";
  for (int n = 4; n <= AI_BEHAVIOUR_KIND_MAX; ++n)
    EXPECT_EQ(aictl_register_behaviour(("k" + std::to_string(n)).c_str(), Other, 0, 0, 0), n);
  // The seventeenth kind: 0 means the table is full, otherwise the call answers with the new
  // count.
  EXPECT_EQ(aictl_register_behaviour("late", Behave, 0, 0, 0), 0);
  EXPECT_EQ(aictl_find_behaviour("late"), nullptr);
  EXPECT_EQ(aictl_find_behaviour(std::string(31, 'k').c_str())->callback, &Behave) << "names keep 31 characters";
  EXPECT_EQ(aictl_find_behaviour("twin")->required, 1u) << "the first of a name";
  // Kind names keep their case, unlike profile file names.
  EXPECT_EQ(aictl_find_behaviour("Twin"), nullptr);
  aictl_kinds_clear();
  EXPECT_EQ(aictl_find_behaviour("twin"), nullptr);
}

}  // namespace
