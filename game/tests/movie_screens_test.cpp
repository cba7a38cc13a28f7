// The rank and outcome movies over the demo movies, headless, on a hand-moved
// clock that shows one movie frame per update: the rank from a fixture
// mission list, the rank's voice line and captions by the frames shown, and
// the outcome picture's trim, slide and hiding line.
#include <algorithm>
#include <string>
#include <vector>

#include "data_folder_fixture.h"
#include "game/movie_screens.h"
#include "gui/display_manager.h"
#include "gui/font.h"
#include "gui/scene.h"
#include "gui/surface.h"
#include "gui/text_label.h"
#include "media/movie_player.h"
#include "media/movie_scene.h"
#include "media/recording_sound_manager.h"
#include "platform/clock.h"

namespace {

// The demo movies show 25 frames a second: one frame per 40 ms update.
constexpr uint32_t kFrameMs = 40;

// Records the frames shown whenever it is painted.
struct PaintSpy : Widget {
  std::vector<int32_t> frames;
  PaintSpy() : Widget(UiRect{0, 0, 1, 1}) {}
  void Paint(Canvas*, const UiRect*) override { frames.push_back(MoviePlayerFramesShown()); }
};

class MovieScreensTest : public DataFolderTest {
 protected:
  static inline uint32_t ticks = 0;
  RecordingSoundManager* sound = nullptr;

  static uint32_t Ticks() { return ticks; }

  void SetUp() override {
    DataFolderTest::SetUp();
    host.Ticks = Ticks;
    ticks = 1000;
    // Decode in step with the updates: with a prefetch thread the frames shown depend on its pace.
    PlatformClockSetFake(ticks, kFrameMs);
    ASSERT_TRUE(DisplayInit(DisplaySettings{}));
    ASSERT_TRUE(FontRegistryCreate());
    ASSERT_TRUE(SceneManagerStart());
    ASSERT_TRUE(MoviePlayerStartup(&host));
    sound = new RecordingSoundManager();
  }
  void TearDown() override {
    SceneManagerShutdown();
    MoviePlayerShutdown();
    PlatformClockSetFake(0, 0);
    delete sound;
    FontRegistryDestroy();
    DisplayShutdown();
    DataFolderTest::TearDown();
  }

  // Campaign missions (state 0) at the given levels and a won gate mission.
  void LoadMissions(const std::vector<int>& campaign_levels, bool with_gate = true) {
    std::string text;
    for (size_t i = 0; i < campaign_levels.size(); ++i) text += "mission c" + std::to_string(i) + "\nend\n";
    if (with_gate) text += "mission gate\ngate\nend\n";
    Put(user / "missions" / "fixture.msn", text);
    MissionListReadFile("fixture.msn");
    ASSERT_EQ(gMissionList.Count(), int32_t(campaign_levels.size()) + (with_gate ? 1 : 0));
    for (size_t i = 0; i < campaign_levels.size(); ++i) gMissionList.missions[i]->level = uint8_t(campaign_levels[i]);
    if (with_gate) gMissionList.missions.back()->level = 1;
  }
  int Plays(const std::string& name) const {
    int n = 0;
    for (const SoundCall& c : sound->calls) n += c.call == "Play" && c.name == name;
    return n;
  }
};

TEST_F(MovieScreensTest, TheRankIsTheCampaignMissionsAverageLevelKeptWithinOneToThree) {
  struct Case {
    std::vector<int> levels;  // of the campaign missions; a gate mission at level 1 beside them
    int32_t rank;
  } cases[] = {
      {{3, 2}, 2},        // the two state-0 missions of states 0, 0, 3 with levels 3, 2, 1: (5 + 0) / 2
      {{}, 1},            // no campaign mission
      {{0, 0}, 1},        // rank 0 counts as 1
      {{2, 3, 3, 3}, 3},  // 2.75 rounds up
      {{2, 2, 2, 3}, 2},  // 2.25 does not
      {{200}, 3},         // a forged level from a profile
      {{200, 255, 3}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.levels));
    MissionListFree();
    LoadMissions(c.levels);
    EXPECT_EQ(RankMovieScreen::Rank(gMissionList), c.rank);
  }
}

TEST_F(MovieScreensTest, TheRankSpeaksAfterFrame360OnceAndCaptionsShowOverFrames390To488) {
  LoadMissions({3, 2});
  ASSERT_TRUE(CreateProfile("Ada"));
  RankMovieScreen screen;
  screen.Enter();
  ASSERT_TRUE(screen.playing);
  EXPECT_EQ(screen.rankIndex, 1);
  EXPECT_EQ(sound->Lines(), std::vector<std::string>{"Load rank_voice2.wav"});
  std::vector<std::string> texts;
  for (Widget* w : screen.widgets.children)
    if (auto* label = dynamic_cast<TextLabel*>(w)) texts.push_back(label->text.text ? label->text.text : "");
  EXPECT_EQ(texts, (std::vector<std::string>{"The campaign is won", "Rank two: field engineer", "Ada"}));
  auto* spy = new PaintSpy;
  screen.widgets.AddChild(spy);

  int32_t voiced_at = -1;  // the frames shown when the update that spoke began
  int32_t last = MoviePlayerFramesShown();
  for (int i = 0; i < 2000 && screen.playing; ++i) {
    ticks += kFrameMs;
    const int32_t before = MoviePlayerFramesShown();
    const int plays = Plays("rank_voice2.wav");
    screen.Update();
    if (Plays("rank_voice2.wav") > plays && voiced_at < 0) voiced_at = before;
    if (!screen.playing) break;
    ASSERT_LE(MoviePlayerFramesShown(), last + 1) << "at most one frame per update";
    last = MoviePlayerFramesShown();
  }
  EXPECT_GT(last, 488);
  EXPECT_EQ(voiced_at, 361);
  EXPECT_EQ(Plays("rank_voice2.wav"), 1);
  ASSERT_FALSE(spy->frames.empty());
  EXPECT_EQ(spy->frames.front(), 390);
  EXPECT_EQ(spy->frames.back(), 488);
  EXPECT_EQ(spy->frames.size(), 99u);
  screen.Leave();
}

TEST_F(MovieScreensTest, AForgedLevelStillSpeaksAndCaptionsTheHighestRank) {
  LoadMissions({200, 200}, false);
  RankMovieScreen screen;
  screen.Enter();
  EXPECT_EQ(screen.rankIndex, 2);
  EXPECT_EQ(sound->Lines(), std::vector<std::string>{"Load rank_voice3.wav"});
  bool captioned = false;
  for (Widget* w : screen.widgets.children)
    if (auto* label = dynamic_cast<TextLabel*>(w))
      captioned |= label->text.text && std::string(label->text.text) == "Rank three: master builder";
  EXPECT_TRUE(captioned);
  screen.Leave();
}

// Draws a block of colour 9 into the panel, leaving its bottom 12 rows empty.
constexpr uint8_t kPictureColour = 9;
constexpr int16_t kEmptyRows = 12;
void PaintBlock(Canvas* canvas, const UiRect& panel) {
  for (int32_t y = panel.top + 10; y < panel.bottom - kEmptyRows; ++y)
    for (int32_t x = panel.left + 20; x < panel.right - 20; ++x) canvas->pixels[y * canvas->pitch + x] = kPictureColour;
}

TEST_F(MovieScreensTest, TheOutcomePictureSlidesFromBelowItsTrimToBehindTheHidingLine) {
  auto* saved = OutcomeDesignPaintSlot;
  OutcomeDesignPaintSlot = PaintBlock;
  OutcomeMovieScreen screen(0);
  OutcomeDesignPaintSlot = saved;
  ASSERT_NE(screen.picture, nullptr);
  EXPECT_EQ(screen.picture->width, 149);
  EXPECT_EQ(screen.picture->height, 134);
  EXPECT_EQ(screen.panel.top, 203 + kEmptyRows);
  EXPECT_EQ(screen.startTop, 215);
  EXPECT_EQ(screen.endTop, -4 + kEmptyRows);
  const int32_t lowest_content_row = 134 - kEmptyRows - 1;

  MemorySurface target(640, 480, 8);
  Canvas canvas{};
  ASSERT_TRUE(target.LockCanvas(&canvas));
  const UiRect whole{0, 0, 640, 480};
  // The picture's rows on the target: the first and last row of colour 9, or -1.
  auto shown_rows = [&](int32_t* first, int32_t* last) {
    std::fill(target.pixels, target.pixels + 480 * target.pitch, 0);
    screen.Draw(&canvas, &whole);
    *first = *last = -1;
    for (int32_t y = 0; y < 480; ++y)
      if (std::find(target.pixels + y * target.pitch, target.pixels + y * target.pitch + 640, kPictureColour) !=
          target.pixels + y * target.pitch + 640) {
        if (*first < 0) *first = y;
        *last = y;
      }
  };

  screen.Enter();
  ASSERT_TRUE(screen.playing);
  int32_t first = 0, last = 0;
  shown_rows(&first, &last);
  EXPECT_EQ(first, 215 + 10);
  EXPECT_EQ(last, 215 + lowest_content_row);
  // The panel's top after each update, by the frames shown when it began.
  std::vector<int> tops(size_t(screen.endFrame) + 1, -1000);
  for (int i = 0; i < 1000 && screen.playing && MoviePlayerFramesShown() <= screen.endFrame; ++i) {
    ticks += kFrameMs;
    const int32_t before = MoviePlayerFramesShown();
    screen.Update();
    ASSERT_GE(before, 0);
    tops[size_t(before)] = screen.panel.top;
    EXPECT_EQ(screen.panel.bottom - screen.panel.top, 134);
    shown_rows(&first, &last);
    if (first >= 0) EXPECT_GE(first, 150) << "frame " << before;
  }
  EXPECT_EQ(std::count(tops.begin(), tops.end(), -1000), 0) << "a frame count no update began with";
  // Still before the start frame; halfway 215 - 0.5 x 207 = 111.5 rounds to 112; then the end.
  EXPECT_EQ(tops[24], 215);
  EXPECT_EQ(tops[75], 112);
  EXPECT_EQ(tops[125], 8);
  EXPECT_EQ(tops[125] + lowest_content_row, 129);
  EXPECT_EQ(screen.panel.bottom - kEmptyRows, 130);
  shown_rows(&first, &last);
  EXPECT_EQ(first, -1);
  target.Unlock();
  screen.Leave();
}

TEST_F(MovieScreensTest, ARowOutsideTheTablePlaysTheFirstAndAnEmptyDesignLeavesAnEmptyPicture) {
  for (int32_t row : {-1, 4}) {
    OutcomeMovieScreen screen(row);
    EXPECT_NE(std::string(screen.fileName.text).find("outcome1.cmv"), std::string::npos) << row;
    EXPECT_EQ(screen.startFrame, 25);
    EXPECT_EQ(screen.endFrame, 125);
    // The design view draws nothing of an empty design: every row is trimmed.
    ASSERT_NE(screen.picture, nullptr);
    EXPECT_EQ(screen.panel.top, 337);
    EXPECT_EQ(screen.endTop, 130);
  }
}

TEST_F(MovieScreensTest, OnASixteenBitDisplayTheOutcomeMoviePlaysWithoutAPicture) {
  ASSERT_TRUE(DisplaySetMode(640, 480, 16));
  ASSERT_EQ(BackBufferSurface->bytesPerPixel, 2u);
  OutcomeMovieScreen screen(1);
  EXPECT_EQ(screen.picture, nullptr);
  EXPECT_EQ(screen.panel.top, 203);
}

}  // namespace
