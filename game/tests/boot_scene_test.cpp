// The boot scene: what its start-up makes and its shutdown takes down, the
// flow scene it pushes, a boot never entered, the item table's lines and the
// front end's AI behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ai.h"
#include "engine/ai_behaviour_kinds.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/lifecycle.h"
#include "game/game_engine.h"
#include "game/part_type.h"
#include "game/profile.h"
#include "game/texture_cache.h"
#include "gui/font.h"
#include "gui/screen_base.h"
#include "play_fixture.h"

namespace {

std::vector<std::string> flows;

// Empties the stack, deleting what the boot pushed above itself.
void PopAll(Scene* boot) {
  while (SceneStackCount() > 0) {
    Scene* s = ScenePop();
    if (s != boot) delete s;
  }
}

TEST_F(PlayTest, TheStartUpMakesTheSharedDataAndHandsTheLoadersToTheFrontEnd) {
  EXPECT_TRUE(eng_started);
  EXPECT_EQ(BootStarted, 1);
  EXPECT_NE(GlobalStringTable, nullptr);
  EXPECT_NE(FindPartType("hull_scout"), nullptr);
  EXPECT_GT(gMissionList.Count(), 0);
  EXPECT_NE(CurrentMission, nullptr);
  EXPECT_NE(aictl_find_behaviour(kTargetEventBehaviourName), nullptr);
  EXPECT_TRUE(attr_kind(20)->kind_flags & ITEM_DEFINED);
  EXPECT_NE(ItemIcons[0], nullptr);  // kind 0 has an icon
  EXPECT_EQ(ItemIcons[20], nullptr);
  EXPECT_NE(world_persistent, nullptr);
  // While no level runs the texture cache loads texture sets; the engine's own
  // loaders are kept for the levels.
  EXPECT_EQ(g3d_texset_set_load_hook(TextureCacheLoadHook), TextureCacheLoadHook);
  EXPECT_NE(EngineHooks.texsetLoad, nullptr);
  EXPECT_NE(EngineHooks.modelLoad, nullptr);
  boot->Stop();
  EXPECT_FALSE(eng_started);
  EXPECT_EQ(BootStarted, 0);
  EXPECT_EQ(GlobalStringTable, nullptr);
  EXPECT_EQ(gMissionList.Count(), 0);
  EXPECT_EQ(ItemIcons[0], nullptr);
  // The fixture's own stop finds nothing more to do.
  sound = nullptr;
}

TEST_F(PlayTest, EnterPushesTheSetupFlowWithoutProfilesAndTheStartUpSequenceWithOne) {
  flows.clear();
  FlowScenePushedHook = [](const char* which, int32_t step) { flows.push_back(which + std::to_string(step)); };
  boot->Stop();
  {
    BootScene first;
    first.Enter();
    EXPECT_EQ(flows, (std::vector<std::string>{"setup0"}));
    PopAll(&first);
    first.Stop();
  }
  ASSERT_TRUE(boot->Start());
  ASSERT_TRUE(CreateProfile("tester"));
  boot->Stop();
  flows.clear();
  {
    BootScene second;
    second.Enter();
    EXPECT_EQ(flows, (std::vector<std::string>{"startup2"}));
    PopAll(&second);
    second.Stop();
  }
  FlowScenePushedHook = nullptr;
  ASSERT_TRUE(boot->Start());
  sound = nullptr;
}

TEST_F(PlayTest, ABootNeverEnteredTakesNothingDown) {
  { BootScene unused; }
  EXPECT_TRUE(eng_started);
  EXPECT_NE(GlobalStringTable, nullptr);
}

TEST_F(PlayTest, TheItemTableDefinesKindsAndLoadsOnlyFlaggedIcons) {
  const std::string table = user + "/parts/test_items.itm";
  std::filesystem::create_directories(user + "/parts");
  std::ofstream(table) << "45 plain      blaster 0 9 4\n"     // an icon name without the icon bit
                       << "46 marked     none    0 9 6\n"     // the icon bit with the no-icon word
                       << "47 iconic     crystal 0 9 6 \"\"\n"  // an empty script word: no script
                       << "48 scripted   none    0 9 4 medkit.scp\n"
                       << "50 beyond     blaster 0 9 6\n"
                       << "-1 before     blaster 0 9 6\n";
  EXPECT_EQ(LoadItemTable("test_items.itm"), 4);
  EXPECT_EQ(ItemIcons[45], nullptr);
  EXPECT_EQ(ItemIcons[46], nullptr);
  EXPECT_NE(ItemIcons[47], nullptr);
  EXPECT_EQ(attr_kind(47)->kind_script, nullptr);
  EXPECT_NE(attr_kind(48)->kind_script, nullptr);
  EXPECT_STREQ(attr_kind(45)->kind_name, "plain");
}

TEST_F(PlayTest, TheTargetBehaviourStartsOnTheWatchedTouchAndEndsOnAPoll) {
  GameObject watched{}, other{}, self{};
  AiController c{};
  c.object = &self;
  c.watched = &watched;
  AiBehaviourEntry entry{};
  entry.ints[0] = 300;  // A: the pause after an end
  entry.ints[1] = 500;  // B: how long it lasts
  AiRuleState rule{};
  clock_game_ms = 1000;
  EXPECT_EQ(TargetEventBehaviour(&c, &entry, &rule, 4, reinterpret_cast<uintptr_t>(&other)), 0);
  EXPECT_EQ(rule.values[0], 0.0f);  // not the watched object
  EXPECT_EQ(TargetEventBehaviour(&c, &entry, &rule, 4, reinterpret_cast<uintptr_t>(&watched)), 0);
  EXPECT_EQ(rule.values[0], 1.0f);
  EXPECT_EQ(rule.next_due, 1500u);
  EXPECT_EQ(c.host_timer, 1800u);
  clock_game_ms = 1600;
  TargetEventBehaviour(&c, &entry, &rule, 0, 0);
  EXPECT_EQ(rule.values[0], 0.0f);
  EXPECT_EQ(c.host_timer, 1900u);
  rule.values[0] = 0.0f;
  TargetEventBehaviour(&c, &entry, &rule, 4, reinterpret_cast<uintptr_t>(&watched));  // too early
  EXPECT_EQ(rule.values[0], 0.0f);
  clock_game_ms = 0;
}

}  // namespace
