// The HUD: its keywords, the voice lines and their priorities, the message
// log, the remarks over scripted frames, the debug words, the inventory bar
// and the mission details panel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/items.h"
#include "game/game_engine.h"
#include "game/inventory_bar.h"
#include "game/mission_details_panel.h"
#include "gui/buttons.h"
#include "gui/text_label.h"
#include "platform/random.h"
#include "platform/sound_device.h"
#include "play/play_tuning.h"
#include "play_fixture.h"

namespace {

int Count(const std::vector<std::string>& names, const std::string& prefix) {
  int n = 0;
  for (const std::string& s : names) n += s.rfind(prefix, 0) == 0;
  return n;
}

template <typename T>
int ChildrenOfKind(const ContainerWidget& c, std::function<bool(T*)> pick = nullptr) {
  int n = 0;
  for (Widget* w : c.children)
    if (auto* t = dynamic_cast<T*>(w)) n += !pick || pick(t);
  return n;
}

TEST_F(PlayTest, TheLastHudKeywordIsLeftOutOfLeadIns) {
  auto bag = [](PushButton* b) { return b->messageId == kMsgInventoryToggle; };
  ASSERT_TRUE(StartMission("training"));
  EXPECT_EQ(ChildrenOfKind<PushButton>(screen->children, bag), 1);
  eng_level_end();
  CurrentGameScreen = nullptr;
  delete screen;
  screen = nullptr;
  ASSERT_TRUE(StartMission("lead_in"));
  EXPECT_EQ(ChildrenOfKind<PushButton>(screen->children, bag), 0);
  EXPECT_NE(screen->lineLabel, nullptr);  // the other keywords still build
}

// Voice lines through a real sound manager over the headless mixer: a line
// plays until the manager is told otherwise.
class VoiceTest : public PlayTest {
 protected:
  bool device = false;
  void SetUp() override {
    PlayTest::SetUp();
    delete BootSoundManager;
    sound = nullptr;
    sdev_set_output(MixOutput::Memory);
    device = sdev_startup();
    BootSoundManager = new SoundManager();
  }
  void TearDown() override {
    // The device stops while the clock is still the fake one.
    delete BootSoundManager;
    BootSoundManager = nullptr;
    if (device) sdev_shutdown();
    PlayTest::TearDown();
  }
};

TEST_F(VoiceTest, PrioritiesHoldReplaceAndRaise) {
  ASSERT_TRUE(device);
  ASSERT_TRUE(StartMission("training"));
  screen->SpeakLine(1, "ui_press.wav", 3, false);
  EXPECT_STREQ(screen->voiceLineName.text, "ui_press.wav");
  EXPECT_STREQ(screen->lineLabel->text.text, "Welcome to the training ground.");
  screen->SpeakLine(2, "ui_hover.wav", 2, false);  // lower: refused
  EXPECT_EQ(screen->lastLineNumber, 1);
  screen->SpeakLine(2, "ui_hover.wav", 3, false);  // equal: replaces
  EXPECT_EQ(screen->lastLineNumber, 2);
  EXPECT_STREQ(screen->voiceLineName.text, "ui_hover.wav");
  EXPECT_FALSE(TheSoundManager->IsPlaying("ui_press.wav"));
  screen->SpeakLine(1, "UI_HOVER.WAV", 5, false);  // the same line: only raised
  EXPECT_EQ(screen->lastLineNumber, 2);
  EXPECT_EQ(screen->linePriority, 5u);
  // Voices off: the line shows without its sound.
  WidgetMessage{kMsgVoicesToggle, 0, nullptr, nullptr}.Send(screen);
  EXPECT_EQ(screen->voiceLineName.length, 0);
  screen->SpeakLine(1, "ui_press.wav", 0, false);
  EXPECT_EQ(screen->voiceLineName.length, 0);
  EXPECT_EQ(screen->lastLineNumber, 1);
}

TEST_F(PlayTest, ALineEndsOnceItsTimeIsOverAndItsLabelHasScrolledOut) {
  ASSERT_TRUE(StartMission("training"));
  screen->SpeakLine(2, "missing.wav", 1, false);  // no sound: duration 0
  EXPECT_EQ(screen->lineShowing, 1);
  Frames(2);
  EXPECT_EQ(screen->lineShowing, 1);  // the text still scrolls
  EXPECT_EQ(screen->linePriority, 1u);
  screen->lineLabel->Update(60.0f);  // scrolled out: the label empties itself
  EXPECT_EQ(screen->lineLabel->text.length, 0);
  Frames(1);
  EXPECT_EQ(screen->lineShowing, 0);
  EXPECT_EQ(screen->linePriority, 0u);
}

TEST_F(PlayTest, TheLogKeepsFifteenLinesAndTheSixteenthOverwritesTheFirst) {
  ASSERT_TRUE(StartMission("training"));
  EngineMessageCallback("dropped while the log is off");
  EXPECT_EQ(screen->logLines[0].length, 0);
  screen->RunDebugCommand("msglog");
  ASSERT_TRUE(screen->logOn);
  EXPECT_STREQ(screen->logLines[0].text, "message log on");
  for (int i = 2; i <= 16; ++i) EngineMessageCallback(("line " + std::to_string(i)).c_str());
  EXPECT_STREQ(screen->logLines[0].text, "line 16");
  EXPECT_STREQ(screen->logLines[1].text, "line 2");
  EXPECT_EQ(screen->nextLogLine, 1u);  // the oldest, drawn first
  CurrentGameScreen = nullptr;
  EngineMessageCallback("no game screen: dropped");
  EXPECT_STREQ(screen->logLines[1].text, "line 2");
  CurrentGameScreen = screen;
}

TEST_F(PlayTest, EachDebugWordActsOnThePlayer) {
  ASSERT_TRUE(StartMission("training"));
  GameObject* p = world_current->player;
  struct Case {
    const char* word;
    std::function<void()> before;
    std::function<bool()> after;
  } cases[] = {
      {"SPEEDY", [] {}, [&] { return p->phys.reference_speed == 8.0f && p->actor.actor_host_real_b == 8.0f; }},
      {"fly", [] {}, [&] { return (p->phys.physics_flags & 0x2000) != 0; }},
      {"heal", [&] { p->actor.health = 1.0f; }, [&] { return p->actor.health == p->actor.max_health; }},
      {"fillup", [&] { attr_set(p, 20, 0.0f); }, [&] { return attr_get(p, 20) == attr_max(p, 20); }},
      {"immune", [&] { p->actor.actor_flags &= ~0x8u; }, [&] { return (p->actor.actor_flags & 0x8) != 0; }},
      {"allitems", [] {},
       [&] { return attr_is_enabled(p, 40) && attr_get(p, 40) == attr_max(p, 40) && attr_get(p, 41) == 0.0f; }},
      {"stats", [] {}, [&] { return screen->statisticsOn == 1; }},
      {"msglog", [] {}, [&] { return screen->logOn == 1; }},
      {"camera", [] {}, [&] { return cam_current == &cam_slots[CAM_SLOT_FIRST_PERSON]; }},
      {"debugkeys", [] {}, [&] { return input_actions[26].binding_count > 0; }},
      {"tellgame", [] {}, [] { return true; }},
  };
  attr_set(p, 20, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    c.before();
    screen->RunDebugCommand(c.word);
    EXPECT_TRUE(c.after());
  }
  screen->RunDebugCommand("camera");
  EXPECT_EQ(cam_current, &cam_slots[CAM_SLOT_CHASE]);
  eng_level_end();  // no level: the words do nothing
  const uint8_t stats = screen->statisticsOn;
  screen->RunDebugCommand("stats");
  EXPECT_EQ(screen->statisticsOn, stats);
}

// Remarks over scripted frames: one a frame at most, none at health 0.
TEST_F(PlayTest, RemarksFollowFuelDamageIdlenessAndWellBeing) {
  ASSERT_TRUE(StartMission("training"));
  GameObject* p = world_current->player;
  clock_delta_s = 0.5f;
  struct Case {
    const char* name;
    float fuel, health_ratio, speed, health;
    bool spare;
    int frames;
    const char* remark;  // the prefix of every remark spoken, null for none
    int spoken;
  } cases[] = {
      {"spare fuel held at low fuel", 0.2f, 1.0f, 1.0f, 100.0f, true, 45, "remark_spare_fuel", 1},
      {"low fuel without a spare", 0.2f, 1.0f, 1.0f, 100.0f, false, 95, "remark_fuel_", 1},
      {"very low fuel at the shorter interval", 0.05f, 1.0f, 1.0f, 100.0f, false, 45, "remark_fuel_", 1},
      {"idle", 1.0f, 0.3f, 0.0f, 100.0f, false, 65, "remark_idle_", 1},
      {"well and moving", 1.0f, 1.0f, 2.0f, 100.0f, false, 185, "remark_general_", 1},
      {"dead: nothing", 0.05f, 0.0f, 0.0f, 0.0f, false, 100, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sys_srand(1);
    sound->calls.clear();
    screen->lowFuelTime = screen->idleTime = screen->sinceRemark = 0.0f;
    screen->previousHealth = c.health;
    attr_set_enabled(p, 16, true);
    attr_set(p, 16, c.spare ? 1.0f : 0.0f);
    for (int i = 0; i < c.frames; ++i) {
      screen->linePriority = 0;
      screen->SpeakRemarks(c.fuel, c.health_ratio, c.speed, c.health);
    }
    const std::vector<std::string> played = sound->Names("Play");
    EXPECT_EQ(int(played.size()), c.spoken);
    if (c.remark) EXPECT_EQ(Count(played, c.remark), c.spoken);
  }
  // A fall in health by more than the damage step.
  sound->calls.clear();
  screen->previousHealth = 100.0f;
  screen->SpeakRemarks(1.0f, 0.5f, 1.0f, 80.0f);
  EXPECT_EQ(Count(sound->Names("Play"), "remark_damage_"), 1);
  EXPECT_EQ(screen->previousHealth, 80.0f);
}

// Every remark the frame and the inventory bar speak, and every line of the
// HUD's hint popup (kind 107), has a recording: in the program a sound that
// cannot be opened ends the game at the missing-file prompt.
TEST(HudRecordings, EveryRemarkAndHudHintLineIsRecorded) {
  std::vector<std::string> names = {kSpareFuelRemark, kNothingHeldRemark};
  names.insert(names.end(), std::begin(kDamageRemarks), std::end(kDamageRemarks));
  names.insert(names.end(), std::begin(kLowFuelRemarks), std::end(kLowFuelRemarks));
  names.insert(names.end(), std::begin(kGeneralRemarks), std::end(kGeneralRemarks));
  names.insert(names.end(), std::begin(kIdleRemarks), std::end(kIdleRemarks));
  for (const char* line : {"open", "reminder", "106", "106_again", "150", "6024", "8001", "8002", "8003", "8005",
                           "8006", "8007", "8008", "31002", "31012"})
    names.push_back(std::string("hint_hud_") + line + ".wav");
  for (const std::string& name : names)
    EXPECT_TRUE(std::filesystem::exists(std::string(WS_DATA_DIR) + "/sounds/" + name)) << name;
}

// A help click on the HUD speaks its line through the game screen's voice.
TEST_F(PlayTest, AHelpClickOnTheHudSpeaksItsRecordedLine) {
  ASSERT_TRUE(StartMission("training"));
  screen->ClearChoices();  // the instructor's question would hold the line back
  screen->StopDialogue();
  sound->calls.clear();
  WidgetMessage{30001, 8001, nullptr, nullptr}.Send(screen);
  EXPECT_EQ(Count(sound->Names("Play"), "hint_hud_8001.wav"), 1);
}

}  // namespace
