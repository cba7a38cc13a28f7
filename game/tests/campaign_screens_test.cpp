// The mission result screen over the demo campaign and a fixture mission
// file, pushed as the level end would push it; message boxes are answered by
// a scripted frame and sounds recorded.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data_folder_fixture.h"
#include "game/campaign_flow.h"
#include "game/front_screen_slots.h"
#include "game/mission_map_screen.h"
#include "game/mission_results_screen.h"
#include "gui/animated_text.h"
#include "gui/hint_popup.h"
#include "gui/display_manager.h"
#include "gui/image_widgets.h"
#include "gui/message_box.h"
#include "gui/scene.h"
#include "gui/text_label.h"
#include "media/recording_sound_manager.h"

namespace {

// Stands in for the mission map: answers the map's kind.
struct MapStandIn : Scene {
  // The gate win's film takes the scene on top of the stack away only when it answers this kind;
  // the same win over a GameStandIn leaves the stack as it was.
  int32_t Kind() const override { return kSceneKindMissionMap; }
};

// Doubles as the game started by a retry and, in the film tests, as a stacked scene that is not
// the map: it leaves Kind() at the base's answer.
struct GameStandIn : Scene {
  MissionRecord* mission;
  explicit GameStandIn(MissionRecord* m) : mission(m) {}
};

// Runs the result screen on its own: Played sets up a mission record, Show enters the screen over
// it, Leave sends the message that ends it. The tests read what they need from `screen` before
// Leave, and afterwards look at the mission, the stack and the recorded calls instead.
class ResultsTest : public FrontScreenTest<DataFolderTest> {
 protected:
  // Static because MakeGame has to fit a plain function pointer and so has no fixture object to
  // reach. It outlives a test, hence the clear in SetUp.
  static inline std::vector<MissionRecord*> started;
  MissionResultsScreen* screen = nullptr;
  Scene* (*saved_game_slot)(MissionRecord*) = nullptr;

  static Scene* MakeGame(MissionRecord* m) {
    started.push_back(m);
    return new GameStandIn(m);
  }

  void SetUp() override {
    FrontScreenTest::SetUp();
    started.clear();
    FrontInstallScreenSlots();
    saved_game_slot = CreateGameScreenSlot;
    CreateGameScreenSlot = MakeGame;
    LoadCampaign();
    ASSERT_TRUE(CreateProfile("Ada"));
  }
  // The slot is a global, so it is put back or the next test would start with MakeGame in it.
  void TearDown() override {
    CreateGameScreenSlot = saved_game_slot;
    FrontScreenTest::TearDown();
  }
  // The mission of that name with every objective of its current difficulty met or not.
  static MissionRecord* Played(const char* name, uint8_t level, bool met) {
    // The record is the one in the global list, not a copy, so a level set here is also what the
    // screen, the profile and later lookups see.
    MissionRecord* m = gMissionList.Find(name);
    EXPECT_NE(m, nullptr);
    m->level = level;
    // The level is set first because the difficulty follows from it. Objectives of other
    // difficulties are cleared even when `met` is true, so a win rests on the current ones alone.
    for (MissionObjective& o : m->objectives) o.met = met && o.level == m->Difficulty();
    return m;
  }
  // Pushed in place of the level end, entered.
  void Show(MissionRecord* m) {
    screen = new MissionResultsScreen(m, 0.5f, 0.75f, 83);
    // The switch takes effect in a frame, not in this call, so one frame has to run before the
    // screen is current.
    SceneGoTo(screen);
    Frames(1);
    ASSERT_EQ(SceneCurrent(), static_cast<Scene*>(screen));
  }
  void Leave() {
    WidgetMessage m = {kScreenEndMessage, 0, nullptr, nullptr};
    m.Send(screen);
    Frames(1);
  }
  // The texts of the labels at a rectangle's top-left, among the screen's children.
  std::vector<std::string> LabelsAt(int16_t left, int16_t top) const {
    // Looks at direct children only and wants the exact corner, so a label moved by one pixel
    // gives an empty list. A label with a null text counts as "".
    std::vector<std::string> out;
    for (Widget* w : screen->children.children)
      if (auto* l = dynamic_cast<TextLabel*>(w); l && l->rect.left == left && l->rect.top == top)
        out.push_back(l->text.text ? l->text.text : "");
    return out;
  }
  std::string Heading() const {
    // A missing container, an empty one, a first child that is no label and a null text all give
    // "", so a comparison fails without a crash.
    if (!screen->headingContainer || screen->headingContainer->children.empty()) return "";
    auto* l = dynamic_cast<TextLabel*>(screen->headingContainer->children.front());
    return l && l->text.text ? l->text.text : "";
  }
  std::string LevelText() const {
    std::vector<std::string> t = LabelsAt(225, 110);
    return t.empty() ? "" : t.front();
  }
  // A remark starts from its beginning, even when it still plays.
  bool Remarked(const std::string& name) const {
    // A plain Play of the same sound does not count, as it may not begin the remark again.
    for (const SoundCall& c : sound->calls)
      if (c.call == "PlayFromStart" && c.name == name) return true;
    return false;
  }
};

TEST_F(ResultsTest, RowsStackPerColumnAndALevelWithoutObjectivesIsWon) {
  // Four objectives belong to level 0 and one to level 1, so at level 0 the screen should show
  // four rows. The second mission has nothing to meet at level 1.
  WriteFile("rows.msn",
            "mission rows\ntitle Rows\n"
            "objective 0 40 first\nobjective 0 40 second\nobjective_right 0 16 right\nobjective 0 5 third\n"
            "objective 1 40 not played\nend\n"
            "mission empty\ntitle Empty\nobjective 0 40 only at level 0\nend\n");
  MissionListReadFile((scratch + "/rows.msn").c_str());
  MissionRecord* rows = Played("rows", 0, false);
  Show(rows);
  std::vector<std::pair<int16_t, int16_t>> marks, texts;
  // A row's mark and text are each wrapped in a DelayedAction, so the position is read from the
  // wrapped child, whose type tells the two apart.
  for (Widget* w : screen->children.children) {
    auto* delayed = dynamic_cast<DelayedAction*>(w);
    if (!delayed) continue;
    Widget* inner = delayed->child;
    if (dynamic_cast<TextList*>(inner)) marks.push_back({inner->rect.left, inner->rect.top});
    if (dynamic_cast<TimedRevealText*>(inner)) texts.push_back({inner->rect.left, inner->rect.top});
  }
  // The columns count their rows separately, 30 pixels a row from 210: "right" comes third in the
  // file but is first in its column, at 210, while "third" is the left column's third, at 210 + 2
  // * 30 = 270. A text sits 25 right of and 4 below its mark.
  const std::vector<std::pair<int16_t, int16_t>> want_marks = {{30, 210}, {30, 240}, {240, 210}, {30, 270}};
  const std::vector<std::pair<int16_t, int16_t>> want_texts = {{55, 214}, {55, 244}, {265, 214}, {55, 274}};
  EXPECT_EQ(marks, want_marks);
  EXPECT_EQ(texts, want_texts);
  EXPECT_FALSE(screen->won);
  EXPECT_EQ(Heading(), "Mission failed");
  // Starts again with no scenes, so that the second mission's screen does not follow on from the
  // first's.
  SceneManagerShutdown();
  SceneManagerStart();

  // Passed as not met, yet won: no objective is left unmet at level 1. With no objectives there
  // are no rows, hence no DelayedAction at all.
  MissionRecord* empty = Played("empty", 1, false);
  Show(empty);
  EXPECT_TRUE(screen->won);
  EXPECT_EQ(Heading(), "Mission accomplished");
  for (Widget* w : screen->children.children) EXPECT_EQ(dynamic_cast<DelayedAction*>(w), nullptr);
}

TEST_F(ResultsTest, ReplayingAWonLevelThreeMissionKeepsItsLevelAndSaysNothing) {
  MissionRecord* m = Played("level2", 3, true);
  Show(m);
  EXPECT_TRUE(screen->won);
  EXPECT_EQ(screen->resultIndex, 3);
  EXPECT_NE(screen->resultPicture, nullptr);
  EXPECT_EQ(LevelText(), "Every level won");
  EXPECT_EQ(screen->remark.length, 0u);
  // A win at level 3 has no higher level to give: the new level equals the old one and no remark
  // is chosen.
  EXPECT_EQ(screen->newLevel, 3);
  Leave();
  EXPECT_EQ(m->level, 3);
}

TEST_F(ResultsTest, ALossAtLevelOneAsksToRetryAndOkStartsTheSameMission) {
  MissionRecord* m = Played("level1", 1, false);
  Show(m);
  EXPECT_FALSE(screen->won);
  EXPECT_EQ(Heading(), "Mission failed");
  EXPECT_EQ(screen->failureHeading, screen->headingContainer->children.front());
  EXPECT_EQ(LevelText(), "Level one reached");
  EXPECT_EQ(screen->resultIndex, 1);
  EXPECT_NE(screen->resultPicture, nullptr);
  Leave();
  // Leaving a lost mission asks one question; the scripted answer accepts it, and the game slot
  // then gets the very same record, with its level unchanged.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "retry");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], m);
  EXPECT_NE(dynamic_cast<GameStandIn*>(SceneCurrent()), nullptr);
  EXPECT_EQ(m->level, 1);
  for (const MissionObjective& o : m->objectives) EXPECT_EQ(o.met, 0);
}

TEST_F(ResultsTest, AWinRaisesTheLevelOnLeavingAndTheSavedProfileHoldsIt) {
  MissionRecord* m = Played("level1", 0, true);
  Show(m);
  EXPECT_TRUE(screen->won);
  EXPECT_EQ(m->level, 0);  // the screen shows the mission as it was
  EXPECT_EQ(screen->newLevel, 1);
  EXPECT_EQ(LevelText(), "Level one reached");
  EXPECT_TRUE(Remarked("remark_level.wav"));
  EXPECT_EQ(LabelsAt(425, 110).size(), 1u);  // the reward's name; its right edge moved in
  Leave();
  EXPECT_EQ(m->level, 1);
  // Spoils the level in memory, so that the 1 found after the load can only have come from the
  // saved profile.
  m->level = 0;
  ASSERT_TRUE(LoadProfile("Ada"));
  EXPECT_EQ(gMissionList.Find("level1")->level, 1);
}

TEST_F(ResultsTest, TheFirstGateWinPlaysItsFilmAndRestartsTheFlowBelowTheMap) {
  ProgressFlags = kMilestoneCampaignOpened;
  auto* flow = new CampaignFlowScene(nullptr);
  // Any step but 0 would do to show the restart: the flow must come back to 0, where its opening
  // film is next.
  flow->step = 2;
  ScenePush(flow);
  ScenePush(new MapStandIn());
  MissionRecord* m = Played("gate_pass", 0, true);
  Show(m);
  EXPECT_EQ(screen->resultIndex, 5);
  EXPECT_STREQ(screen->milestoneFilm.text, "milestone4.flc");
  Leave();
  // The film is current; the map is gone and the flow waits at its opening film.
  EXPECT_NE(dynamic_cast<MovieScene*>(SceneCurrent()), nullptr);
  // The stack held the flow and the map, and Show replaced the current scene without adding to it.
  // One entry left therefore means that only the map was taken off.
  ASSERT_EQ(SceneStackCount(), 1);
  EXPECT_EQ(ScenePeek(0), static_cast<Scene*>(flow));
  EXPECT_EQ(flow->step, 0);
  EXPECT_TRUE(asked.empty());
  // The film ends; the flow comes back and starts again at its opening film.
  for (int i = 0; i < 400 && !dynamic_cast<CampaignOpeningFilm*>(SceneCurrent()); ++i) Frames(1);
  EXPECT_NE(dynamic_cast<CampaignOpeningFilm*>(SceneCurrent()), nullptr);
  EXPECT_EQ(ScenePeek(0), static_cast<Scene*>(flow));
}

// Every remark and film a win of the demo campaign chooses, and every line of
// the screen's hint popup, is in the data (a missing one would play nothing).
TEST_F(ResultsTest, TheRemarksFilmsAndHintLinesItChoosesAreInTheData) {
  const struct {
    const char* what;
    const char* mission;
    uint8_t level;
    uint8_t others;  // the level of the other campaign missions
    uint32_t flags;
    const char* remark;
    const char* film;  // null for none
  } cases[] = {
      {"a first win", "level1", 0, 0, 0, "remark_level.wav", nullptr},
      {"the last campaign mission won once", "level1", 0, 1, 0, "remark_milestone1.wav", "milestone1.flc"},
      {"a mission finished", "level1", 2, 1, kMilestoneCampaignOpened, "remark_complete.wav", nullptr},
      {"the last campaign mission finished", "level1", 2, 3, kMilestoneCampaignOpened, "remark_milestone2.wav",
       "milestone2.flc"},
      {"the bonus mission's first win", "crystal_run", 0, 1, kMilestoneCampaignOpened, "remark_milestone3.wav",
       nullptr},
      {"the bonus mission again", "crystal_run", 3, 1, kMilestoneCampaignOpened | kMilestoneBonusDone,
       "remark_bonus.wav", nullptr},
      {"the gate's first win", "gate_pass", 0, 1, kMilestoneCampaignOpened | kMilestoneBonusDone,
       "remark_milestone4.wav", "milestone4.flc"},
  };
  const std::filesystem::path data(WS_DATA_DIR);
  for (const auto& c : cases) {
    // Runs before Played, which then gives the played mission its own level. For "the last
    // campaign mission finished" all three are set to 3 and level1 goes back to 2; its win brings
    // it to 3 again, so every campaign mission is finished and milestone 2 is due.
    for (const char* other : {"level1", "level2", "level3"}) gMissionList.Find(other)->level = c.others;
    ProgressFlags = c.flags;
    Show(Played(c.mission, c.level, true));
    EXPECT_STREQ(screen->remark.text, c.remark) << c.what;
    // The recorded calls are not cleared between cases. This still proves the remark because no
    // two cases name the same one; a case that repeats a remark needs a clear first.
    EXPECT_TRUE(Remarked(c.remark)) << c.what;
    EXPECT_TRUE(std::filesystem::exists(data / "sounds" / c.remark)) << c.what;
    // EXPECT_STREQ takes two null pointers as equal, so a case without a film demands a null text,
    // not an empty one.
    EXPECT_STREQ(screen->milestoneFilm.text, c.film) << c.what;
    if (c.film) EXPECT_TRUE(std::filesystem::exists(data / "movies" / c.film)) << c.what;
    SceneManagerShutdown();
    SceneManagerStart();
  }

  // Drops the result screens' sounds, so that the Play names below are the popup's alone.
  sound->calls.clear();
  HintPopup popup(UiRect{0, 0, 64, 64}, nullptr, kHintMissionResult);
  for (int32_t event : {0, 0, 150, 31008, 31010, 31013, 31014, 31015}) popup.Speak(event, 0);
  popup.Speak(0, 1);  // the reminder
  const std::vector<std::string> lines = sound->Names("Play");
  // Eight events and the reminder give nine different lines, so event 0 must have another line the
  // second time, and the reminder one of its own.
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 9u);
  for (const std::string& line : lines) EXPECT_TRUE(std::filesystem::exists(data / "sounds" / line)) << line;
}

TEST_F(ResultsTest, AFilmOverAnotherStackPopsNothing) {
  ProgressFlags = kMilestoneCampaignOpened;
  auto* flow = new CampaignFlowScene(nullptr);
  flow->step = 2;
  auto* other = new GameStandIn(nullptr);
  ScenePush(flow);
  ScenePush(other);  // not the map
  // The same win as in the gate test above, with only the top of the stack changed: the film still
  // plays, but nothing is popped and the flow keeps its step.
  Show(Played("gate_pass", 0, true));
  Leave();
  EXPECT_NE(dynamic_cast<MovieScene*>(SceneCurrent()), nullptr);
  ASSERT_EQ(SceneStackCount(), 2);
  EXPECT_EQ(ScenePeek(0), static_cast<Scene*>(other));
  EXPECT_EQ(ScenePeek(1), static_cast<Scene*>(flow));
  EXPECT_EQ(flow->step, 2);
}

// A stand-in map that leaves (as 3001 does) on its first update.
struct LeavingMap : MapStandIn {
  // Needs no message or input, so a flow that reaches this map moves on to its closing film by
  // itself within a few frames.
  void Update() override { SceneRequestSwitch(); }
};

struct WorkshopStandIn : Scene {};

class FlowTest : public ResultsTest {
 protected:
  static inline int maps_made = 0;
  Scene* (*saved_map_slot)(Surface*) = nullptr;
  static Scene* MakeMap(Surface*) {
    ++maps_made;
    return new LeavingMap();
  }
  void SetUp() override {
    // The base installs the real slots, so it must run first: saved_map_slot then holds the demo's
    // own map, which one test puts back to use.
    ResultsTest::SetUp();
    maps_made = 0;
    saved_map_slot = CreateMissionMapSlot;
    CreateMissionMapSlot = MakeMap;
  }
  void TearDown() override {
    CreateMissionMapSlot = saved_map_slot;
    ResultsTest::TearDown();
  }
  // Calls on the cue sounds since `from`, "call name[ a b]".
  std::vector<std::string> CueCalls(size_t from) const {
    std::vector<std::string> out;
    for (size_t i = from; i < sound->calls.size(); ++i) {
      const SoundCall& c = sound->calls[i];
      // IsPlaying is only a question, and how often it is asked depends on the frames run, so it
      // is left out along with sounds that are no cues.
      if (c.name.rfind("cue_s", 0) != 0 || c.call == "IsPlaying") continue;
      // Characters 4 and 5 of the name are the short form: "cue_s3..." becomes "s3". The fade's
      // numbers are cut to three characters, not rounded: 0.1 prints as "0.100000" and becomes
      // "0.1".
      std::string line = c.call + " " + c.name.substr(4, 2);
      if (c.call == "FadeSound") line += " " + std::to_string(c.a).substr(0, 3) + " " + std::to_string(c.b).substr(0, 3);
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(FlowTest, NavigationPlaysTheOpeningFilmWithItsCuesThenTheMapThenTheClosingFilm) {
  auto* workshop = new WorkshopStandIn();
  SceneGoTo(workshop);
  Frames(1);
  Scene* flow = FrontNavigationScene(102, nullptr);
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->Kind(), kSceneKindCampaignFlow);
  // Puts the workshop on the stack to come back to; the flow later joins it there while its film
  // or map is current.
  SceneGoToAndReturn(flow);
  Frames(2);  // the flow enters and hands over to its film
  auto* film = dynamic_cast<CampaignOpeningFilm*>(SceneCurrent());
  ASSERT_NE(film, nullptr);
  ASSERT_TRUE(film->playing);
  EXPECT_EQ(ScenePeek(0), flow);
  EXPECT_EQ(CueCalls(0), (std::vector<std::string>{"Load s1", "Load s2", "Load s3", "Load s4", "Load s5",
                                                     "Load s6", "Play s1"}));
  // Frames up to 20 decoded in one update: the cues of 0..17 fire together, in order.
  size_t mark = sound->calls.size();
  // 1340 ticks for 20 frames is about 67 a frame, so the 140 added later are about two frames
  // more, enough to reach the last cue.
  ticks += 1340;
  Frames(1);
  EXPECT_EQ(film->framesDecoded, 20u);
  EXPECT_EQ(CueCalls(mark),
            (std::vector<std::string>{"PlayLooping s2", "FadeSound s2 0.1 0.0", "FadeSound s2 1.0 0.1",
                                      "FadeSound s2 0.0 0.1", "Play s3", "PlayLooping s4", "FadeSound s4 0.1 0.0",
                                      "FadeSound s4 1.0 0.1", "FadeSound s4 0.0 0.1", "Play s5"}));
  mark = sound->calls.size();
  ticks += 140;
  Frames(1);
  EXPECT_EQ(CueCalls(mark), (std::vector<std::string>{"Play s6"}));
  // The film runs out; its Leave fades all but the last cue's sound.
  mark = sound->calls.size();
  // The count only bounds the wait, so a film that never ends fails the checks below and does not
  // hang the test.
  for (int i = 0; i < 300 && SceneCurrent()->Kind() != kSceneKindMissionMap; ++i) Frames(1);
  EXPECT_EQ(CueCalls(mark), (std::vector<std::string>{"FadeSound s1 0.0 0.1", "FadeSound s2 0.0 0.1",
                                                        "FadeSound s3 0.0 0.1", "FadeSound s4 0.0 0.1",
                                                        "FadeSound s5 0.0 0.1"}));
  ASSERT_EQ(maps_made, 1);
  EXPECT_EQ(SceneCurrent()->Kind(), kSceneKindMissionMap);
  EXPECT_EQ(ScenePeek(0), flow);
  // The map leaves: the closing film, then the workshop.
  Frames(2);
  ASSERT_NE(dynamic_cast<CampaignClosingFilm*>(SceneCurrent()), nullptr);
  // The flow was on top here while the map ran; now the workshop is, so the flow has left the
  // stack and the closing film returns straight to the workshop.
  EXPECT_EQ(ScenePeek(0), static_cast<Scene*>(workshop));
  for (int i = 0; i < 1000 && SceneCurrent() != workshop; ++i) Frames(1);
  EXPECT_EQ(SceneCurrent(), static_cast<Scene*>(workshop));
  EXPECT_EQ(SceneStackCount(), 0);
}

TEST_F(FlowTest, TheMapsLeaveMessagePlaysTheClosingFilmAndTheWorkshopReturns) {
  CreateMissionMapSlot = saved_map_slot;  // the demo's own map
  auto* workshop = new WorkshopStandIn();
  SceneGoTo(workshop);
  Frames(1);
  auto* flow = new CampaignFlowScene(nullptr);
  // Step 1 skips the opening film and goes straight to the map.
  flow->step = 1;
  SceneGoToAndReturn(flow);
  Frames(2);
  auto* map = dynamic_cast<MissionMapScreen*>(SceneCurrent());
  ASSERT_NE(map, nullptr);
  WidgetMessage leave{3001, 0, nullptr, nullptr};
  leave.Send(map);
  Frames(2);
  ASSERT_NE(dynamic_cast<CampaignClosingFilm*>(SceneCurrent()), nullptr);
  for (int i = 0; i < 1000 && SceneCurrent() != workshop; ++i) Frames(1);
  EXPECT_EQ(SceneCurrent(), static_cast<Scene*>(workshop));
  EXPECT_EQ(SceneStackCount(), 0);
}

TEST_F(FlowTest, TheClosingCuesRunInReverseAndRestartBringsBackTheOpeningFilm) {
  // Never shown as a scene: the cues are driven by hand with frame numbers. That is why the
  // expected list has no Load lines, unlike the opening film's.
  CampaignClosingFilm closing(nullptr);
  closing.RunCues(0);
  // Asking for the same frame again must not repeat its cue: "Play s7" is expected once.
  closing.RunCues(0);
  closing.RunCues(29);
  EXPECT_EQ(CueCalls(0), (std::vector<std::string>{
                             "Play s7", "Play s5", "PlayLooping s4", "FadeSound s4 0.1 0.0", "FadeSound s4 1.0 0.1",
                             "FadeSound s4 0.0 0.1", "Play s3", "PlayLooping s2", "FadeSound s2 0.1 0.0",
                             "FadeSound s2 1.0 0.1", "FadeSound s2 0.0 0.1", "Play s1"}));
  EXPECT_EQ(closing.cueState, 1);

  auto* flow = new CampaignFlowScene(nullptr);
  flow->step = 1;
  SceneGoTo(flow);
  Frames(2);
  ASSERT_EQ(SceneCurrent()->Kind(), kSceneKindMissionMap);
  flow->Restart();
  Frames(2);
  EXPECT_NE(dynamic_cast<CampaignOpeningFilm*>(SceneCurrent()), nullptr);
  // The step names what comes next, not what is showing: with the opening film current it is
  // already 1, the map.
  EXPECT_EQ(flow->step, 1);
}

}  // namespace
