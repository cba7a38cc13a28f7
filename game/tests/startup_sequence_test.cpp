// The title screen's fade on the hand-moved clock and Esc; the start-up
// sequence's steps and, after its question, the scenes it leaves in the order
// they show, with the progress bits, for returning and new players.
#include <string>
#include <vector>

#include "game/profile.h"
#include "game/startup_sequence.h"
#include "game/text_crawl.h"
#include "game/workshop_screen.h"
#include "media/movie_scene.h"
#include "platform/string_list.h"
#include "platform/screen_overlays.h"
#include "workshop_fixture.h"

namespace {

struct Below : Scene {
  int entered = 0;
  void Enter() override { ++entered; }
};

class StartupSequenceTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    Definition("title", "image 0 0 640 480 none.bmp\n");
  }
  // What a scene is, by what the flow pushes.
  static std::string Name(Scene* s) {
    if (auto* movie = dynamic_cast<MovieScene*>(s)) return movie->fileName.text;
    if (auto* seq = dynamic_cast<StartupSequenceScene*>(s)) return "sequence " + std::to_string(seq->step);
    if (dynamic_cast<WorkshopScreen*>(s)) return "workshop";
    if (dynamic_cast<Below*>(s)) return "below";
    return "other";
  }
};

TEST_F(StartupSequenceTest, TheTitleFadesInHoldsAndFadesOutAsLongAsItHeld) {
  VideoScreen title;
  title.Enter();
  ASSERT_GE(title.fadeOverlay, 0);
  const ScreenOverlay* o = screen_overlay_values(title.fadeOverlay);
  ASSERT_NE(o, nullptr);
  EXPECT_FLOAT_EQ(o->fade, 0.0f);
  // Fade-in 2 s, hold 3 s, fade-out 3 s.
  const struct {
    float step, fade;
    uint32_t state;
  } steps[] = {{1.0f, 0.5f, 0}, {1.0f, 1.0f, 1}, {2.5f, 1.0f, 1}, {1.0f, 5.0f / 6.0f, 2}, {1.5f, 1.0f / 3.0f, 2}};
  for (const auto& s : steps) {
    title.Update(s.step);
    EXPECT_NEAR(o->fade, s.fade, 1e-5f) << title.elapsed;
    EXPECT_EQ(title.fadeState, s.state);
  }
  const int32_t overlay = title.fadeOverlay;
  title.Update(1.0f);
  EXPECT_FLOAT_EQ(o->fade, 0.0f);
  title.Leave();
  EXPECT_EQ(screen_overlay_values(overlay), nullptr);
  EXPECT_EQ(title.fadeOverlay, -1);
}

TEST_F(StartupSequenceTest, EscEndsTheTitleAtOnceAndTheSequenceRunsOneStepPerEnter) {
  auto* below = new Below();
  ScenePush(below);
  auto* sequence = new StartupSequenceScene();
  Show(sequence);
  SceneManagerTick();  // the switch to the title
  auto* title = dynamic_cast<VideoScreen*>(SceneCurrent());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(sequence->step, StartupSequenceScene::kCrawl);
  title->OnKey(27, 0);
  SceneManagerTick();  // back to the sequence
  SceneManagerTick();  // the switch to the crawl
  // Back in the sequence, which makes the crawl (its movie is missing: it ends).
  EXPECT_EQ(sequence->step, StartupSequenceScene::kQuestion);
  EXPECT_NE(dynamic_cast<TextCrawlScene*>(SceneCurrent()), nullptr);
}

TEST_F(StartupSequenceTest, TheQuestionLeavesTheScenesInTheOrderTheyShow) {
  const struct {
    bool returning;
    int32_t answer;
    std::vector<std::string> order;  // from the top of the stack
    uint32_t flags;
  } cases[] = {
          {false, kMessageBoxOk, {"story1.flc", "workshop", "sequence 3", "below"},
       kProgressStartupAnswered | kProgressStartupNewPlayer},
      {false, kMessageBoxCancel, {"story2.flc", "sequence 3", "story1.flc", "below"}, 0},
      {true, kMessageBoxOk, {"story1.flc", "below"}, kProgressStartupAnswered},
      {true, kMessageBoxCancel, {"story1.flc", "below"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.returning) + " " + std::to_string(c.answer));
    StringList left;
    ListProfiles(&left);
    for (StringListNode* n = left.First(); n; n = n->next) DeleteProfile(n->text.text);
    if (c.returning) {
      ASSERT_TRUE(CreateProfile("ada"));
      ASSERT_TRUE(SaveProfile());
    }
    ProgressFlags = 0;
    answer = c.answer;
    boxes = 0;
    auto* below = new Below();
    ScenePush(below);
    StartupSequenceScene sequence(StartupSequenceScene::kQuestion);
    sequence.Enter();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(sequence.step, StartupSequenceScene::kDone);
    EXPECT_EQ(ProgressFlags, c.flags);
    std::vector<std::string> order;
    while (SceneStackCount() > 0) {
      Scene* s = ScenePop();
      order.push_back(Name(s));
      if (!dynamic_cast<WorkshopScreen*>(s)) delete s;
    }
    EXPECT_EQ(order, c.order);
  }
}

}  // namespace
