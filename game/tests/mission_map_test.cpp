// The mission map over a fixture definition and mission list, headless: the
// markers and their images, the '#' digit, the briefing and its closing file,
// the start's refusals, the stacked scenes of a start with a lead-in, and a map
// without missions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/briefing_sequence.h"
#include "game/mission_labels.h"
#include "game/mission_map_screen.h"
#include "game/missions.h"
#include "gui/buttons.h"
#include "gui/display_manager.h"
#include "gui/effect_widgets.h"
#include "gui/message_box.h"
#include "gui/scene.h"
#include "media/recording_sound_manager.h"
#include "part_fixture.h"

namespace {

// A scene standing for a mission's game screen.
struct GameScreenSpy : Scene {
  // The record stays owned by gMissionList; the spy keeps the pointer so a test can tell the
  // chosen mission's screen from the lead-in's.
  MissionRecord* mission;
  explicit GameScreenSpy(MissionRecord* m) : mission(m) {}
};

// The map over spies for the design check and the game screens it makes.
class MapTest : public FrontScreenTest<PartTest> {
 protected:
  // These two are static because the slots are plain function pointers and cannot carry a fixture.
  // They outlive a test, so SetUp resets both.
  static inline bool designComplete = true;
  static inline std::vector<MissionRecord*> created;
  // Once passed to SceneGoTo the map belongs to the scene manager, whose shutdown frees it. The
  // tests never delete it.
  MissionMapScreen* map = nullptr;
  // The slots are process-wide, so their earlier values are kept here and put back in TearDown.
  // The design test also uses savedCheck to run the game's own check.
  bool (*savedCheck)() = nullptr;
  Scene* (*savedCreate)(MissionRecord*) = nullptr;

  static bool DesignCheck() { return designComplete; }
  static Scene* CreateGame(MissionRecord* m) {
    created.push_back(m);
    return new GameScreenSpy(m);
  }

  void SetUp() override {
    FrontScreenTest::SetUp();
    created.clear();
    designComplete = true;
    savedCheck = DesignIsCompleteSlot;
    savedCreate = CreateGameScreenSlot;
    DesignIsCompleteSlot = DesignCheck;
    CreateGameScreenSlot = CreateGame;
    // The model is written before the part text, since both parts name box.mdl.
    WriteFile("box.mdl", ModelText({{-1, true, 0, 0, 0, 0}}, true));
    LoadText("part light\ntitle Light Can\nmodel box.mdl\nend\npart heavy\ntitle Heavy Drum\nmodel box.mdl\nend\n");
    // The two button ids are the messages the tests send by hand: 3000 starts the mission and 3002
    // opens its briefing.
    WriteFile("mission_map.scr",
              "position 0 0 640 400\n"
              "typed_text DU 10 404 320 424 ui 31 N\n"
              "mission_text BU 10 424 320 476 ui 31 B\n"
              "reward_name D 330 404 630 424 ui 31\n"
              "briefing_button 540 440 630 470 3002 \"\" \"\" \"\" \"\" \"\" \"\"\n"
              "button 440 440 530 470 3000 \"\" \"\" \"\" \"\"\n");
    WriteFile("yard.brf", "yard.wav\n0 yard.bmp\n");
    // No mission in the fixture list names this file. A briefing that plays closing.wav can
    // therefore only come from the map's own choice for a finished mission.
    WriteFile("closing.brf", "closing.wav\n");
  }
  void TearDown() override {
    SceneManagerShutdown();  // the map's markers point into the mission list
    DesignIsCompleteSlot = savedCheck;
    CreateGameScreenSlot = savedCreate;
    MissionListFree();
    FrontScreenTest::TearDown();
  }

  // The fixture list: campaign missions at levels 0..3, a bonus mission won
  // and not, a gate, a final, a training and an unlisted bonus mission; with
  // a lead-in when asked.
  static void LoadMissions(bool lead_in) {
    std::string text =
        "mission c0\ntitle #3\nposition 100 100\nbriefing 0 yard.brf\nreward 0 light\nreward 2 heavy\nend\n"
        "mission c1\ntitle One\nposition 150 100\nend\n"
        "mission c2\ntitle Two\nposition 200 100\nend\n"
        "mission c3\ntitle Three\nposition 250 100\nreward 0 light\nreward 2 heavy\nend\n"
        "mission b0\nbonus\nposition 100 200\nend\n"
        "mission b1\nbonus\nposition 150 200\nend\n"
        "mission g1\ngate\nposition 200 200\nend\n"
        "mission f0\nfinal\nposition 250 200\nend\n"
        "mission t0\ntraining\nposition 300 200\nend\n"
        "mission hidden\nbonus\nposition 350 200\nend\n";
    // The lead-in has no position and is not listed below, so it gets no marker. Its presence
    // changes only what a start does.
    if (lead_in) text += "mission lead\nlead_in\nend\n";
    std::ofstream(scratch + "/fixture.msn") << text;
    MissionListReadFile("fixture.msn");
    // c0 and b0 are left out and stay at level 0. The digit's character code minus '0' gives the
    // level, so "3" becomes 3.
    const char* levels[][2] = {{"c1", "1"}, {"c2", "2"}, {"c3", "3"}, {"b1", "1"}, {"g1", "2"}};
    for (const auto& [name, level] : levels) gMissionList.Find(name)->level = uint8_t(level[0] - '0');
    // Only campaign missions are listed on reading, so the others are listed by hand. "hidden" is
    // left out to prove that an unlisted mission gets no marker.
    for (const char* name : {"b0", "b1", "g1", "f0", "t0"}) gMissionList.Find(name)->listed = 1;
    CurrentMission = gMissionList.Find("c0");
  }
  // SceneGoTo alone does not finish the change; the tests tick once before they use the map. A
  // failed ASSERT here leaves only this helper, not the calling test.
  void EnterMap() {
    map = new MissionMapScreen();
    SceneGoTo(map);
    SceneManagerTick();
    ASSERT_EQ(SceneCurrent(), static_cast<Scene*>(map));
  }
  // The cast relies on the group holding nothing but markers. A mission without a marker gives
  // null, which the tests use to check for absence.
  MissionMarker* Marker(const char* name) {
    for (Widget* w : map->markerGroup->children) {
      auto* m = static_cast<MissionMarker*>(w);
      if (m->mission->name.text == std::string(name)) return m;
    }
    return nullptr;
  }
  // The message goes straight to the map, without a button press. The parameter may be a number
  // or, for 3004, the address of a mission record.
  bool Send(int32_t id, intptr_t param = 0) {
    WidgetMessage m{id, param, nullptr, nullptr};
    return m.Send(map);
  }
  // Looks only at the map's direct children and returns the first of the asked type, or null.
  // Widgets inside the marker group are not searched.
  template <typename W>
  W* Find() {
    for (Widget* w : map->children.children)
      if (auto* found = dynamic_cast<W*>(w)) return found;
    return nullptr;
  }
};

// Spies on the messages the map sends to itself (it is the root).
struct MapSpy : MissionMapScreen {
  std::vector<std::pair<int32_t, intptr_t>> seen;
  bool HandleMessage(WidgetMessage* m) override {
    // Recording comes before the base class acts, so a message sent while handling another is
    // listed after its cause.
    seen.emplace_back(m->id, m->param);
    return MissionMapScreen::HandleMessage(m);
  }
  int Count(int32_t id, intptr_t param) const {
    int n = 0;
    // The comparison adds 1 only when both id and parameter match; the same id with another
    // parameter does not count.
    for (const auto& [i, p] : seen) n += i == id && p == param;
    return n;
  }
};

TEST_F(MapTest, MarkersStandForTheListedMissionsWithTheImageOfTheirStateAndLevel) {
  LoadMissions(false);
  EnterMap();
  // State and level both matter: b0 at level 0 is pending while b1 at level 1 shows the bonus
  // image. g1 is at level 2 but still shows the gate image.
  const struct {
    const char* mission;
    const char* image;
  } cases[] = {{"c0", "marker_level0.bmp"},  {"c1", "marker_level1.bmp"}, {"c2", "marker_level2.bmp"},
               {"c3", "marker_level3.bmp"},  {"b0", "marker_pending.bmp"}, {"b1", "marker_bonus.bmp"},
               {"g1", "marker_gate.bmp"},    {"f0", "marker_final.bmp"}};
  EXPECT_EQ(map->markerGroup->children.size(), std::size(cases) + 1);  // and the training mission's
  for (const auto& c : cases) {
    MissionMarker* m = Marker(c.mission);
    ASSERT_NE(m, nullptr) << c.mission;
    EXPECT_STREQ(m->normalImageName.text, c.image) << c.mission;
    EXPECT_STREQ(m->pressedImageName.text, c.image) << c.mission;
    // The marker is a 40 pixel square centred on the map position: c0 at 100, 100 covers 80 to 120
    // both ways.
    EXPECT_EQ(m->rect, (UiRect{int16_t(m->mission->mapX - 20), int16_t(m->mission->mapY - 20),
                               int16_t(m->mission->mapX + 20), int16_t(m->mission->mapY + 20)}));
  }
  EXPECT_EQ(Marker("hidden"), nullptr);
  // A training mission has a marker but no image name, so it is checked apart from the table.
  EXPECT_EQ(Marker("t0")->normalImageName.length, 0);
  EXPECT_EQ(map->markerGroup->selected, Marker("c0"));
  ASSERT_NE(map->ring, nullptr);
  EXPECT_EQ(map->ring->centre.x, 100);
  EXPECT_TRUE(map->briefingButton->blinking);
}

TEST_F(MapTest, AHashTitleShowsItsDigitUntilTheMissionIsWonOnce) {
  LoadMissions(false);
  EnterMap();
  MissionMarker* marker = Marker("c0");
  ASSERT_FALSE(marker->font.Empty());
  // Filling the surface with 200 first means that any black pixel inside the marker's rectangle
  // was put there by Draw.
  auto black_pixels = [&] {
    MemorySurface s(640, 480, 8);
    for (int32_t i = 0; i < s.pitch * 480; ++i) s.pixels[i] = 200;
    Canvas canvas{&s, s.pixels, s.pitch};
    marker->Draw(&canvas, &marker->rect);
    int n = 0;
    for (int y = marker->rect.top; y < marker->rect.bottom; ++y)
      for (int x = marker->rect.left; x < marker->rect.right; ++x) n += s.pixels[y * s.pitch + x] == PaletteBlackIndex;
    return n;
  };
  EXPECT_GT(black_pixels(), 5);
  // The marker reads the level when it draws, so changing the record is enough and the map need
  // not be entered again.
  marker->mission->level = 1;
  EXPECT_EQ(black_pixels(), 0);
}

TEST_F(MapTest, StartingWithoutTheBriefingAsksForItAndStartsNothing) {
  LoadMissions(false);
  // EnterMap would make a plain map, so the spy is entered by hand to count what the map sends
  // itself.
  auto* spy = new MapSpy();
  map = spy;
  SceneGoTo(map);
  SceneManagerTick();
  EXPECT_TRUE(Send(3000));
  // The design spy answers true here, so the unseen briefing alone causes this one request.
  EXPECT_EQ(spy->Count(30001, 31009), 1);
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(SceneStackCount(), 0);
  EXPECT_EQ(SceneCurrent(), static_cast<Scene*>(map));
}

TEST_F(MapTest, AnIncompleteDesignShowsTheDesignChecksBoxAndStopsTheStart) {
  LoadMissions(false);
  EnterMap();
  // A start refuses on an unseen briefing first. Marking it seen lets the start reach the design
  // check.
  CurrentMission->briefingSeen = 1;
  DesignIsCompleteSlot = savedCheck;  // the game's own check, over an empty design
  WriteFile("msgbox.scr", "message 180 176 460 260 ui 1\nbutton 200 276 296 304 5000 \"\" \"\" \"\" \"\"\n");
  Send(3000);
  EXPECT_EQ(asked, (std::vector<std::string>{"design_empty"}));  // the refusal's text key, no table loaded
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(SceneStackCount(), 0);
  EXPECT_EQ(SceneCurrent(), static_cast<Scene*>(map));
}

TEST_F(MapTest, WithALeadInTheLeadInPlaysFirstThenTheMissionThenTheMap) {
  LoadMissions(true);
  EnterMap();
  Send(3002);  // the briefing: seen
  ASSERT_NE(map->briefing, nullptr);
  EXPECT_TRUE(CurrentMission->briefingSeen);
  Send(3000);
  EXPECT_EQ(map->briefing, nullptr);
  // Creation runs opposite to play: the chosen game is made first and stacked above the map, and
  // the lead-in made second becomes the current scene.
  ASSERT_EQ(created.size(), 2u);
  EXPECT_STREQ(created[0]->name.text, "c0");
  EXPECT_STREQ(created[1]->name.text, "lead");
  SceneManagerTick();
  auto* current = dynamic_cast<GameScreenSpy*>(SceneCurrent());
  ASSERT_NE(current, nullptr);
  EXPECT_STREQ(current->mission->name.text, "lead");
  ASSERT_EQ(SceneStackCount(), 2);
  Scene* next = ScenePop();
  auto* chosen = dynamic_cast<GameScreenSpy*>(next);
  ASSERT_NE(chosen, nullptr);
  EXPECT_STREQ(chosen->mission->name.text, "c0");
  Scene* below = ScenePop();
  EXPECT_EQ(below, static_cast<Scene*>(map));
  // The map goes back first, so the stack regains its order with the game on top.
  ScenePush(below);  // the manager's shutdown frees them
  ScenePush(next);
}

TEST_F(MapTest, ALevelThreeMissionPlaysTheClosingBriefingAndNamesTheHardestReward) {
  LoadMissions(false);
  EnterMap();
  MissionRecord* done = gMissionList.Find("c3");
  // Message 3004 selects a mission, with the record's address as its parameter.
  Send(3004, reinterpret_cast<intptr_t>(done));
  EXPECT_EQ(CurrentMission, done);
  auto* reward = Find<ObjectNameLabel>();
  ASSERT_NE(reward, nullptr);
  // c3 offers light at difficulty 0 and heavy at 2. The label takes the hardest one and shows the
  // part's title, not its type name.
  EXPECT_STREQ(reward->text.text, "Heavy Drum");
  Send(3002);
  ASSERT_NE(map->briefing, nullptr);
  EXPECT_STREQ(map->briefing->soundName.text, "closing.wav");
  EXPECT_FALSE(map->markerGroup->enabled);
  // The briefing's end gives the markers back.
  map->briefing->Stop();
  // Twenty steps of 0.25 seconds allow five seconds, so a briefing that never goes idle fails the
  // test instead of hanging it.
  for (int i = 0; i < 20 && map->briefing->phase != BriefingSequence::kIdle; ++i) map->briefing->Update(0.25f);
  EXPECT_TRUE(map->markerGroup->enabled);
  EXPECT_FALSE(map->briefing->enabled);
}

TEST_F(MapTest, AnEmptyMissionListEntersAndSelectsNothing) {
  CurrentMission = nullptr;
  auto* spy = new MapSpy();
  map = spy;
  SceneGoTo(map);
  SceneManagerTick();
  ASSERT_NE(map->markerGroup, nullptr);
  EXPECT_TRUE(map->markerGroup->children.empty());
  // Entry still sends one selection message, with 0 in place of a record.
  EXPECT_EQ(spy->Count(3004, 0), 1);
  EXPECT_EQ(map->ring, nullptr);
  EXPECT_FALSE(map->briefingButton->blinking);
  // Both buttons' messages count as handled with no mission selected, yet neither opens a briefing
  // nor asks for one.
  EXPECT_TRUE(Send(3002));
  EXPECT_EQ(map->briefing, nullptr);
  EXPECT_TRUE(Send(3000));
  EXPECT_EQ(spy->Count(30001, 31009), 0);
  auto* title = Find<TypewriterText>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text.length, 0);
  // A few more updates must also get through with no ring and no current mission.
  for (int i = 0; i < 5; ++i) SceneManagerTick();
}

}  // namespace
