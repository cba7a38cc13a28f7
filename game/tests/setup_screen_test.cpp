// The setup screen's events and the setup flow over the demo setups and
// pages: page events that do nothing, the browser and back, a markup link to a
// setup whose kind line makes it of the second kind, a missing setup, and the
// first run's films and question, the pages' spoken hints.
#include <algorithm>
#include <filesystem>

#include "game/profile.h"
#include "game/progress_flags.h"
#include "game/setup_screen.h"
#include "game/sliding_panel_screen.h"
#include "gui/hint_popup.h"
#include "gui/text_label.h"
#include "media/movie_scene.h"
#include "workshop_fixture.h"

namespace {

// Runs the setup screen on a clock that moves only when a test moves it. Messages sent with Send
// are checked either at once or after Frames, depending on whether the change needs a tick.
class SetupScreenTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    // The current setup's name is a global that outlives the screens, so it is released before and
    // after each test; otherwise one test's last setup would be there when the next begins.
    CurrentSetupName.Release();
  }
  void TearDown() override {
    // The tests never delete the screens they show, so the scene manager is shut down first, while
    // the base fixture is still up.
    SceneManagerShutdown();
    CurrentSetupName.Release();
    WorkshopTest::TearDown();
  }
  // The clock moves before each tick, 0.05 s at a time, so Frames(20) covers one second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Seconds(0.05f);
      SceneManagerTick();
    }
  }
  static SetupScreen* Current() { return dynamic_cast<SetupScreen*>(SceneCurrent()); }
  // Takes the first TextLabel in child order, so a label added ahead of the title would break the
  // title checks. A label with null text gives "", because a std::string must not be built from
  // null.
  static std::string Title(SetupScreen* s) {
    for (Widget* w : s->mainContainer->children)
      if (auto* label = dynamic_cast<TextLabel*>(w)) return label->text.text ? label->text.text : "";
    return "";
  }
};

TEST_F(SetupScreenTest, PageEventsOnTheirOwnPagesDoNothing) {
  auto* screen = new SetupScreen("scout.set");
  Show(screen);
  ASSERT_EQ(screen->page, 4);
  // The widget count would catch a page built on top of the old one while the page number stayed
  // 4.
  const size_t widgets = screen->mainContainer->children.size();
  Send(kMsgSetupPage1);
  EXPECT_EQ(screen->page, 4);
  EXPECT_EQ(screen->mainContainer->children.size(), widgets);
  Send(kMsgSetupPage0);
  EXPECT_EQ(screen->page, 0);
  Send(kMsgSetupPage1);
  EXPECT_EQ(screen->page, 1);
  Send(kMsgSetupOpenFirstKind, reinterpret_cast<intptr_t>("heavy.set"));
  ASSERT_EQ(screen->page, 3);  // its description is none
  Send(kMsgSetupPage0);
  EXPECT_EQ(screen->page, 3);
  Send(kMsgSetupPage2);
  EXPECT_EQ(screen->page, 2);
}

TEST_F(SetupScreenTest, BackAfterTheBrowserReturnsToTheSetupBeforeIt) {
  auto* screen = new SetupScreen("scout.set");
  Show(screen);
  ASSERT_STREQ(CurrentSetupName.text, "scout.set");
  Send(kMsgSetupBrowse);
  Frames(2);
  ASSERT_NE(dynamic_cast<SlidingPanelScreen*>(SceneCurrent()), nullptr);
  // The list is given the shown name "Heavy", not a file name; after 7033 the current setup is
  // heavy.set.
  Send(7031, reinterpret_cast<intptr_t>("Heavy"));
  Send(7033);
  Frames(20);
  // The same screen object is current again after the browser, so the pointer stays valid and its
  // history can be tested.
  ASSERT_EQ(Current(), screen);
  EXPECT_STREQ(CurrentSetupName.text, "heavy.set");
  EXPECT_EQ(Title(screen), "The heavy crawler");
  // Back takes effect inside Send: name, page and title are all checked without a tick.
  Send(kMsgSetupBack);
  EXPECT_STREQ(CurrentSetupName.text, "scout.set");
  EXPECT_EQ(screen->page, 4);
  EXPECT_EQ(Title(screen), "The scout rover");
  // Back again goes to the setup left by the first back.
  Send(kMsgSetupBack);
  EXPECT_STREQ(CurrentSetupName.text, "heavy.set");
}

TEST_F(SetupScreenTest, ALinkedSetupWithTheKindLineShowsPage5) {
  auto* screen = new SetupScreen("scout.set");
  Show(screen);
  Send(kMsgSetupChosenPath, reinterpret_cast<intptr_t>("scout_long.set"));
  // The name changes with the message, but the page is checked only after a frame. The .set ending
  // does not settle the page, since this file ends on page 5 as a .sub file does.
  EXPECT_STREQ(CurrentSetupName.text, "scout_long.set");
  Frames(1);
  EXPECT_EQ(screen->page, 5);
  EXPECT_EQ(Title(screen), "The long-range scout");
}

// Pages 3, 4 and 5 carry the screen's hint popup; a help click on the
// browser's button speaks its recorded line.
TEST_F(SetupScreenTest, ThePagesHintPopupSpeaksTheRecordedLines) {
  const struct {
    const char* setup;
    int32_t page;
  } cases[] = {{"heavy.set", 3}, {"scout.set", 4}, {"scout_fast.sub", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setup);
    auto* screen = new SetupScreen(c.setup);
    Show(screen);
    Frames(1);
    ASSERT_EQ(screen->page, c.page);
    size_t popups = 0;
    for (Widget* w : screen->mainContainer->children) popups += dynamic_cast<HintPopup*>(w) != nullptr;
    EXPECT_EQ(popups, 1u);
    // Clearing the calls makes sure the line found below comes from this click and not from the
    // page opening.
    sound->calls.clear();
    Send(30001, 7003);
    const std::vector<std::string> lines = sound->Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Play hint_setup_7003.wav"), lines.end());
    // Each case gets a freshly started scene manager, so no screen or popup carries over, and
    // TearDown again finds a running one.
    SceneManagerShutdown();
    ASSERT_TRUE(SceneManagerStart());
  }
  // Only the 7003 line is played above; for the others the test just checks that the demo data
  // holds a sound file.
  for (const char* line : {"open", "reminder", "150", "7000", "7003", "7005", "7006", "7007", "7009", "31019",
                           "31020", "31021", "31022"})
    EXPECT_TRUE(std::filesystem::exists(std::string(WS_DATA_DIR) + "/sounds/hint_setup_" + line + ".wav")) << line;
}

TEST_F(SetupScreenTest, AMissingSetupShowsTheLiteralValues) {
  auto* screen = new SetupScreen("no_such_setup.set");
  Show(screen);
  EXPECT_EQ(screen->page, 4);
  EXPECT_EQ(Title(screen), "setup_title");
}

TEST_F(SetupScreenTest, ASecondKindStartNameShowsPage5) {
  auto* screen = new SetupScreen("scout_fast.sub");
  Show(screen);
  Frames(1);
  EXPECT_EQ(screen->page, 5);
  EXPECT_EQ(Title(screen), "The fast scout");
}

// The flags and the answer go in; the films in order, the number of questions and the flags
// afterwards are expected out.
struct FlowCase {
  uint32_t flags;
  int32_t answer;
  std::vector<std::string> films;
  int boxes;
  uint32_t after;
};

// With bit 0x40000000 clear, the flow plays film 2 and film 3 and asks once, and either answer
// sets the bit. With it set, film 1 replaces film 2 and nothing is asked.
TEST_F(SetupScreenTest, TheFlowPlaysItsFilmsAsksOnceThenShowsTheScreen) {
  const FlowCase cases[] = {
      {0, kMessageBoxOk, {"setup_film2.flc", "setup_film3.flc"}, 1, 0x40000000},
      {0, kMessageBoxCancel, {"setup_film2.flc", "setup_film3.flc"}, 1, 0x40000000},
      {0x40000000, kMessageBoxOk, {"setup_film1.flc", "setup_film3.flc"}, 0, 0x40000000},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.flags);
    ProgressFlags = c.flags;
    answer = c.answer;
    boxes = 0;
    SceneGoTo(new SetupFlowScene());
    std::vector<std::string> films;
    bool help = false;
    // At 0.05 s a tick, 400 ticks allow 20 s, so a flow that never reaches the setup screen fails
    // the assertion below instead of looping forever.
    for (int i = 0; i < 400 && !Current(); ++i) {
      Seconds(0.05f);
      SceneManagerTick();
      // A film stays current for many ticks, so its name is added only when it differs from the
      // last one.
      if (auto* movie = dynamic_cast<MovieScene*>(SceneCurrent()))
        if (films.empty() || films.back() != movie->fileName.text) films.push_back(movie->fileName.text);
    }
    ASSERT_NE(Current(), nullptr);
    // Read now, because the SceneGoTo below replaces this screen.
    help = Current()->helpOverlayActive;
    EXPECT_EQ(films, c.films);
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(ProgressFlags, c.after);
    EXPECT_EQ(help, c.flags == 0 && c.answer == kMessageBoxOk);
    // Later entries do not open the help overlay again.
    SceneGoTo(new SetupScreen(""));
    SceneManagerTick();
    EXPECT_FALSE(Current()->helpOverlayActive);
    SceneManagerShutdown();
    JournalClearPlayback();
    ASSERT_TRUE(SceneManagerStart());
  }
}

}  // namespace
