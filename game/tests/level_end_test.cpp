// The game screen's level end: the fade, the objectives and the screens that
// follow, the final mission, the pause box, leaving and Esc, the dialogue's
// stop, the keys and the pointer, and a shutdown in the middle of a level.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/pickups.h"
#include "engine/script_hooks.h"
#include "engine/sound_samples.h"
#include "engine/sound_voices.h"
#include "engine/world.h"
#include "game/campaign_flow.h"
#include "game/credits_screen.h"
#include "game/design_file.h"
#include "game/dialogue_boxes.h"
#include "game/game_engine.h"
#include "game/mission_results_screen.h"
#include "game/movie_screens.h"
#include "game/options_screen.h"
#include "game/part.h"
#include "game/profile.h"
#include "game/progress_flags.h"
#include "game/texture_cache.h"
#include "gui/buttons.h"
#include "gui/display_manager.h"
#include "gui/value_controls.h"
#include "media/movie_scene.h"
#include "platform/window_messages.h"
#include "platform/screen_overlays.h"
#include "platform/sound_device.h"
#include "play_fixture.h"
#include "script/program.h"

namespace {

constexpr int32_t kFuel = 20, kSpareFuel = 16, kMedkit = 5, kCrystal = 40, kShield = 41;

// A scene that only answers a kind and tells when it is deleted.
class KindScene : public Scene {
 public:
  int32_t kind;
  bool* deleted;
  KindScene(int32_t k, bool* d) : kind(k), deleted(d) {}
  ~KindScene() override { *deleted = true; }
  int32_t Kind() const override { return kind; }
};

// A widget that keeps the messages its screen passes on.
class MessageRecorder : public Widget {
 public:
  std::vector<std::pair<int32_t, intptr_t>> seen;
  bool HandleMessage(WidgetMessage* m) override {
    seen.emplace_back(m->id, m->param);
    return false;
  }
};

class LevelEndTest : public PlayTest {
 protected:
  static inline int32_t answer = kMessageBoxOk;

  void SetUp() override {
    PlayTest::SetUp();
    ASSERT_TRUE(LoadDesignFile("scout.dsn", &gDesign.name, &gDesign.list));
    answer = kMessageBoxOk;
    MessageBoxRunFrame = [] {
      ++boxes;
      WidgetMessage{answer, 0, nullptr, nullptr}.Send();
    };
  }

  void TearDown() override {
    EndManagedScenes();
    PlayTest::TearDown();
  }

  // What the scene manager holds ends there, while the engine still runs.
  void EndManagedScenes() {
    bool managed = SceneCurrent() == screen;
    for (int32_t i = 0; i < SceneStackCount(); ++i) managed = managed || ScenePeek(i) == screen;
    if (screen && managed) screen = nullptr;
    SceneManagerShutdown();
  }

  void ClearStack() {
    while (SceneStackCount() > 0) {
      Scene* s = ScenePop();
      if (s == screen) screen = nullptr;
      SceneDelete(s);
    }
  }

  static GameObject* Player() { return world_current ? world_current->player : nullptr; }

  // The player holds just these of the objectives' kinds (counts outlive levels).
  static void Hold(std::initializer_list<int32_t> kinds) {
    for (int32_t kind : {kCrystal, kSpareFuel, kMedkit}) attr_set(Player(), kind, 0.0f);
    for (int32_t kind : kinds) attr_set(Player(), kind, 1.0f);
  }

  // The screen becomes the scene manager's current scene: entered (its level
  // started) and updated once.
  void RunThroughManager(const char* name) {
    MissionRecord* m = Mission(name);
    ASSERT_NE(m, nullptr);
    screen = new GameScreen(m);
    ASSERT_TRUE(ScenePush(screen));
    SceneRequestSwitch();
    SceneManagerTick();
    ASSERT_EQ(SceneCurrent(), screen);
    ASSERT_EQ(CurrentGameScreen, screen);
  }

  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      PlatformClockAdvanceFrame();
      SceneManagerTick();
    }
  }

  int LogCount(const char* text) const {
    int n = 0;
    for (const TextString& line : screen->logLines) n += line.text && std::string(line.text) == text;
    return n;
  }

  // Frames until the level has ended; the number of frames run.
  int FramesUntilTheEnd(int most) {
    int n = 0;
    while (CurrentGameScreen == screen && n < most) {
      Frames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(LevelEndTest, WithoutAnEngineFrameTheFuelGaugeReadsNothingAndTheLevelFadesOut) {
  ASSERT_TRUE(StartMission("level1"));
  Frames(3);
  ASSERT_NE(screen->fuelGauge, nullptr);
  EXPECT_GT(screen->fuelGauge->value, 0.0f);
  EXPECT_EQ(screen->fading, 0);
  eng_level_state = 0;  // the engine stopped the level
  Frames(1);
  EXPECT_EQ(screen->fuelGauge->value, 0.0f);
  ASSERT_EQ(screen->fading, 1);
  ASSERT_GE(screen->fadeOverlay, 0);
  Frames(20);
  const ScreenOverlay* overlay = screen_overlay_values(screen->fadeOverlay);
  ASSERT_NE(overlay, nullptr);
  EXPECT_GT(overlay->fade, 0.0f);
  EXPECT_LT(overlay->fade, 1.0f);
  EXPECT_EQ(screen->finished, 0);
  // 1.5 s at 33 ms a frame: finished after the 46th frame, ended on the next.
  const int more = FramesUntilTheEnd(100);
  EXPECT_GE(more, 46 - 20);
  EXPECT_LE(more, 48 - 20);
  EXPECT_EQ(CurrentGameScreen, nullptr);
  EXPECT_EQ(g3d_texset_set_load_hook(TextureCacheLoadHook), TextureCacheLoadHook);
  // The faded level leaves a black display behind.
  screen->Leave();
  EXPECT_EQ(screen->fadeOverlay, -1);
  Canvas canvas;
  ASSERT_TRUE(BackBufferSurface->LockCanvas(&canvas));
  EXPECT_EQ(canvas.pixels[240 * canvas.pitch + 320], PaletteBlackIndex);
  EXPECT_EQ(canvas.pixels[10 * canvas.pitch + 630], PaletteBlackIndex);
  BackBufferSurface->Unlock();
}

TEST_F(LevelEndTest, EmptyFuelAndNoHealthBothFade) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which ? "health" : "fuel");
    ASSERT_TRUE(StartMission("level1"));
    Frames(2);
    if (which)
      Player()->actor.health = 0.0f;
    else
      attr_set(Player(), kFuel, 0.0f);
    Frames(1);
    EXPECT_EQ(screen->fading, 1);
    EXPECT_LT(FramesUntilTheEnd(100), 100);
    delete screen;
    screen = nullptr;
    ClearStack();
  }
}

// The objectives of the difficulty played decide; the others are cleared and
// never count. A win shows the outcome movie before the results (pushed last).
TEST_F(LevelEndTest, TheHeldObjectivesOfTheLevelPlayedDecideTheResult) {
  struct Case {
    const char* name;
    uint8_t level;
    std::vector<int32_t> held;
    bool won;
    std::vector<uint8_t> met;  // level1's six objectives in file order
  };
  const Case cases[] = {
      {"level 0, its crystal", 0, {kCrystal}, true, {1, 0, 0, 0, 0, 0}},
      {"level 0, nothing", 0, {}, false, {0, 0, 0, 0, 0, 0}},
      {"level 0, the other levels' fuel can only", 0, {kSpareFuel}, false, {0, 0, 0, 0, 0, 0}},
      {"level 1, the crystal without the can", 1, {kCrystal}, false, {0, 1, 0, 0, 0, 0}},
      {"level 1, both", 1, {kCrystal, kSpareFuel}, true, {0, 1, 1, 0, 0, 0}},
      {"level 3 plays level 2's objectives", 3, {kCrystal, kSpareFuel, kMedkit}, true, {0, 0, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MissionRecord* m = Mission("level1");
    m->level = c.level;
    ASSERT_TRUE(StartMission("level1"));
    Frames(2);
    for (MissionObjective& o : m->objectives) o.met = 1;
    Hold({});
    for (int32_t kind : c.held) attr_set(Player(), kind, 1.0f);
    const float fuel = attr_get(Player(), kFuel) / attr_max(Player(), kFuel);
    Player()->actor.health = Player()->actor.max_health * 0.5f;
    screen->logOn = 1;
    screen->finished = 1;
    Frames(1);
    // Event 22 once, before the marks: the engine's level end does not repeat it.
    EXPECT_EQ(LogCount("game: the level ends"), 1);
    EXPECT_EQ(CurrentGameScreen, nullptr);
    EXPECT_EQ(eng_level_state, 0);
    ASSERT_EQ(m->objectives.size(), c.met.size());
    for (size_t i = 0; i < c.met.size(); ++i) EXPECT_EQ(m->objectives[i].met, c.met[i]) << i;
    ASSERT_EQ(SceneStackCount(), c.won ? 2 : 1);
    if (c.won) EXPECT_NE(dynamic_cast<OutcomeMovieScreen*>(ScenePeek(0)), nullptr);
    auto* results = dynamic_cast<MissionResultsScreen*>(ScenePeek(c.won ? 1 : 0));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->mission, m);
    EXPECT_FLOAT_EQ(results->fuelFraction, fuel);
    EXPECT_FLOAT_EQ(results->healthFraction, 0.5f);
    EXPECT_GE(results->elapsedSeconds, 0);
    EXPECT_EQ(m->level, c.level);  // the result screen raises it
    delete screen;
    screen = nullptr;
    ClearStack();
    m->level = 0;
  }
}

// Taking a mission's pick-ups gives the player their kinds, so the level its
// script ends is won by playing it, not only by the item word.
TEST_F(LevelEndTest, TakingTheMissionsPickUpsWinsIt) {
  for (const char* name : {"level2", "crystal_run", "gate_pass", "final_run"}) {
    SCOPED_TRACE(name);
    MissionRecord* m = Mission(name);
    ASSERT_NE(m, nullptr);
    m->level = 0;
    ASSERT_TRUE(StartMission(name));
    Frames(2);
    Hold({});
    for (int32_t i = 0; i <= world_current->object_highest; ++i) {
      GameObject* o = &world_current->objects[i];
      if (o->klass == OBJ_CLASS_PICKUP && !(o->flags & OBJ_HIDDEN)) {
        pickup_touch(o, Player());
        Frames(1);
      }
    }
    ASSERT_LT(FramesUntilTheEnd(400), 400);
    for (const MissionObjective& o : m->objectives)
      if (o.level == 0) EXPECT_EQ(o.met, 1) << o.itemKind;
    delete screen;
    screen = nullptr;
    ClearStack();
  }
}

TEST_F(LevelEndTest, EmptyMaximaGiveFractionsOfNothing) {
  ASSERT_TRUE(StartMission("level1"));
  Frames(2);
  Hold({});
  const float capacity = attr_kind(kFuel)->max_count;
  attr_kind(kFuel)->max_count = 0.0f;
  Player()->actor.max_health = 0.0f;
  screen->finished = 1;
  Frames(1);
  auto* results = dynamic_cast<MissionResultsScreen*>(ScenePeek(0));
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->fuelFraction, 0.0f);
  EXPECT_EQ(results->healthFraction, 0.0f);
  attr_kind(kFuel)->max_count = capacity;
}

TEST_F(LevelEndTest, TrainingAndLeadInsEndWithoutEventMarksOrResults) {
  MissionRecord* m = Mission("level1");
  for (uint32_t state : {kMissionTraining, kMissionLeadIn}) {
    SCOPED_TRACE(state);
    m->state = state;
    ASSERT_TRUE(StartMission("level1"));
    Frames(2);
    for (MissionObjective& o : m->objectives) o.met = 1;
    attr_set(Player(), kCrystal, 1.0f);
    screen->logOn = 1;
    screen->finished = 1;
    Frames(1);
    EXPECT_EQ(LogCount("game: the level ends"), 1);  // only the script system's own
    for (const MissionObjective& o : m->objectives) EXPECT_EQ(o.met, 1);
    EXPECT_EQ(SceneStackCount(), 0);
    EXPECT_EQ(CurrentGameScreen, nullptr);
    EXPECT_EQ(eng_level_state, 0);
    delete screen;
    screen = nullptr;
  }
  m->state = kMissionCampaign;
}

// A level that did not load has no player: the frame before the switch back
// reads nothing of it and its end pushes nothing.
TEST_F(LevelEndTest, AfterAFailedLevelTheFrameReadsNoPlayerAndTheEndOnlyEnds) {
  MissionRecord* level1 = Mission("level1");  // a campaign mission: its end would push results
  level1->name.AssignCStr("no_such_level");
  screen = new GameScreen(level1);
  EXPECT_FALSE(screen->StartLevel());
  level1->name.AssignCStr("level1");
  Frames(1);
  screen->finished = 1;
  Frames(1);
  EXPECT_EQ(SceneStackCount(), 0);
  EXPECT_EQ(CurrentGameScreen, nullptr);
  EXPECT_EQ(g3d_texset_set_load_hook(TextureCacheLoadHook), TextureCacheLoadHook);
}

// The final mission won: rank movie, credits and options from the top, the map and
// the flow below the game screen gone only when they are the map and the flow;
// the final bit, level 3 and the profile saved.
TEST_F(LevelEndTest, TheFinalMissionWonLeavesTheCreditsAndTakesMapAndFlowAway) {
  ASSERT_TRUE(CreateProfile("pilot"));
  struct Case {
    const char* name;
    int32_t below, top;  // kinds of the two scenes under the game screen
    bool dropped;
  };
  const Case cases[] = {
      {"map over flow", kSceneKindCampaignFlow, kSceneKindMissionMap, true},
      {"flow over map", kSceneKindMissionMap, kSceneKindCampaignFlow, false},
      {"another scene over the flow", kSceneKindCampaignFlow, 0, false},
  };
  MissionRecord* m = Mission("final_run");
  m->listed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressFlags = 0;
    m->level = 0;
    bool below_deleted = false, top_deleted = false;
    ASSERT_TRUE(ScenePush(new KindScene(c.below, &below_deleted)));
    ASSERT_TRUE(ScenePush(new KindScene(c.top, &top_deleted)));
    ASSERT_TRUE(StartMission("final_run"));
    Frames(2);
    attr_set(Player(), kSpareFuel, 1.0f);
    attr_set(Player(), kCrystal, 1.0f);
    screen->finished = 1;
    Frames(1);
    EXPECT_EQ(below_deleted, c.dropped);
    EXPECT_EQ(top_deleted, c.dropped);
    ASSERT_EQ(SceneStackCount(), c.dropped ? 3 : 5);
    EXPECT_NE(dynamic_cast<RankMovieScreen*>(ScenePeek(0)), nullptr);
    EXPECT_NE(dynamic_cast<CreditsScreen*>(ScenePeek(1)), nullptr);
    auto* options = dynamic_cast<OptionsScreen*>(ScenePeek(2));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->currentPage, kOptionsMainPage);
    EXPECT_EQ(ProgressFlags & kMilestoneFinalWon, kMilestoneFinalWon);
    EXPECT_EQ(m->level, kMissionLevelDone);
    std::ifstream file(std::string(ProfileFolderPath.text) + "pilot.prf");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("progress 0x00000010"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"final_run\" 3"), std::string::npos) << text.str();
    delete screen;
    screen = nullptr;
    ClearStack();
  }
  m->level = 0;
  m->listed = 0;
  ProgressFlags = 0;
}

TEST_F(LevelEndTest, ThePauseBoxPausesAndResumesTheClockAndTheVoices) {
  RunThroughManager("level1");
  Ticks(3);
  EXPECT_EQ(clock_paused, 0);
  EXPECT_TRUE(screen->OnKey('p', 0));
  EXPECT_NE(clock_paused, 0);
  Ticks(1);
  auto* box = dynamic_cast<PauseBox*>(SceneCurrent());
  ASSERT_NE(box, nullptr);
  const uint32_t paused_at = clock_game_ms;
  Ticks(5);
  EXPECT_EQ(clock_game_ms, paused_at);
  EXPECT_EQ(CurrentGameScreen, screen);
  box->OnKey('x', 0);  // any key ends it
  Ticks(1);
  ASSERT_EQ(SceneCurrent(), screen);
  EXPECT_EQ(clock_paused, 0);
  Ticks(3);
  EXPECT_GT(clock_game_ms, paused_at);
  EXPECT_EQ(eng_level_state, 1);
  // OK ends it too.
  screen->OnKey(1, 0);
  Ticks(1);
  ASSERT_NE(dynamic_cast<PauseBox*>(SceneCurrent()), nullptr);
  WidgetMessage{kMessageBoxOk, 0, nullptr, nullptr}.Send();
  Ticks(1);
  EXPECT_EQ(SceneCurrent(), screen);
}

// The level's voices over the headless mixer: a looping sound plays until the
// pause box pauses it for as long as the box is shown.
class LevelEndVoiceTest : public LevelEndTest {
 protected:
  bool device = false;
  void SetUp() override {
    LevelEndTest::SetUp();
    sdev_set_output(MixOutput::Memory);
    device = sdev_startup();
  }
  void TearDown() override {
    EndManagedScenes();
    if (device) sdev_shutdown();
    LevelEndTest::TearDown();
  }
  static int Voices(uint32_t flag) {
    int n = 0;
    for (const Voice& v : sfx_voices) n += v.sample && (v.flags & flag) != 0;
    return n;
  }
};

TEST_F(LevelEndVoiceTest, ThePauseBoxPausesTheLevelsVoicesAndResumesThem) {
  ASSERT_TRUE(device);
  RunThroughManager("level1");
  SoundSample* hum = sfx_sample_get("alarm.wav", 1);
  ASSERT_NE(hum, nullptr);
  ASSERT_NE(sfx_play(hum, 1.0f, 0.0f, SFX_LOOP), nullptr);
  ASSERT_GT(Voices(SFX_PLAYING), 0);
  EXPECT_EQ(Voices(SFX_PAUSED), 0);
  screen->OnKey('P', 0);
  Ticks(1);
  ASSERT_NE(dynamic_cast<PauseBox*>(SceneCurrent()), nullptr);
  EXPECT_GT(Voices(SFX_PAUSED), 0);
  static_cast<PauseBox*>(SceneCurrent())->OnKey(' ', 0);
  Ticks(1);
  ASSERT_EQ(SceneCurrent(), screen);
  EXPECT_EQ(Voices(SFX_PAUSED), 0);
}

TEST_F(LevelEndTest, LeavingAsksAndAConfirmedLeaveEndsThroughTheDestructor) {
  RunThroughManager("level1");
  Ticks(2);
  Hold({});  // lost: the results come at once
  answer = kMessageBoxCancel;
  WidgetMessage{kScreenEndMessage, 0, nullptr, nullptr}.Send();
  EXPECT_EQ(boxes, 1);
  Ticks(2);
  EXPECT_EQ(SceneCurrent(), screen);
  // The HUD's leave button asks the same.
  answer = kMessageBoxOk;
  screen->OnMouseDown(50, 462);
  screen->OnMouseUp(50, 462);
  EXPECT_EQ(boxes, 2);
  Ticks(1);
  screen = nullptr;  // deleted by the switch
  EXPECT_EQ(CurrentGameScreen, nullptr);
  EXPECT_EQ(eng_level_state, 0);
  EXPECT_NE(dynamic_cast<MissionResultsScreen*>(SceneCurrent()), nullptr);
  EXPECT_EQ(SceneStackCount(), 0);
}

// 106: the in-level options (their film ends at once without the movie
// player) replace the screen; leaving them comes back to the running level.
TEST_F(LevelEndTest, TheOptionsReturnToTheRunningLevel) {
  RunThroughManager("level1");
  Ticks(2);
  WidgetMessage{kMsgOptions, 0, nullptr, nullptr}.Send();
  OptionsScreen* options = nullptr;
  for (int i = 0; i < 10 && !options; ++i) {
    if (dynamic_cast<MovieScene*>(SceneCurrent())) {  // the flow's film, skipped with Escape
      int32_t result = 0;
      MovieEscapeHook(nullptr, WM_KEYDOWN, VK_ESCAPE, 0, &result);
    }
    Ticks(1);
    options = dynamic_cast<OptionsScreen*>(SceneCurrent());
  }
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->currentPage, kOptionsInGamePage);
  EXPECT_NE(clock_paused, 0);
  const uint32_t paused_at = clock_game_ms;
  WidgetMessage{kMsgOptionsLeave, 0, nullptr, nullptr}.Send();
  Ticks(1);
  ASSERT_EQ(SceneCurrent(), screen);
  EXPECT_EQ(CurrentGameScreen, screen);
  EXPECT_EQ(eng_level_state, 1);
  EXPECT_EQ(clock_paused, 0);
  Ticks(2);
  EXPECT_GT(clock_game_ms, paused_at);
}

TEST_F(LevelEndTest, EscAndLeaveEndALeadInAtOnce) {
  for (bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "150");
    RunThroughManager("lead_in");
    Ticks(1);
    if (esc)
      screen->OnKey(27, 0);
    else
      WidgetMessage{kScreenEndMessage, 0, nullptr, nullptr}.Send();
    Ticks(1);
    screen = nullptr;
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(CurrentGameScreen, nullptr);
    EXPECT_EQ(SceneCurrent(), nullptr);
    EXPECT_EQ(SceneStackCount(), 0);
  }
}

// Lost or won, the screens the level's end stacks are left and deleted with
// the rest, never entered.
TEST_F(LevelEndTest, ClosingTheWindowInTheMiddleOfALevelShutsDownInOrder) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost");
    RunThroughManager("level1");
    Ticks(3);
    if (won)
      Hold({kCrystal});
    else
      Hold({});
    SceneManagerShutdown();
    screen = nullptr;
    EXPECT_EQ(CurrentGameScreen, nullptr);
    EXPECT_EQ(TheDialogueHost, nullptr);
    EXPECT_EQ(eng_level_state, 0);
    EXPECT_EQ(SceneCurrent(), nullptr);
    EXPECT_EQ(SceneStackCount(), 0);
    ASSERT_TRUE(SceneManagerStart());
  }
}

// The training's answer reaches its script with event 47 in the next frame;
// Esc then cuts the line it says and wakes the script.
TEST_F(LevelEndTest, ThePickedAnswerIsToldAndEscCutsTheDialogue) {
  SubtitlesSetting = 1;
  ASSERT_TRUE(StartMission("training"));
  ASSERT_NE(screen->choiceList, nullptr);
  for (int i = 0; i < 300 && screen->choiceList->choices.size() < 2; ++i) Frames(1);
  ASSERT_EQ(screen->choiceList->choices.size(), 2u);
  DialogueChoice yes = screen->choiceList->choices.front();
  ScriptInstance* script = yes.instance;
  ASSERT_NE(script, nullptr);
  WidgetMessage{kMsgChoiceMade, reinterpret_cast<intptr_t>(&yes), nullptr, nullptr}.Send(screen);
  sound->calls.clear();
  Frames(1);
  bool go = false;
  for (const SoundCall& call : sound->calls) go = go || call.name == "training_go.wav";
  EXPECT_TRUE(go);
  ASSERT_NE(screen->subtitleBox, nullptr);
  EXPECT_GT(screen->subtitleBox->text.length, 0);
  ASSERT_EQ(script->state, kStateSleeping);
  screen->OnKey(27, 0);
  EXPECT_EQ(screen->subtitleBox->text.length, 0);
  EXPECT_LE(script->wake_time, int32_t(clock_game_ms));
  SubtitlesSetting = 0;
}

TEST_F(LevelEndTest, ASetupNameThatIsNotEmptyIsKeptAndTheSetupButtonBlinks) {
  ASSERT_TRUE(StartMission("training"));
  ASSERT_NE(screen->setupButton, nullptr);
  CurrentSetupName.AssignCStr("old");
  screen->SetSetupName("");
  EXPECT_STREQ(CurrentSetupName.text, "old");
  EXPECT_FALSE(screen->setupButton->blinking);
  screen->SetSetupName("desert");
  EXPECT_STREQ(CurrentSetupName.text, "desert");
  EXPECT_TRUE(screen->setupButton->blinking);
  CurrentSetupName.Release();
}

// The shield is the table's one usable kind without an icon; the medkit has
// neither. Each key sends the shield's script the use event while the player
// may use it (a script lent from the medkit: the shield has none of its own).
std::vector<int32_t> UsedKinds;
void RecordUse(ScriptInstance*, int32_t event, int32_t, int32_t receiver_id, int32_t, int32_t, int32_t) {
  if (event == 1) UsedKinds.push_back(receiver_id);
}

TEST_F(LevelEndTest, TheItemKeysUseTheUsableItemsWithoutAnIcon) {
  ASSERT_TRUE(StartMission("level1"));
  Frames(2);
  GameObject* p = Player();
  ItemKind* shield = attr_kind(kShield);
  ASSERT_EQ(shield->kind_flags & (kItemUsable | kItemHasIcon), kItemUsable);
  shield->kind_script = attr_kind(kMedkit)->kind_script;
  ASSERT_NE(shield->kind_script, nullptr);
  for (int32_t kind : {kShield, kMedkit}) {
    attr_set(p, kind, 1.0f);
    attr_set_enabled(p, kind, true);
  }
  const ScriptHooks kept = script_hooks;
  script_hooks.send = RecordUse;
  UsedKinds.clear();
  for (uint8_t key : {uint8_t('*'), uint8_t('H'), uint8_t('h')}) EXPECT_TRUE(screen->OnKey(key, 0));
  attr_set_enabled(p, kShield, false);
  screen->OnKey('h', 0);
  script_hooks = kept;
  shield->kind_script = nullptr;
  EXPECT_EQ(UsedKinds, (std::vector<int32_t>{kShield, kShield, kShield}));
}

TEST_F(LevelEndTest, ThePointerShowsWhileTheMachineStandsAndHelpCoversTheView) {
  ASSERT_TRUE(StartMission("level1"));
  Frames(2);
  Player()->phys.velocity = Vec3{0, 0, 0};
  SetCursorShape(0);
  screen->OnMouseMove(100, 100);
  EXPECT_EQ(CurrentCursorShape(), 1);
  SetCursorShape(0);
  Player()->phys.velocity = Vec3{3, 0, 0};
  screen->OnMouseMove(100, 100);
  EXPECT_EQ(CurrentCursorShape(), 0);
  screen->pointerMode = 1;
  Player()->phys.velocity = Vec3{0, 0, 0};
  screen->OnMouseMove(100, 100);
  EXPECT_EQ(CurrentCursorShape(), 0);
  screen->pointerMode = 0;

  auto* recorder = new MessageRecorder();
  screen->children.AddChild(recorder);
  screen->children.children.remove(recorder);
  screen->children.children.push_front(recorder);  // before the HUD's help popup answers
  screen->helpPointerMode = true;
  screen->OnMouseUp(320, 200);
  ASSERT_FALSE(recorder->seen.empty());
  EXPECT_EQ(recorder->seen.front(), (std::pair<int32_t, intptr_t>{kHelpClickMessage, 8008}));
  recorder->seen.clear();
  screen->helpPointerMode = true;
  screen->OnMouseUp(320, 450);  // below the view
  EXPECT_TRUE(recorder->seen.empty());
  screen->helpPointerMode = false;
}

}  // namespace
