// The game's script commands in a level run on engine frames (worlds/
// dialogue.wdl, whose script uses all 35) with a recording dialogue host, and
// the voice names of each voice set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/player.h"
#include "game/design_model.h"
#include "game/dialogue_boxes.h"
#include "game/dialogue_host.h"
#include "game/missions.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/profile.h"
#include "game/script_commands.h"
#include "gui/buttons.h"
#include "gui/file_layer_scope.h"
#include "gui/font.h"
#include "gui/input_state.h"
#include "gui/scene.h"
#include "media/movie_scene.h"
#include "media/recording_sound_manager.h"
#include "platform/clock.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"
#include "platform/window_messages.h"
#include "script/events.h"
#include "script/program.h"
#include "script/natives.h"
#include "script/symtab.h"
#include "script/system.h"
#include "tools/level_host.h"

namespace {

constexpr uint32_t kFrameMs = 33;

std::string Scratch(const std::string& name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  return std::string(dir ? dir : "/tmp/") + name;
}

// A mono 16-bit WAV of `ms` milliseconds of silence at 11025 Hz.
void WriteWave(const std::string& path, uint32_t ms) {
  const uint32_t data = 11025 * 2 * ms / 1000;
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  u32(36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(1);
  u32(11025);
  u32(22050);
  u16(2);
  u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(data);
  b.resize(b.size() + data, 0);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Voices that exist in the scratch sounds folder play (with their real length); others do not start.
class VoiceSounds : public RecordingSoundManager {
 public:
  std::vector<std::unique_ptr<Sound>> made;
  Sound* Play(const char* name) override {
    RecordingSoundManager::Play(name);
    if (!FileCanBeOpened(name)) return nullptr;
    made.push_back(std::make_unique<LoadedSound>(name));
    return made.back().get();
  }
};

// The game screen's dialogue state, its calls recorded; keeps picks like the game screen.
class RecordingHost : public DialogueHost, public Widget {
 public:
  std::vector<std::string> calls;
  std::vector<int32_t> messages;
  ScriptInstance* pickedBy = nullptr;
  DesignStats designStats;
  SubtitleBox subtitles{UiRect{100, 380, 540, 440}, "ui", 100, Point{320, 470}};
  DialogueChoiceList choices{UiRect{300, 100, 600, 300}, "ui", 100, 200, Point{100, 400}};
  FlashingButton button{UiRect{0, 0, 10, 10}, "", "", "", "", "", "", 77};

  RecordingHost() : Widget(UiRect{0, 0, 640, 480}) {
    subtitleBox = &subtitles;
    choiceList = &choices;
    flashingButton = &button;
    designStats.voice[0] = 'M';
    designStats.voice[1] = 'M';
    designStats.flags = 0x2b;
    designStats.normalGrade = 2;
    designStats.mirroredGrade = 5;
    stats = &designStats;
  }
  void StopVoice() override { calls.push_back("StopVoice"); }
  void SpeakLine(int32_t number, const char* voice, int32_t priority, bool forced) override {
    calls.push_back("SpeakLine " + std::to_string(number) + " " + voice + " " + std::to_string(priority) +
                    (forced ? " forced" : ""));
  }
  void ShowLine(int32_t number) override {
    lastLineNumber = number;
    calls.push_back("ShowLine " + std::to_string(number));
  }
  void SetSetupName(const char* name) override { calls.push_back(std::string("SetSetupName ") + name); }
  bool HandleMessage(WidgetMessage* m) override {
    messages.push_back(m->id);
    if (m->id == kChoicePickedMessage) {
      const auto* choice = reinterpret_cast<const DialogueChoice*>(m->param);
      KeepChoice(*choice);
      pickedBy = choice->instance;
    }
    return true;
  }
};

// A scene standing for the game screen below a movie.
struct PlayScene : Scene {};

class ScriptCommandsTest : public ::testing::Test {
 protected:
  std::string user;
  std::unique_ptr<FileLayerScope> files;
  FILE* console = nullptr;
  long read_offset = 0;
  LevelHost level;
  std::unique_ptr<RecordingHost> host;
  std::unique_ptr<VoiceSounds> sounds;

  void SetUp() override {
    user = Scratch("commands-user");
    std::filesystem::remove_all(user);
    for (const char* folder : {"sounds", "parts", "missions"}) std::filesystem::create_directories(user + "/" + folder);
    files = std::make_unique<FileLayerScope>(WS_DATA_DIR, user);
    PlatformClockSetFake(1000, kFrameMs);
    ASSERT_TRUE(FontRegistryCreate());
    ASSERT_TRUE(SceneManagerStart());
    console = std::tmpfile();
    ASSERT_NE(console, nullptr);
    SubtitlesSetting = 0;
  }
  void TearDown() override {
    TheDialogueHost = nullptr;
    SubtitlesSetting = 1;
    RootWidget = nullptr;
    FocusWidget = nullptr;
    if (level.started()) level.Stop();
    host.reset();
    sounds.reset();
    gDesign.list.Clear();
    SceneManagerShutdown();
    FontRegistryDestroy();
    MissionListFree();
    PartCatalogueFree();
    if (console) std::fclose(console);
    PlatformClockSetFake(0, 0);
    files.reset();
  }
  // The console lines printed since the last call.
  std::vector<std::string> Printed() {
    std::fflush(console);
    std::fseek(console, read_offset, SEEK_SET);
    std::vector<std::string> lines;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, console)) {
      std::string line = buffer;
      if (!line.empty() && line.back() == '\n') line.pop_back();
      lines.push_back(line);
    }
    read_offset = std::ftell(console);
    std::fseek(console, 0, SEEK_END);
    return lines;
  }
  static void Frames(LevelHost& level, int n) {
    static uint32_t frame = 0;
    for (int i = 0; i < n; ++i) {
      PlatformClockAdvanceFrame();
      level.Frame(++frame);
    }
  }
  // Runs frames until the script prints; at most `limit` frames.
  std::vector<std::string> RunUntilPrinted(int limit) {
    for (int i = 0; i < limit; ++i) {
      Frames(level, 1);
      std::vector<std::string> lines = Printed();
      if (!lines.empty()) return lines;
    }
    return {};
  }
};

TEST_F(ScriptCommandsTest, ALevelScriptTalksPicksAndActsThroughTheCommands) {
  WriteWave(user + "/sounds/vomm015.wav", 800);
  WriteWave(user + "/sounds/question.wav", 600);
  WriteWave(user + "/sounds/vommno.wav", 400);
  std::ofstream(user + "/parts/commands.prt") << "part hull_test\ncategory hull\nmodel crate.mdl\nend\n"
                                                  "part locked_test\ncategory hull\nmodel one.mdl\nreward\nend\n";
  PartCatalogueReadFile("commands.prt");
  PartCatalogueHash();
  ASSERT_NE(FindPartType("locked_test"), nullptr);
  gDesign.list.Append(FindPartType("hull_test")->CreatePart());
  EXPECT_FALSE(FindPartType("locked_test")->unlocked);
  std::ofstream(user + "/missions/commands.msn") << "mission campaign_a\nend\nmission bonus_b\nbonus\nend\n"
                                                     "mission bonus_c\nbonus\nend\nmission bonus_d\nbonus\nend\n";
  MissionListReadFile("commands.msn");
  ASSERT_EQ(gMissionList.Count(), 4);
  gMissionList.Find("campaign_a")->listed = 1;
  gMissionList.Find("bonus_b")->level = 1;  // won, won, not won
  gMissionList.Find("bonus_c")->level = 3;

  sounds = std::make_unique<VoiceSounds>();
  host = std::make_unique<RecordingHost>();
  RootWidget = host.get();
  PlayScene* below = new PlayScene;
  SceneGoTo(below);
  SceneManagerTick();

  LevelHostOptions options;
  options.console = console;
  options.register_commands = RegisterGameScriptCommands;
  ASSERT_TRUE(level.Start(sys_services(), options, true));
  TheDialogueHost = host.get();
  Printed();
  ASSERT_TRUE(level.Enter("dialogue.wld"));
  ScriptInstance* script = script_instance_from_handle(0);
  ASSERT_NE(script, nullptr);
  ASSERT_STREQ(script->name, "dialogue.scp");
  GameObject* player = player_current_object;
  ASSERT_NE(player, nullptr);
  attr_set(player, 36, 1.0f);

  // A line without a voice, subtitles off: no subtitle, and the script still sleeps its reading time.
  // (The load's timings, the persistent game script's line and its count, and the level message are not ours.)
  std::vector<std::string> start;
  const std::vector<std::string> loaded = Printed();
  for (size_t i = 0; i < loaded.size(); ++i) {
    const std::string& line = loaded[i];
    if (line.rfind("game:", 0) == 0) ++i;
    else if (line.rfind("Mission:", 0) != 0 && (line.size() < 3 || line.substr(line.size() - 3) != " ms"))
      start.push_back(line);
  }
  ASSERT_EQ(start.size(), 1u) << ::testing::PrintToString(start);
  const int32_t t0 = std::stoi(start[0]);
  EXPECT_TRUE(host->skipAllowed);
  EXPECT_EQ(host->subtitles.text.length, 0);
  EXPECT_EQ(script->state, kStateSleeping);
  const int32_t reading = int32_t(17 * kReadingSecondsPerCharacter * kReadingMsPerSecond - kReadingLeadMs);
  EXPECT_EQ(script->wake_time, t0 + reading);
  SubtitlesSetting = 1;

  // After it, the voice of the MM set for 511 (voMM015.wav) plays and the script sleeps its 800 ms.
  std::vector<std::string> read = RunUntilPrinted(100);
  ASSERT_EQ(read.size(), 1u);
  const int32_t t1 = std::stoi(read[0]);
  EXPECT_GE(t1, t0 + reading);
  EXPECT_LT(t1, t0 + reading + 2 * int32_t(kFrameMs));
  EXPECT_EQ(sounds->Names("Play"), (std::vector<std::string>{"voMM015.wav"}));
  EXPECT_EQ(script->wake_time, t1 + 800);

  // The question's voice plays (600 ms) over its subtitle; the voice line playing is stopped first.
  std::vector<std::string> voiced = RunUntilPrinted(100);
  ASSERT_EQ(voiced.size(), 1u);
  const int32_t t2 = std::stoi(voiced[0]);
  EXPECT_GE(t2, t1 + 800);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"StopVoice"}));
  EXPECT_STREQ(host->subtitles.text.text, "dialogue_question");
  EXPECT_STREQ(host->subtitles.voiceName.text, "question.wav");
  EXPECT_EQ(script->wake_time, t2 + 600);

  // Two answers offered (8009 each); no pick yet: the value is 0.
  std::vector<std::string> offered = RunUntilPrinted(100);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1], "0");
  ASSERT_EQ(host->choices.choices.size(), 2u);
  EXPECT_EQ(host->choices.choices.back().voiceName.length, 10);  // vo__no.wav with the MM letters
  EXPECT_STREQ(host->choices.choices.back().voiceName.text, "voMMno.wav");
  EXPECT_STREQ(host->choices.choices.front().voiceName.text, "voMM001.wav");  // 10 for MM is 1
  EXPECT_EQ(std::count(host->messages.begin(), host->messages.end(), 8009), 2);

  // The pick: 8000, then event 47; the value is there at once, its voice plays with 750 ms after it.
  const UiRect no = host->choices.choices.back().area;
  host->choices.OnMouseDown(int16_t(no.left + 1), int16_t(no.top + 1));
  host->choices.OnMouseUp(int16_t(no.left + 1), int16_t(no.top + 1));
  ASSERT_TRUE(host->choiceMade);
  ASSERT_EQ(host->pickedBy, script);
  const int32_t picked_at = int32_t(clock_game_ms);
  script_send(host->pickedBy, 47, 0, 0, 0, 0, 0);
  std::vector<std::string> answered = Printed();
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_EQ(answered[0], "2");
  EXPECT_EQ(script->wake_time, picked_at + 400 + kChoiceVoicePauseMs);

  // A line waiting its reading time is cut short by a clear: the script runs on at its next frame.
  std::vector<std::string> cleared = RunUntilPrinted(100);
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_FALSE(host->choiceMade);
  EXPECT_TRUE(host->choices.choices.empty());
  EXPECT_EQ(script->state, kStateSleeping);
  EXPECT_GT(script->wake_time, int32_t(clock_game_ms) + 1000);
  Frames(level, 3);
  EXPECT_TRUE(Printed().empty());
  ASSERT_EQ(host->subtitles.Clear(), script);
  host->subtitles.ClearText();
  Frames(level, 2);
  const std::vector<std::string> rest = Printed();
  ASSERT_EQ(rest.size(), 12u) << ::testing::PrintToString(rest);
  EXPECT_FALSE(host->skipAllowed);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"StopVoice", "SpeakLine 3 hint_voice.wav 2", "ShowLine 4",
                                                   "SetSetupName quick setup"}));
  // Line number, the chase camera over the rover, its sector, the voice letter, the part, the flags, the grade,
  // the held and walk-stopped player, the interaction value, the crystals.
  EXPECT_EQ(rest[1], "4");
  float x = 0, y = 0, z = 0;
  ASSERT_EQ(std::sscanf(rest[2].c_str(), "(%f, %f, %f)", &x, &y, &z), 3) << rest[2];
  EXPECT_NEAR(x, 4.0f, 3.0f);
  EXPECT_NEAR(y, 4.0f, 6.0f);
  EXPECT_EQ(std::vector<std::string>(rest.begin() + 3, rest.end()),
            (std::vector<std::string>{"0", std::to_string('M'), "1", "11", "5", "69206016", "0", "3.5", "done"}));
  EXPECT_EQ(player->class_flags & (PLAYER_CLASS_NO_WALK | 0x200000u), 0u);
  EXPECT_FALSE(attr_is_enabled(player, 40));
  EXPECT_TRUE(FindPartType("locked_test")->unlocked);
  EXPECT_FALSE(FindPartType("hull_test")->unlocked);
  EXPECT_TRUE(gMissionList.Find("bonus_b")->listed);
  EXPECT_FALSE(gMissionList.Find("campaign_a")->listed);
  // Bonus missions won, won, not won: kinds 34 and 35 held, 36 emptied.
  EXPECT_EQ(attr_get(player, 34), 1.0f);
  EXPECT_EQ(attr_get(player, 35), 1.0f);
  EXPECT_TRUE(attr_is_enabled(player, 35));
  EXPECT_EQ(attr_get(player, 36), 0.0f);
  EXPECT_FALSE(attr_is_enabled(player, 36));
  EXPECT_EQ(std::count(host->messages.begin(), host->messages.end(), 8011), 4);
  // Not won, won, not won: kind 34 held, 35 emptied.
  gMissionList.Find("bonus_b")->level = 0;
  gMissionList.Find("bonus_c")->level = 2;
  gMissionList.Find("bonus_d")->level = 0;
  const ScriptSymbol* grant = scc_symtab_lookup(script_globals(), "bonus_items_grant");
  ASSERT_NE(grant, nullptr);
  script_native_at(script_value_as_int(grant->value))(script);
  EXPECT_EQ(attr_get(player, 34), 1.0f);
  EXPECT_EQ(attr_get(player, 35), 0.0f);
  EXPECT_FALSE(attr_is_enabled(player, 35));
  EXPECT_TRUE(host->button.blinking);
  EXPECT_TRUE(host->finished);

  // The movie comes over the level, and the level's scene comes back after it.
  SceneManagerTick();
  EXPECT_NE(dynamic_cast<FlicMovieScene*>(SceneCurrent()), nullptr);
  int32_t result = 0;
  MovieEscapeHook(nullptr, WM_KEYDOWN, VK_ESCAPE, 0, &result);
  SceneManagerTick();
  EXPECT_EQ(SceneCurrent(), below);
  level.Leave();
}

TEST(VoiceNames, TheVoiceSetsNameTheirLines) {
  DesignStats mm, fe, b, none;
  mm.voice[0] = mm.voice[1] = 'M';
  fe.voice[0] = 'F';
  fe.voice[1] = 'E';
  b.voice[0] = 'B';
  b.voice[1] = 'A';
  struct Case {
    const char* name;
    const char* base;
    int32_t number;
    const DesignStats* stats;
    std::string voice;
  } cases[] = {
      {"MM, no base, 511 becomes 15", "", 511, &mm, "voMM015.wav"},
      {"FE, no base, 500 becomes 7", "", 500, &fe, "voFE007.wav"},
      {"MM, 20 becomes 222", "", 20, &mm, "voMM222.wav"},
      {"MM keeps a number not in the table", "", 42, &mm, "voMM042.wav"},
      {"B: 600 becomes 30, the second letter fourth", "", 600, &b, "voBAb30.wav"},
      {"B: below 500 the number stays, the base is not used", "greeting.wav", 7, &b, "voBAb07.wav"},
      {"a base name keeps its text, letters 3 and 4 replaced", "g1__hello.wav", 3, &mm, "g1MMhello.wav"},
      {"a three-letter base is not written past its end", "abc", 3, &mm, "abc"},
      {"a base of four is replaced", "abcd", 3, &mm, "abMM"},
      {"no voice letter: the base as it is", "g1__hello.wav", 3, &none, "g1__hello.wav"},
      {"no statistics: the base as it is", "g1__hello.wav", 3, nullptr, "g1__hello.wav"},
      {"a long base is cut to 15", "abcdefghijklmnopqrstuvwxyz", 0, &mm, "abMMefghijklmno"},
      {"a huge number is cut to 15", "", 2147483647, &mm, "voMM2147483647."},
      {"a negative number", "", -5, &mm, "voMM-05.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildVoiceFileName(c.base, c.number, c.stats), c.voice);
  }
}

}  // namespace
