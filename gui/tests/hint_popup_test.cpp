// The hint popup over the real sound manager on the headless mixer (a line
// ends when its sound does): openings and reminders, events that act instead
// of speaking, joined events, the mission result's fallback, the game HUD's
// voice hooks, the random tip and where the animation resumes.
#include <string>

#include "../../media/tests/flic_builder.h"
#include "control_fixture.h"
#include "gui/control_hooks.h"
#include "gui/hint_popup.h"
#include "gui/input_state.h"
#include "media/flic.h"
#include "media/sound_manager.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/sound_device.h"
#include "platform/sound_mixer.h"

namespace {

// At this rate a tenth of a second is 2205 sample frames, so a spoken line is over after a few of
// the fixture's 25 ms clock steps.
constexpr int kRate = 22050;

class HintPopupTest : public DisplayTest {
 protected:
  SoundManager* manager = nullptr;
  ContainerWidget* root = nullptr;
  ControlLog* log = nullptr;
  // The hooks set in SetUp are lambdas without captures, so what they record or read has to be
  // static. It therefore outlives a test, and SetUp resets it.
  static inline std::vector<uint32_t> progress;
  static inline std::vector<std::string> voice;
  static inline bool gameScreen = true;

  void SetUp() override {
    DisplayTest::SetUp();
    // The fake clock starts at 1000 and moves 25 per advanced frame, so a line's end depends on
    // the frames a test steps and not on real time.
    PlatformClockSetFake(1000, 25);
    // The memory output is chosen before the device starts, and the manager is made only after
    // that. TearDown goes the other way round: manager first, then the device.
    sdev_set_output(MixOutput::Memory);
    ASSERT_TRUE(sdev_startup());
    manager = new SoundManager();
    root = new ContainerWidget(UiRect{0, 0, 640, 480});
    log = new ControlLog();
    RootWidget = root;
    progress.clear();
    voice.clear();
    gameScreen = true;
    SetProgressBitsHook = [](uint32_t bits) { progress.push_back(bits); };
    HintVoiceHooks.speakLine = [](int32_t line, const char* name, int32_t priority) {
      voice.push_back("speak " + std::to_string(line) + " " + name + " " + std::to_string(priority));
    };
    HintVoiceHooks.stopVoiceAndText = [] { voice.push_back("stop"); };
    HintVoiceHooks.gameScreenExists = [] { return gameScreen; };
    // The presenter: ten frames.
    Bytes frames;
    // Each frame is a raw copy of four equal pixels, 1 for the first frame up to 10 for the last,
    // matching the 4 by 1 size given to the file and to the popups.
    for (int k = 0; k < 10; ++k) frames = Cat({frames, FrameOf({SubChunk(kFlicCopy, Bytes(4, uint8_t(k + 1)))})});
    WriteUser("movies/presenter.flc", FlicFileOf(kFlicMagicFlc, 10, 4, 1, frames));
  }
  void TearDown() override {
    // The hooks and RootWidget are globals, so they are reset before the objects behind them are
    // deleted; nothing can then call or send into a tree that is going away.
    SetProgressBitsHook = nullptr;
    HintVoiceHooks = HintVoiceHookTable{};
    RootWidget = nullptr;
    delete root;
    delete manager;
    sdev_shutdown();
    PlatformClockSetFake(0, 0);
    DisplayTest::TearDown();
  }

  // Writes below the test's user folder, creating the folders on the way. The animation and the
  // lines' sounds both get in through here.
  void WriteUser(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p = std::filesystem::path(user) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // A line's sound: 0.1 s of a quiet tone.
  void Line(const std::string& name) {
    const uint32_t frames = kRate / 10;
    std::vector<uint8_t> b;
    auto u16 = [&](uint32_t v) {
      b.push_back(uint8_t(v));
      b.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus 4 bytes for each stereo frame. Here that is 36 + 8820.
    u32(36 + frames * 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(frames * 4);
    // Two 16-bit samples per frame, left and right, with values from 100 to 149.
    for (uint32_t i = 0; i < frames * 2; ++i) u16(uint16_t(100 + i % 50));
    WriteUser("sounds/hint_" + name + ".wav", b);
  }
  // The log is taken out and added again so that it stays the most recently added child, however
  // many popups a test makes.
  HintPopup* Popup(int32_t kind, const char* animation = "presenter.flc") {
    auto* p = new HintPopup(UiRect{0, 0, 4, 1}, animation, kind);
    root->children.remove(log);
    root->AddChild(p);
    root->AddChild(log);
    return p;
  }
  // Sends through the tree under RootWidget and returns whether a widget handled the message. The
  // extra number travels in the message's pointer field.
  static bool Send(int32_t id, intptr_t param = 0, intptr_t extra = 0) {
    WidgetMessage m{id, param, reinterpret_cast<void*>(extra), nullptr};
    return m.Send();
  }
  // Frames of 25 ms until the popup falls silent (at most two seconds).
  void UntilSilent(HintPopup* p) {
    // One step moves the clock, lets the manager run its frame and then has the mixer produce
    // sound. The inner loop empties the capture, 2048 stereo frames at a time, so output does not
    // pile up. The limit of 80 steps keeps a line that never ends from hanging the test.
    for (int i = 0; i < 80 && p->currentLine.length > 0; ++i) {
      PlatformClockAdvanceFrame();
      manager->FrameStep();
      mix_pump();
      int16_t frames[4096];
      while (mix_capture_take(frames, 2048) > 0) {
      }
    }
  }
  static std::string Current(HintPopup* p) { return p->currentLine.length ? p->currentLine.text : ""; }
};

// The first 30000 picks the opening "first", a later one "again". Each opening starts a countdown
// to the reminder that runs only once the line is over: 1 s after the first, 5 s after a later
// one.
TEST_F(HintPopupTest, OpeningsAndReminders) {
  for (const char* n : {"map_first", "map_again", "map_reminder"}) Line(n);
  HintPopup* map = Popup(kHintMissionMap);
  EXPECT_TRUE(Send(30000));
  EXPECT_EQ(Current(map), "hint_map_first.wav");
  EXPECT_EQ(map->playing, 1) << "animates while it speaks";
  EXPECT_FALSE(Send(30000)) << "while speaking 30000 does nothing";
  EXPECT_EQ(Current(map), "hint_map_first.wav");
  map->Update(5.0f);
  EXPECT_EQ(Current(map), "hint_map_first.wav") << "the countdown waits for the line to end";
  UntilSilent(map);
  EXPECT_EQ(Current(map), "");
  EXPECT_EQ(map->playing, 0);
  // 0.6 s is short of the 1 s wait; the next 0.5 s brings it to 1.1 s and the reminder starts.
  map->Update(0.6f);
  EXPECT_EQ(Current(map), "");
  map->Update(0.5f);
  EXPECT_EQ(Current(map), "hint_map_reminder.wav") << "1 s after the first opening ends";
  UntilSilent(map);
  map->Update(10.0f);
  EXPECT_EQ(Current(map), "") << "a reminder sets no countdown";

  EXPECT_TRUE(Send(30000));
  EXPECT_EQ(Current(map), "hint_map_again.wav");
  UntilSilent(map);
  map->Update(4.9f);
  EXPECT_EQ(Current(map), "");
  map->Update(0.2f);
  EXPECT_EQ(Current(map), "hint_map_reminder.wav") << "5 s after a later opening";
}

TEST_F(HintPopupTest, EventsThatActAndJoinedLines) {
  for (const char* n : {"files_4000", "workshop_104", "hud_8001", "result_150"}) Line(n);
  HintPopup* files = Popup(kHintDesignFiles);
  // Three events share one line. Unlike a repeated 30000, each is accepted while the line is still
  // playing.
  for (int32_t event : {4000, 4001, 4002}) {
    EXPECT_TRUE(Send(30001, event)) << event;
    EXPECT_EQ(Current(files), "hint_files_4000.wav") << event;
  }
  EXPECT_TRUE(Send(30001, 4006));
  EXPECT_EQ(Current(files), "hint_workshop_104.wav") << "the workshop's line of event 104";
  EXPECT_FALSE(Send(30001, 4999)) << "no line";
  EXPECT_EQ(Current(files), "hint_workshop_104.wav") << "an event without a line leaves the current one";
  Send(30002);
  EXPECT_EQ(Current(files), "");
  EXPECT_EQ(log->Count(30002), 1) << "closing goes on to the other popups";

  HintPopup* result = Popup(kHintMissionResult);
  EXPECT_TRUE(Send(30001, 150));
  EXPECT_EQ(Current(result), "hint_result_150.wav");
  EXPECT_TRUE(Send(30001, 8001));
  EXPECT_EQ(Current(result), "hint_hud_8001.wav") << "the HUD's table behind the result's";
  EXPECT_TRUE(result->playing) << "spoken through the sound manager";

  // Events that make the popup do something instead of talk: it reports a progress bit, where 0
  // means none is expected, and posts a message.
  struct Case {
    int32_t kind;
    int32_t event;
    uint32_t bit;
    int32_t posted;
  } acts[] = {
      {kHintMissionMap, 30001, 0x20000000u, 31018},
      {kHintWorkshop, 30000, 0x80000000u, 31018},
      {kHintSetup, 30000, 0x40000000u, 31018},
      {kHintGameHud, 30000, 0, 8003},
  };
  // These popups are not put in the tree. Speak is called on them directly and returns false
  // because no line starts, and the test deletes them itself. Both records are cleared so that
  // each case counts only its own effects.
  for (const Case& c : acts) {
    auto* p = new HintPopup(UiRect{0, 0, 4, 1}, nullptr, c.kind);
    progress.clear();
    log->seen.clear();
    EXPECT_FALSE(p->Speak(c.event, 0)) << c.kind;
    EXPECT_EQ(progress, c.bit ? std::vector<uint32_t>{c.bit} : std::vector<uint32_t>{}) << c.kind;
    EXPECT_EQ(log->Count(c.posted), 1) << c.kind;
    delete p;
  }
  // The mission map's own help click asks it for event 30001.
  HintPopup* map = Popup(kHintMissionMap);
  progress.clear();
  // The click counts as handled although the event behind it speaks nothing.
  EXPECT_TRUE(map->OnHelpClick(1, 0));
  EXPECT_EQ(progress, std::vector<uint32_t>{0x20000000u});
}

// No sound files are written here, since the HUD's lines go to the hooks. A new line stops the
// running one first, and an extra value of 1 with event 106 selects the "again" line.
TEST_F(HintPopupTest, GameHudSpeaksThroughTheVoiceHooks) {
  HintPopup* hud = Popup(kHintGameHud, nullptr);
  EXPECT_TRUE(Send(30001, 150));
  EXPECT_EQ(voice, std::vector<std::string>{"speak 0 hint_hud_150.wav 1"});
  EXPECT_TRUE(Send(30001, 106, 1));
  EXPECT_EQ(voice, (std::vector<std::string>{"speak 0 hint_hud_150.wav 1", "stop",
                                             "speak 0 hint_hud_106_again.wav 1"}));
  EXPECT_EQ(Current(hud), "hint_hud_106_again.wav");
  gameScreen = false;
  voice.clear();
  EXPECT_FALSE(Send(30001, 31003));
  EXPECT_EQ(voice, std::vector<std::string>{"stop"}) << "no game screen: nothing is spoken";
  EXPECT_EQ(Current(hud), "");
}

TEST_F(HintPopupTest, RandomTipAndResumedAnimation) {
  for (const char* n : {"workshop_tip1", "workshop_tip2", "workshop_tip3", "workshop_tip4", "workshop_2004"}) Line(n);
  HintPopup* shop = Popup(kHintWorkshop);
  std::vector<std::string> picks;
  for (int round = 0; round < 2; ++round) {
    // Seeding again before each round restarts the random sequence, so picks 0 to 5 must equal
    // picks 6 to 11. The 30002 at the end of each pass silences the tip; without it the next
    // request would be refused.
    sys_srand(7);
    for (int i = 0; i < 6; ++i) {
      EXPECT_TRUE(Send(30001, 31017));
      picks.push_back(Current(shop));
      EXPECT_FALSE(Send(30001, 31017)) << "while speaking the tip goes on";
      EXPECT_EQ(Current(shop), picks.back());
      Send(30002);
    }
  }
  EXPECT_EQ(std::vector<std::string>(picks.begin(), picks.begin() + 6),
            std::vector<std::string>(picks.begin() + 6, picks.end()))
      << "the same seed picks the same tips";

  EXPECT_TRUE(Send(30001, 2004));
  shop->Update(0.0f);  // the start holds its first update
  shop->Update(0.25f);
  const uint32_t frame = shop->currentFrame;
  EXPECT_GT(frame, 0u);
  shop->OnKey(27, 1);
  EXPECT_EQ(Current(shop), "") << "Esc stops the line";
  EXPECT_EQ(shop->playing, 0) << "and the animation";
  EXPECT_EQ(shop->savedFrame, int32_t(frame));
  EXPECT_TRUE(Send(30001, 2004));
  // No Update has run since the line started, so this is the saved frame itself and not one
  // reached by playing on.
  EXPECT_EQ(shop->currentFrame, frame) << "the next line resumes the animation there";
}

TEST_F(HintPopupTest, MissingSoundIsSkipped) {
  // Over an empty install folder: the build's recorded lines are not found.
  RemoveFileLayer();
  *sys_services() = saved;
  // The fixture's file layer has been taken off and the saved services put back, so the layer
  // installed below starts from a clean table. The user folder stays the same and holds no sound
  // for this line.
  const std::string empty = ScratchPath("no-install");
  std::filesystem::create_directories(empty);
  FileLayerOptions options;
  options.install_path = empty.c_str();
  options.user_path = user.c_str();
  FileLayerSetOptions(options);
  InstallFileLayer(sys_services());
  HintPopup* shop = Popup(kHintWorkshop);
  // With the sound missing the event counts as not handled, and neither the current line nor the
  // animation starts.
  EXPECT_FALSE(Send(30001, 2005));
  EXPECT_EQ(Current(shop), "");
  EXPECT_EQ(shop->playing, 0);
}

}  // namespace
