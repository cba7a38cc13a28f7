// The boot scene: what its start-up makes and its shutdown takes down, the
// flow scene it pushes, the orders of its steps and of the engine's start and
// stop over recorders, failed starts, a boot never entered, the item table's
// lines and the front end's AI behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ai.h"
#include "engine/ai_behaviour_kinds.h"
#include "engine/clock.h"
#include "engine/console.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/lifecycle.h"
#include "engine/player.h"
#include "engine/weapons.h"
#include "game/game_engine.h"
#include "game/game_screen.h"
#include "game/part_type.h"
#include "game/profile.h"
#include "game/texture_cache.h"
#include "game/workshop_screen.h"
#include "gui/font.h"
#include "gui/screen_base.h"
#include "play_fixture.h"

namespace {

// Filled by the FlowScenePushedHook lambdas below with the flow's name and its first step run
// together, so setup at step 0 reads "setup0" and startup at step 2 reads "startup2".
std::vector<std::string> flows;
// Shared by RecordingBoot and the engine recorder. The tests clear it between start-up and
// shutdown, so the two orders are compared as separate lists.
std::vector<std::string> calls;

// The boot's steps, recorded; the first three fail on request.
struct RecordingBoot : BootServices {
  // Compared by content with the step names. The empty default matches none of them, so every step
  // succeeds.
  const char* failing = "";
  int32_t profiles = 0;
  // The name is recorded before the outcome is decided, so a step told to fail still appears in
  // `calls`. That is why the expected start-up lists of the failure cases end with the failing
  // service.
  bool Step(const char* name) {
    calls.push_back(name);
    return std::string(name) != failing;
  }
  bool StartEngine() override { return Step("engine"); }
  bool StartTextureCache() override { return Step("texture cache"); }
  bool StartFonts() override { return Step("fonts"); }
  void SeedRandom() override { Step("seed"); }
  void StartSound() override { Step("sound"); }
  void LoadStrings() override { Step("strings"); }
  void MakeDataFolder() override { Step("data folder"); }
  void LoadDisplayPalette() override { Step("palette"); }
  void InitCategoryColours() override { Step("category colours"); }
  void LoadPartTypes() override { Step("part types"); }
  void LoadMissions() override { Step("missions"); }
  // The answer comes from `profiles`, which a test sets before Enter to choose between the setup
  // flow (0) and the start-up sequence (1).
  int32_t CountProfiles() override { return Step("profiles") ? profiles : 0; }
  void SaveProfile() override { Step("save profile"); }
  void StopSound() override { Step("stop sound"); }
  void FreeMissions() override { Step("free missions"); }
  void FreeDesign() override { Step("free design"); }
  void FreePartTypes() override { Step("free part types"); }
  void FreeStrings() override { Step("free strings"); }
  void ReleaseNames() override { Step("release names"); }
  void StopFonts() override { Step("stop fonts"); }
  void StopTextureCache() override { Step("stop texture cache"); }
  void ForgetRenderSettings() override { Step("forget render settings"); }
  void StopEngine() override { Step("stop engine"); }
};

// The profile count is left out because it belongs to choosing the flow. The order test appends
// "profiles" to this list with Joined.
const std::vector<std::string> kStartUp = {"engine",   "texture cache",    "fonts",      "seed",
                                           "sound",    "strings",          "data folder", "palette",
                                           "category colours", "part types", "missions"};
// The profile is saved first, while everything is still up. Fonts, texture cache and engine go
// last, in the reverse of the order they started in, since the steps before them may still lean on
// them.
const std::vector<std::string> kShutdown = {"save profile",   "stop sound",   "free missions",
                                            "free design",    "free part types", "free strings",
                                            "release names",  "stop fonts",   "stop texture cache",
                                            "forget render settings", "stop engine"};

// Takes the first list by value and extends the copy, so constants such as kStartUp stay
// unchanged.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Empties the stack, deleting what the boot pushed above itself.
void PopAll(Scene* boot) {
  // The boot scenes in these tests are local objects, so deleting one here would destroy it twice.
  // It is popped but left to its own scope.
  while (SceneStackCount() > 0) {
    Scene* s = ScenePop();
    if (s != boot) delete s;
  }
}

TEST_F(PlayTest, TheStartUpMakesTheSharedDataAndHandsTheLoadersToTheFrontEnd) {
  EXPECT_TRUE(eng_started);
  EXPECT_TRUE(boot->started());
  EXPECT_NE(GlobalStringTable, nullptr);
  EXPECT_NE(FindPartType("hull_scout"), nullptr);
  EXPECT_GT(gMissionList.Count(), 0);
  EXPECT_NE(CurrentMission, nullptr);
  EXPECT_NE(aictl_find_behaviour(kTargetEventBehaviourName), nullptr);
  // Kind 20 is defined yet has no icon below, so a null entry in ItemIcons does not mean that the
  // kind is missing.
  EXPECT_TRUE(attr_kind(20)->kind_flags & ITEM_DEFINED);
  EXPECT_NE(ItemIcons[0], nullptr);  // kind 0 has an icon
  EXPECT_EQ(ItemIcons[20], nullptr);
  EXPECT_NE(world_persistent, nullptr);
  // While no level runs the texture cache loads texture sets; the engine's own
  // loaders are kept for the levels.
  EXPECT_EQ(g3d_texset_set_load_hook(TextureCacheLoadHook), TextureCacheLoadHook);
  EXPECT_NE(EngineHooks.texsetLoad, nullptr);
  EXPECT_NE(EngineHooks.modelLoad, nullptr);
  // Stopped by hand, before the fixture does it, so the emptied globals can be examined inside the
  // test.
  boot->Stop();
  EXPECT_FALSE(eng_started);
  EXPECT_FALSE(boot->started());
  EXPECT_EQ(GlobalStringTable, nullptr);
  EXPECT_EQ(gMissionList.Count(), 0);
  EXPECT_EQ(ItemIcons[0], nullptr);
  // The fixture's own stop finds nothing more to do.
  sound = nullptr;
}

TEST_F(PlayTest, EnterPushesTheSetupFlowWithoutProfilesAndTheStartUpSequenceWithOne) {
  flows.clear();
  FlowScenePushedHook = [](const char* which, int32_t step) { flows.push_back(which + std::to_string(step)); };
  // The fixture's boot has to be down first, because `first` starts the same global services
  // itself when entered.
  boot->Stop();
  {
    BootScene first;
    first.Enter();
    EXPECT_EQ(flows, (std::vector<std::string>{"setup0"}));
    PopAll(&first);
    first.Stop();
  }
  // The fixture's boot is started again just long enough to create a profile, then stopped. The
  // profile has to outlast that stop, since `second` finds it in its own start-up and pushes
  // "startup2" instead of "setup0".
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
  // Brings the shared services back up, so the fixture ends with a started boot as it began.
  ASSERT_TRUE(boot->Start());
  sound = nullptr;
}

TEST_F(PlayTest, ABootNeverEnteredTakesNothingDown) {
  { BootScene unused; }
  // The fixture's boot is still running here, so a destructor that shut down without having
  // started would take these globals away from it.
  EXPECT_TRUE(eng_started);
  EXPECT_NE(GlobalStringTable, nullptr);
  calls.clear();
  {
    // The same again over the recorder, which shows that construction and destruction make no
    // service call at all, not merely that two globals survive.
    RecordingBoot recorder;
    BootScene unused(false, &recorder);
  }
  EXPECT_TRUE(calls.empty());
}

// Enter starts everything in order and pushes itself, the workshop and the
// flow; at shutdown everything goes in order.
TEST_F(PlayTest, TheBootStartsAndStopsInItsOrder) {
  flows.clear();
  FlowScenePushedHook = [](const char* which, int32_t step) { flows.push_back(which + std::to_string(step)); };
  for (int32_t profiles : {0, 1}) {
    SCOPED_TRACE(profiles);
    calls.clear();
    flows.clear();
    // Declared outside the inner scope so that it outlives the boot, whose shutdown still calls
    // into it.
    RecordingBoot recorder;
    recorder.profiles = profiles;
    {
      BootScene recorded(false, &recorder);
      recorded.Enter();
      EXPECT_EQ(calls, Joined(kStartUp, {"profiles"}));
      EXPECT_EQ(flows, (std::vector<std::string>{profiles == 0 ? "setup0" : "startup2"}));
      // ScenePeek counts down from the top: the flow scene is at 0, the workshop at 1 and the boot
      // at 2.
      ASSERT_EQ(SceneStackCount(), 3);
      EXPECT_EQ(ScenePeek(1), static_cast<Scene*>(WorkshopScreen::Instance()));
      EXPECT_EQ(ScenePeek(2), &recorded);
      // Cleared before popping, so the list checked after the scope holds whatever popping and
      // destroying the boot recorded, and nothing from the start-up.
      calls.clear();
      PopAll(&recorded);
    }
    EXPECT_EQ(calls, kShutdown);
  }
  FlowScenePushedHook = nullptr;
}

// A service that does not start ends the start-up there: nothing is pushed,
// and the shutdown stops only the services that did start.
TEST_F(PlayTest, AFailedStartPushesNothingAndStopsOnlyWhatStarted) {
  // The service that failed is not stopped itself: when the fonts fail there is no "stop fonts",
  // but the texture cache and the engine are still taken down. "forget render settings" goes with
  // a started engine, so it is absent only from the first case.
  struct Case {
    const char* failing;
    std::vector<std::string> startUp, shutdown;
  } cases[] = {
      {"engine", {"engine"}, {}},
      {"texture cache", {"engine", "texture cache"}, {"forget render settings", "stop engine"}},
      {"fonts",
       {"engine", "texture cache", "fonts"},
       {"stop texture cache", "forget render settings", "stop engine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    calls.clear();
    RecordingBoot recorder;
    recorder.failing = c.failing;
    {
      BootScene failed(false, &recorder);
      failed.Enter();
      EXPECT_EQ(calls, c.startUp);
      EXPECT_EQ(SceneStackCount(), 0);
      EXPECT_FALSE(failed.started());
      calls.clear();
    }
    EXPECT_EQ(calls, c.shutdown);
  }
}

// The engine's calls recorded in place of the engine; `engineFailing` names
// the first call that reports a failure.
std::string engineFailing;
// Only the results of eng_init, cam_init and input_init are made to fail below. With
// `engineFailing` empty every call reports success.
bool EngineStep(const char* name) {
  calls.push_back(name);
  return engineFailing != name;
}
// Turns a handler's address into readable text. An unexpected handler becomes "?", which then
// fails the comparison of the lists.
std::string HandlerName(InputHandler h) {
  if (h == player_input_handler) return "player";
  if (h == weapon_input_handler) return "weapon";
  if (h == ScreenSizeSettingCallback) return "screen size";
  return "?";
}
// Arguments are folded into the recorded text, so a wrong size or file name fails the same
// comparison as a wrong order: conInit(64) is recorded as "con_init 64".
const GameEngineCalls kRecordingEngine = {
    .engInit = [](HostServices*) { return EngineStep("eng_init"); },
    .camInit = [] { return int(EngineStep("cam_init")); },
    .inputInit = [] { return EngineStep("input_init"); },
    .conInit = [](int32_t n) { EngineStep(("con_init " + std::to_string(n)).c_str()); },
    .conRingInit = [](int32_t n) { EngineStep(("con_ring_init " + std::to_string(n)).c_str()); },
    .registerCommands = [] { EngineStep("script commands"); },
    .registerBehaviour = [](const char* name, AiBehaviourFn fn, uint32_t required, uint32_t forbidden,
                            uint32_t messages) {
      // The function and its three masks are checked here, because the list holds only text. A
      // mismatch adds " ?" to the entry, which no longer equals "behaviour target_event".
      const bool ours = fn == TargetEventBehaviour && required == 6 && forbidden == 0 && messages == 4;
      return int(EngineStep((std::string("behaviour ") + name + (ours ? "" : " ?")).c_str()));
    },
    .loadPersistentWorld = [](const char* name) { return EngineStep((std::string("persistent ") + name).c_str()); },
    .loadItemTable = [](const char* name) { return int32_t(EngineStep((std::string("items ") + name).c_str())); },
    .setConsoleHooks = [](ConsoleHook print, ConsoleHook status) {
      // The print hook must be EngineMessageCallback and the status hook null; otherwise the entry
      // gets the same " ?" mark.
      return int(EngineStep(print == EngineMessageCallback && !status ? "console hook" : "console hook ?"));
    },
    .addInputHandler = [](InputHandler h) { EngineStep(("handler " + HandlerName(h)).c_str()); },
    .freePersistentWorld = [] { EngineStep("free persistent"); },
    .releaseItemImages = [] { EngineStep("release icons"); },
    .conRingDisable = [] { EngineStep("con_ring_disable"); },
    .conShutdown = [] { EngineStep("con_shutdown"); },
    .levelEnd = [] { EngineStep("eng_level_end"); },
    .inputShutdown = [] { return EngineStep("input_shutdown"); },
    .camShutdown = [] { EngineStep("cam_shutdown"); },
    .engShutdown = [] { EngineStep("eng_shutdown"); },
};

// GameEngineStart and GameEngineStop over the recorder. The loaders the start
// hands over are put back afterwards, as the fixture's boot left them.
TEST_F(PlayTest, TheEngineStartsInOrderOnlyAfterItsModulesStartedAndStopsInOrder) {
  // Both are globals that the rest of the program uses, so they are saved before the recorder
  // replaces the calls and restored at the end.
  const GameEngineCalls real = EngineCalls;
  const EngineLoaderHooks engineOwn = EngineHooks;
  EngineCalls = kRecordingEngine;
  const std::vector<std::string> modules = {"eng_init", "cam_init", "input_init"};
  const std::vector<std::string> rest = {"con_init 64",        "con_ring_init 16", "script commands",
                                         "behaviour target_event", "persistent persistent.wld", "items items.itm",
                                         "console hook",       "handler player",   "handler weapon",
                                         "handler screen size"};
  struct Case {
    const char* failing;
    size_t modulesCalled;
  } cases[] = {{"", 3}, {"eng_init", 1}, {"cam_init", 2}, {"input_init", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    calls.clear();
    engineFailing = c.failing;
    const bool started = GameEngineStart(AppServices());
    EXPECT_EQ(started, !*c.failing);
    // The expected list is the modules up to and including the failing one: for "cam_init" the
    // count is 2, giving eng_init and cam_init, and nothing from `rest` follows.
    std::vector<std::string> expected(modules.begin(), modules.begin() + long(c.modulesCalled));
    if (started) expected = Joined(expected, rest);
    EXPECT_EQ(calls, expected);
    if (started) InstallEngineLoaders();  // the loaders the start found: the fixture's
  }
  calls.clear();
  // The last case above was a failed start, yet all eight calls are expected: GameEngineStop runs
  // its whole list without regard to how the start ended.
  GameEngineStop();
  EXPECT_EQ(calls, (std::vector<std::string>{"free persistent", "release icons", "con_ring_disable", "con_shutdown",
                                             "eng_level_end", "input_shutdown", "cam_shutdown", "eng_shutdown"}));
  engineFailing.clear();
  EngineCalls = real;
  EngineHooks = engineOwn;
}

TEST_F(PlayTest, TheItemTableDefinesKindsAndLoadsOnlyFlaggedIcons) {
  const std::string table = user + "/parts/test_items.itm";
  std::filesystem::create_directories(user + "/parts");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the table is loaded. In the last number the icon bit is 2: the 6 lines have it, the 4
  // lines do not.
  std::ofstream(table) << "45 plain      blaster 0 9 4\n"     // an icon name without the icon bit
                       << "46 marked     none    0 9 6\n"     // the icon bit with the no-icon word
                       << "47 iconic     crystal 0 9 6 \"\"\n"  // an empty script word: no script
                       << "48 scripted   none    0 9 4 medkit.scp\n"
                       << "50 beyond     blaster 0 9 6\n"
                       << "-1 before     blaster 0 9 6\n";
  // Six lines are written but four count: kinds 50 and -1 lie outside the table and are skipped
  // without ending the load.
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
  // The touch at 1000 starts the behaviour: it is due to end at 1000 + 500 = 1500, and the host
  // timer is set past the pause as well, to 1500 + 300 = 1800.
  EXPECT_EQ(TargetEventBehaviour(&c, &entry, &rule, 4, reinterpret_cast<uintptr_t>(&watched)), 0);
  EXPECT_EQ(rule.values[0], 1.0f);
  EXPECT_EQ(rule.next_due, 1500u);
  EXPECT_EQ(c.host_timer, 1800u);
  // A poll with no message at 1600 is past 1500, so the behaviour ends. The pause is counted again
  // from the actual end: 1600 + 300 = 1900.
  clock_game_ms = 1600;
  TargetEventBehaviour(&c, &entry, &rule, 0, 0);
  EXPECT_EQ(rule.values[0], 0.0f);
  EXPECT_EQ(c.host_timer, 1900u);
  rule.values[0] = 0.0f;
  // The clock still reads 1600, before the host timer's 1900, so even the watched object's touch
  // does not start it again.
  TargetEventBehaviour(&c, &entry, &rule, 4, reinterpret_cast<uintptr_t>(&watched));  // too early
  EXPECT_EQ(rule.values[0], 0.0f);
  // The game clock is a global, so it is set back to zero for the tests that follow.
  clock_game_ms = 0;
}

}  // namespace
