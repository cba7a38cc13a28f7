// The scene manager's lifecycle order, switches, overlays, clocks, focus, and
// journal playback.
#include <string>

#include "gui/input_state.h"
#include "gui/scene.h"
#include "gui/widget.h"
#include "gui_fixture.h"

namespace {

// Runs the scene manager tick by tick on a fake clock and compares the exact order of what scenes
// and widgets are told. Recorder scenes append each lifecycle call and their own deletion to this
// shared list, and Take empties it between steps. PressProbe widgets write to a log of their own,
// which shows who receives input after a switch or from a played journal.
std::vector<std::string> events;

// Logs "<name>:<operation>" for every call, "<name>:deleted" from its destructor.
struct Recorder : Scene {
  std::string name;
  explicit Recorder(std::string n) : name(std::move(n)) {}
  void Enter() override { events.push_back(name + ":enter"); }
  void Leave() override { events.push_back(name + ":leave"); }
  void Suspend() override { events.push_back(name + ":suspend"); }
  void Resume() override { events.push_back(name + ":resume"); }
  void Update() override { events.push_back(name + ":update"); }
  // Logging the destructor shows which scenes the manager deletes and which it leaves to their
  // owner.
  ~Recorder() override { events.push_back(name + ":deleted"); }
};

class SceneTest : public ::testing::Test {
 protected:
  // A member, so the fake clock is in place before SetUp starts the manager. Its ticks are
  // milliseconds: 2000 make 2.0 seconds.
  FakeClock clock;
  void SetUp() override {
    // Scenes destroyed after an earlier test's last Take, such as a local overlay, still leave
    // entries here.
    events.clear();
    SceneManagerStart();
  }
  void TearDown() override {
    SceneManagerShutdown();
    JournalClearPlayback();
    // Both globals may point to widgets that were locals of the test, so they must not outlive it.
    FocusWidget = nullptr;
    RootWidget = nullptr;
  }
  // Swapping empties the shared list, so each check covers only what happened since the one
  // before.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
};

TEST_F(SceneTest, GoToAndReturnOrder) {
  Recorder* a = new Recorder("a");
  SceneGoTo(a);
  SceneManagerTick();
  // A new scene is suspended when it is requested and resumed when the switch makes it current, so
  // Suspend arrives before the first Enter.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:suspend", "a:resume", "a:enter", "a:update"}));
  SceneGoToAndReturn(new Recorder("b"));
  SceneManagerTick();
  // The old scene leaves but is not deleted, because it stays below the new one to be returned to.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:suspend", "b:suspend", "a:leave", "b:resume", "b:enter", "b:update"}));
  SceneRequestSwitch();
  SceneRequestSwitch();  // two requests, one switch
  SceneManagerTick();
  // Returning deletes b, and a is resumed and entered again without having been rebuilt.
  EXPECT_EQ(Take(), (std::vector<std::string>{"b:leave", "b:deleted", "a:resume", "a:enter", "a:update"}));
  SceneManagerTick();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:update"}));
}

TEST_F(SceneTest, AnOverlayDefersASwitchAndPausedClocksSkipUpdates) {
  SceneGoTo(new Recorder("a"));
  SceneManagerTick();
  Take();
  // A local scene is possible here because closing an overlay does not delete it: no "o:deleted"
  // follows o:leave.
  Recorder overlay("o");
  SceneOpenOverlay(&overlay);
  SceneGoTo(new Recorder("b"));
  SceneManagerTick();
  // The overlay is entered as soon as it opens, and the tick then updates it alone. The request
  // for b waits, with b already suspended.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:suspend", "o:enter", "b:suspend", "o:update"}));
  SceneCloseOverlay();
  SceneManagerTick();
  // Once the overlay is closed, a is resumed first and only then left and deleted, so its Suspend
  // is always matched before Leave.
  EXPECT_EQ(Take(), (std::vector<std::string>{"o:leave", "a:resume", "a:leave", "a:deleted", "b:resume", "b:enter", "b:update"}));
  SceneCurrent()->PauseClock();
  SceneManagerTick();
  EXPECT_TRUE(Take().empty());
}

TEST_F(SceneTest, StackLimitsAndEmptyPops) {
  EXPECT_EQ(ScenePop(), nullptr);
  std::vector<Recorder*> made;
  for (int i = 0; i < kSceneStackSize; ++i) {
    made.push_back(new Recorder("s" + std::to_string(i)));
    EXPECT_TRUE(ScenePush(made.back()));
  }
  // A refused scene stays with its caller. If the manager deleted it, this local would be
  // destroyed twice.
  Recorder eleventh("x");
  EXPECT_FALSE(ScenePush(&eleventh));  // refused, not deleted
  EXPECT_EQ(SceneStackCount(), kSceneStackSize);
  Take();
}

struct KindScene : Scene {
  int32_t kind;
  explicit KindScene(int32_t k) : kind(k) {}
  int32_t Kind() const override { return kind; }
};

// Peek counts down from the top, 0 being the current top and 1 the scene below. An index outside
// the stack, negative or too large, gives null.
TEST_F(SceneTest, PeekNamesTheStackFromItsTopAndKindsAnswer) {
  EXPECT_EQ(ScenePeek(0), nullptr);
  Recorder plain("plain");
  EXPECT_EQ(plain.Kind(), 0);
  auto* bottom = new KindScene(7);
  auto* top = new KindScene(9);
  ScenePush(bottom);
  ScenePush(top);
  EXPECT_EQ(ScenePeek(0), top);
  EXPECT_EQ(ScenePeek(1), bottom);
  EXPECT_EQ(ScenePeek(1)->Kind(), 7);
  EXPECT_EQ(ScenePeek(2), nullptr);
  EXPECT_EQ(ScenePeek(-1), nullptr);
  EXPECT_EQ(ScenePop(), top);
  EXPECT_EQ(ScenePeek(0), bottom);
  // Pop hands the scene back without deleting it, so the caller has to.
  delete top;
  Take();
}

TEST_F(SceneTest, ClockPausesWithoutJumps) {
  Recorder s("c");
  FakeClock::ticks += 2000;
  EXPECT_FLOAT_EQ(s.GetTime(), 2.0f);
  s.PauseClock();
  // Ticks that pass during the pause are dropped. At the end 5500 ticks have gone by, but 3000 of
  // them were paused, which leaves 2.5 seconds.
  FakeClock::ticks += 3000;
  EXPECT_FLOAT_EQ(s.GetTime(), 2.0f);
  s.ResumeClock();
  EXPECT_FLOAT_EQ(s.GetTime(), 2.0f);
  s.PauseClock();
  s.ResumeClock();  // same tick: nothing added
  FakeClock::ticks += 500;
  EXPECT_FLOAT_EQ(s.GetTime(), 2.5f);
}

struct PressProbe : Widget {
  std::vector<std::string>* log;
  std::string name;
  // The probe covers 640 by 480, so any point on a display of that size hits it.
  PressProbe(std::string n, std::vector<std::string>* l) : Widget(UiRect{0, 0, 640, 480}), log(l), name(std::move(n)) {}
  bool OnMouseMove(int16_t x, int16_t y) override {
    log->push_back(name + ":move " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  bool OnMouseDown(int16_t x, int16_t y) override {
    log->push_back(name + ":down " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  bool OnMouseUp(int16_t, int16_t) override {
    log->push_back(name + ":up");
    return true;
  }
  bool OnKey(uint8_t code, int32_t) override {
    log->push_back(name + ":key " + std::to_string(code));
    return true;
  }
};

// A scene whose root widget takes the presses while it is current.
struct ScreenScene : Recorder {
  // A member, so the widget dies with its scene, and the root pointer must be cleared before that.
  PressProbe widget;
  ScreenScene(std::string n, std::vector<std::string>* log) : Recorder(n), widget(n, log) {}
  void Enter() override {
    Recorder::Enter();
    RootWidget = &widget;
  }
  void Leave() override {
    Recorder::Leave();
    // Cleared only while it is still this scene's widget, so that a root set by someone else is
    // kept.
    if (RootWidget == &widget) RootWidget = nullptr;
  }
};

TEST_F(SceneTest, ASwitchEndsTheOldScenesFocusHold) {
  std::vector<std::string> log;
  SceneGoTo(new ScreenScene("a", &log));
  SceneManagerTick();
  ScreenScene* a = static_cast<ScreenScene*>(SceneCurrent());
  PressProbe holder("holder", &log);
  // The holder belongs to no scene, so nothing but the switch itself can end its focus.
  FocusWidget = &holder;  // a hover-focused widget of screen a
  SceneGoToAndReturn(new ScreenScene("b", &log));
  SceneManagerTick();
  EXPECT_EQ(FocusWidget, nullptr);
  const std::string journal = WriteFile("press.jnl", {'0', ' ', 'D', ' ', '5', ' ', '6', '\n'});
  JournalLoadPlayback(journal.c_str());
  SceneManagerTick();
  // The played press reaches b's widget as a move followed by a button press, and neither a nor
  // the former holder sees it.
  EXPECT_EQ(log, (std::vector<std::string>{"b:move 5,6", "b:down 5,6"}));
  (void)a;
}

TEST_F(SceneTest, JournalPlaybackGlidesBetweenPressesAndKeysDoNotMove) {
  std::vector<std::string> log;
  PressProbe root("r", &log);
  RootWidget = &root;
  // The first glide starts from the current pointer position, so it has to be a known one.
  PointerPosition = {0, 0};
  // Each line holds a time in seconds, a letter and two numbers. Blank lines and those starting
  // with # or ; are skipped.
  const std::string text = "# comment\n\n; another\n1.0 D 100 100\n2.0 U 200 100\n2.0 k 5 5\n2.5 K 65 1\n";
  const std::string journal = WriteFile("glide.jnl", std::vector<uint8_t>(text.begin(), text.end()));
  JournalLoadPlayback(journal.c_str());
  EXPECT_EQ(JournalPlaybackCount(), 3u);  // lower-case lines are not kept
  // The real mouse is shut out while entries remain, so it cannot disturb the playback.
  EXPECT_TRUE(MouseInputFrozen);
  FakeClock::ticks += 500;
  SceneManagerTick();
  EXPECT_EQ(PointerPosition.x, 50);  // half way from (0, 0) to the press at t = 1
  FakeClock::ticks += 500;
  SceneManagerTick();
  FakeClock::ticks += 500;
  SceneManagerTick();
  // Half way between the two entries: 100 + 0.5 * (200 - 100) = 150.
  EXPECT_EQ(PointerPosition.x, 150);  // t = 1.5 between (100, 100) and (200, 100)
  EXPECT_EQ(PointerPosition.y, 100);
  // At t = 2.5 both remaining entries are due in one tick, and they are played in order, so the
  // key comes last.
  FakeClock::ticks += 1000;
  SceneManagerTick();
  EXPECT_EQ(log.back(), "r:key 65");
  EXPECT_FALSE(MouseInputFrozen);  // the list ran empty
  // The numbers of a K line are a key code and a repeat count, not a position, so the pointer
  // stays where the release left it.
  EXPECT_EQ(PointerPosition.x, 200);
  log.clear();
  // Keys alone never move the pointer; lower-case lines alone leave it free.
  const std::string keys = WriteFile("keys.jnl", {'0', ' ', 'K', ' ', '6', '6', ' ', '1', '\n'});
  JournalLoadPlayback(keys.c_str());
  SceneManagerTick();
  EXPECT_EQ(PointerPosition.x, 200);
  const std::string lower = WriteFile("lower.jnl", {'0', ' ', 'm', ' ', '1', ' ', '1', '\n'});
  JournalLoadPlayback(lower.c_str());
  EXPECT_EQ(JournalPlaybackCount(), 0u);
  RootWidget = nullptr;
}

}  // namespace
