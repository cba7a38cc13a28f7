/*
 * Runs the whole platform loop headless, with scripted input standing in for a user. Events are
 * queued with the frame number they belong to, then PlatformRun is called with a small application
 * made of function pointers. The application logs its lifecycle in events, and a message hook logs
 * what it receives in seen, so a test compares whole sequences. Hooks, queue, window size and
 * clock are process-wide, which is why the fixture sets them before each test and takes its hook
 * and leftover events away afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/headless_input.h"
#include "platform/runner.h"
#include "platform/window_messages.h"

namespace {

struct Msg {
  uint32_t message;
  uint32_t wparam;
  int32_t lparam;
  bool operator==(const Msg&) const = default;
};

// The application and the hooks are plain function pointers with no context argument, so what they
// record has to live in globals.
std::vector<std::string> events;
std::vector<Msg> seen;
int init_answer = 1;

// The application the tests run: logs its lifecycle and answers the quit request.
int app_init() {
  events.push_back("init");
  return init_answer;
}
void app_frame() {
  events.push_back(PlatformQuitRequested() ? "quit-frame" : "frame");
  // Destroying the window is how an application accepts the quit request. The window is checked
  // first because there may be none left to destroy.
  if (PlatformQuitRequested() && MainWindow()) PlatformDestroyWindow(MainWindow());
}
void app_shutdown() { events.push_back("shutdown"); }
const PlatformApp kApp{app_init, app_frame, app_shutdown};

int32_t recording_hook(PlatformWindow window, uint32_t message, uint32_t wparam, int32_t lparam,
                       int32_t* result) {
  EXPECT_EQ(window, MainWindow());
  *result = 0;
  seen.push_back({message, wparam, lparam});
  return 0;
}

// The arguments hold no program name: the first entry is already an option.
int run(std::vector<const char*> args) {
  return PlatformRun(nullptr, nullptr, {static_cast<int>(args.size()), args.data()}, SW_SHOWNORMAL,
                     "test", kApp);
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    seen.clear();
    init_answer = 1;
    PlatformClockSetFake(0, 0);
    // Window and display have the same size here, so by default pointer positions map one to one,
    // without bars.
    HeadlessSetWindowSize(640, 480);
    PlatformReportDisplaySize(0, 640, 480);
    AddMessageHook(recording_hook);
  }
  void TearDown() override {
    RemoveMessageHook(recording_hook);
    HeadlessClearQueue();
  }
};

// The limit raises the quit request instead of stopping the loop, so the application gets one more
// frame to answer it: limit 3 means four calls.
TEST_F(RunnerTest, FrameLimitRunsThatManyFramesThenTheQuitPathInOrder) {
  EXPECT_EQ(run({"--headless", "--frames", "3"}), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"init", "frame", "frame", "frame", "quit-frame",
                                              "shutdown"}));
  EXPECT_TRUE(PlatformIsHeadless());
  EXPECT_EQ(MainWindow(), nullptr);
}

// Shutdown is not called after a failed init, so an init that gives up halfway has to release what
// it took.
TEST_F(RunnerTest, FailedInitRunsNoFrameAndNoShutdown) {
  init_answer = 0;
  EXPECT_EQ(run({"--headless", "--frames", "3"}), 1);
  EXPECT_EQ(events, std::vector<std::string>{"init"});
}

TEST_F(RunnerTest, ClosingTheWindowRaisesTheQuitRequest) {
  // Frames count from 1 and events are dispatched before the application's frame, so frame 2
  // already sees the request.
  HeadlessQueueClose(2);
  EXPECT_EQ(run({"--headless"}), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"init", "frame", "quit-frame", "shutdown"}));
}

// An application that never answers the request still ends after its next frame.
TEST_F(RunnerTest, IgnoredQuitRequestStillEnds) {
  static int frames = 0;
  // The counter is static because a lambda with a capture cannot become a function pointer; it is
  // reset in case the test runs more than once in a process.
  frames = 0;
  PlatformApp deaf{[] { return 1; }, [] { ++frames; }, [] {}};
  const char* args[] = {"--headless", "--frames", "2"};
  EXPECT_EQ(PlatformRun(nullptr, nullptr, {3, args}, SW_SHOWNORMAL, "test", deaf), 0);
  EXPECT_EQ(frames, 3);
}

// An unknown option returns 2 and help returns 0; both return before init.
TEST_F(RunnerTest, BadCommandLineRunsNothing) {
  EXPECT_EQ(run({"--headless", "--bogus"}), 2);
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_TRUE(events.empty());
}

// Control keys bring their own WM_CHAR directly after the key: Ctrl+C gives 3, Backspace 8, Enter
// 13, Escape 27. F11 and the plain 'A' give only WM_KEYDOWN; the characters 'a' and 233 come from
// the queued UTF-8 text.
TEST_F(RunnerTest, ScriptedKeyPressReachesHookWithMessageValues) {
  HeadlessQueueKey(1, VK_F11, 0, 3);
  HeadlessQueueKey(1, 'C', MK_CONTROL);
  HeadlessQueueKey(1, VK_BACK);
  HeadlessQueueKey(1, VK_RETURN);
  HeadlessQueueKey(1, VK_ESCAPE);
  HeadlessQueueKey(1, 'A');
  HeadlessQueueText(1, "a\xC3\xA9\xE2\x82\xAC");  // 'a', e-acute (233), euro sign (dropped)
  EXPECT_EQ(run({"--headless", "--frames", "1"}), 0);
  EXPECT_EQ(seen, (std::vector<Msg>{{WM_KEYDOWN, VK_F11, 3},
                                    {WM_KEYDOWN, 'C', 1},
                                    {WM_CHAR, 3, 1},
                                    {WM_KEYDOWN, VK_BACK, 1},
                                    {WM_CHAR, 8, 1},
                                    {WM_KEYDOWN, VK_RETURN, 1},
                                    {WM_CHAR, 13, 1},
                                    {WM_KEYDOWN, VK_ESCAPE, 1},
                                    {WM_CHAR, 27, 1},
                                    {WM_KEYDOWN, 'A', 1},
                                    {WM_CHAR, 'a', 1},
                                    {WM_CHAR, 233, 1}}));
  EXPECT_EQ(MessageRepeatCount(seen[0].lparam), 3);
}

TEST_F(RunnerTest, PointerMessagesCarryDisplayPointAndModifiers) {
  // A 1600x960 window shows the 640x480 display at scale 2 with 160-pixel bars.
  HeadlessSetWindowSize(1600, 960);
  // Subtract the bar, then halve: (180, 40) becomes (10, 20). The corner (1599, 959) gives x 719,
  // which is clamped to 639. The button messages carry only Shift and Control in wparam, so a
  // plain left press has 0 there.
  HeadlessQueueMouseMove(1, 160 + 20, 40, MK_SHIFT);
  HeadlessQueueButton(1, HeadlessButton::kLeft, true, 1599, 959);
  HeadlessQueueButton(1, HeadlessButton::kLeft, false, 10, 12);  // in the bar: clamped to x 0
  HeadlessQueueButton(1, HeadlessButton::kRight, true, 800, 480, MK_SHIFT | MK_CONTROL);
  HeadlessQueueButton(1, HeadlessButton::kRight, false, 800, 480);  // no message
  EXPECT_EQ(run({"--headless", "--frames", "1"}), 0);
  EXPECT_EQ(seen, (std::vector<Msg>{{WM_MOUSEMOVE, MK_SHIFT, MessagePoint(10, 20)},
                                    {WM_LBUTTONDOWN, 0, MessagePoint(639, 479)},
                                    {WM_LBUTTONUP, 0, MessagePoint(0, 6)},
                                    {WM_RBUTTONDOWN, MK_SHIFT | MK_CONTROL, MessagePoint(320, 240)}}));
  EXPECT_EQ(MessagePointX(seen[1].lparam), 639);
  EXPECT_EQ(MessagePointY(seen[1].lparam), 479);
}

TEST_F(RunnerTest, PointerMapsIntoReportedDisplaySize) {
  PlatformReportDisplaySize(0, 320, 240);
  // The display is half the window in each direction, and halves are dropped: 639 gives 319 and
  // 479 gives 239.
  HeadlessQueueMouseMove(1, 639, 479);
  EXPECT_EQ(run({"--headless", "--frames", "1"}), 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (Msg{WM_MOUSEMOVE, 0, MessagePoint(319, 239)}));
}

// The cursor is drawn only with focus and with the pointer inside. Frame 1 loses focus, frame 2
// regains it, in frame 3 the pointer leaves, and the fourth entry is the quit frame, still
// outside. The pointer leaving changes the drawing but sends no message.
TEST_F(RunnerTest, FocusChangesBecomeActivationAndGateCursorDrawing) {
  static std::vector<bool> drawing;
  drawing.clear();
  HeadlessQueueFocus(1, false);
  HeadlessQueueFocus(2, true);
  HeadlessQueuePointerInside(3, false);
  HeadlessQueueExpose(3);
  PlatformApp app{[] { return 1; },
                  [] {
                    drawing.push_back(PlatformCursorDrawing());
                    if (PlatformQuitRequested()) PlatformDestroyWindow(MainWindow());
                  },
                  [] {}};
  const char* args[] = {"--headless", "--frames", "3"};
  EXPECT_EQ(PlatformRun(nullptr, nullptr, {3, args}, SW_SHOWNORMAL, "test", app), 0);
  EXPECT_EQ(seen, (std::vector<Msg>{{WM_ACTIVATEAPP, 0, 0}, {WM_ACTIVATEAPP, 1, 0}, {WM_PAINT, 0, 0}}));
  EXPECT_EQ(drawing, (std::vector<bool>{false, true, false, false}));
}

// A hook that runs a modal loop: nested frames dispatch the following messages
// and call the application's frame, then control comes back to the outer frame.
int32_t modal_hook(PlatformWindow, uint32_t message, uint32_t wparam, int32_t, int32_t* result) {
  *result = 0;
  if (message == WM_KEYDOWN && wparam == 'M') {
    events.push_back("modal-begin");
    for (int i = 0; i < 2; ++i) RunPlatformFrame();
    events.push_back("modal-end");
  }
  // The key is logged after the modal loop, so "key M" comes after the keys handled inside it.
  if (message == WM_KEYDOWN) events.push_back("key " + std::string(1, static_cast<char>(wparam)));
  return 0;
}

// Nested frames share the frame count with the outer loop. M starts the modal loop in frame 1; the
// nested frames are 2 and 3, so Y, queued for 3, arrives there. The outer frame then finishes, and
// the limit of 4 allows one more before the quit frame.
TEST_F(RunnerTest, RunPlatformFrameInsideHookDispatchesAndReturns) {
  AddMessageHook(modal_hook);
  HeadlessQueueKey(1, 'M');
  HeadlessQueueKey(1, 'X');  // still pending when the modal loop starts
  HeadlessQueueKey(3, 'Y');  // arrives in the second nested frame
  EXPECT_EQ(run({"--headless", "--frames", "4"}), 0);
  RemoveMessageHook(modal_hook);
  EXPECT_EQ(events, (std::vector<std::string>{"init", "modal-begin", "key X", "frame", "key Y",
                                              "frame", "modal-end", "key M", "frame", "frame",
                                              "quit-frame", "shutdown"}));
}

int32_t self_removing_hook(PlatformWindow, uint32_t, uint32_t, int32_t, int32_t* result) {
  *result = 0;
  events.push_back("self-removing");
  RemoveMessageHook(self_removing_hook);
  RemoveMessageHook(recording_hook);  // removed before its turn: not called
  return 0;
}

TEST_F(RunnerTest, HooksRemovedDuringDispatchAreNotCalled) {
  // Hooks are called in the order they were added. The recorder is taken out and added again so
  // that it stands behind the hook that removes it.
  RemoveMessageHook(recording_hook);
  AddMessageHook(self_removing_hook);
  AddMessageHook(self_removing_hook);  // once only
  AddMessageHook(recording_hook);
  HeadlessQueueKey(1, 'A');
  HeadlessQueueKey(1, 'B');
  EXPECT_EQ(run({"--headless", "--frames", "1"}), 0);
  // Two keys but one call: the second registration was ignored, and a single removal was enough.
  EXPECT_EQ(std::count(events.begin(), events.end(), "self-removing"), 1);
  EXPECT_TRUE(seen.empty());
}

// Once the window is gone, the rest of the same frame is skipped: B is not delivered, and frame 2
// does not reach app_frame. Shutdown still runs, but no quit frame is seen, because the window
// needs no closing any more.
TEST_F(RunnerTest, DestroyingWindowInHookDropsPendingMessagesAndFrame) {
  static std::vector<uint32_t> keys;
  keys.clear();
  PlatformMessageHook destroyer = [](PlatformWindow window, uint32_t message, uint32_t wparam,
                                     int32_t, int32_t* result) -> int32_t {
    *result = 0;
    if (message != WM_KEYDOWN) return 0;
    keys.push_back(wparam);
    PlatformDestroyWindow(window);
    return 0;
  };
  AddMessageHook(destroyer);
  HeadlessQueueKey(2, 'A');
  HeadlessQueueKey(2, 'B');
  EXPECT_EQ(run({"--headless"}), 0);
  RemoveMessageHook(destroyer);
  EXPECT_EQ(keys, std::vector<uint32_t>{'A'});
  EXPECT_EQ(events, (std::vector<std::string>{"init", "frame", "shutdown"}));
}

// The clock moves before each application frame and not before init: init reads 0, the two frames
// 40 and 80, the quit frame 120.
TEST_F(RunnerTest, FakeClockAdvancesOncePerFrame) {
  static std::vector<uint32_t> ticks;
  ticks.clear();
  PlatformApp app{[] {
                    ticks.push_back(PlatformTicks());
                    return 1;
                  },
                  [] {
                    ticks.push_back(PlatformTicks());
                    if (PlatformQuitRequested()) PlatformDestroyWindow(MainWindow());
                  },
                  [] {}};
  const char* args[] = {"--headless", "--frames", "2", "--fake-clock", "40"};
  EXPECT_EQ(PlatformRun(nullptr, nullptr, {5, args}, SW_SHOWNORMAL, "test", app), 0);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{0, 40, 80, 120}));
  PlatformClockSetFake(0, 0);
}

// PlatformShowCursor returns the new count, which starts at 0 and goes below it. The count
// outlives a run, so the calls are balanced back to 0.
TEST_F(RunnerTest, CursorCounterAndCapture) {
  static bool captured_in_frame = false;
  PlatformApp app{[] {
                    PlatformCaptureMouse(MainWindow());
                    return 1;
                  },
                  [] {
                    captured_in_frame = PlatformMouseCaptured();
                    PlatformDestroyWindow(MainWindow());
                  },
                  [] {}};
  EXPECT_EQ(PlatformShowCursor(false), -1);
  EXPECT_EQ(PlatformShowCursor(false), -2);
  EXPECT_EQ(PlatformShowCursor(true), -1);
  EXPECT_EQ(PlatformShowCursor(true), 0);
  // Capturing without a window is ignored. Inside init the window already exists, so the capture
  // taken there holds into the first frame.
  PlatformCaptureMouse(MainWindow());  // no window yet
  EXPECT_FALSE(PlatformMouseCaptured());
  const char* args[] = {"--headless"};
  EXPECT_EQ(PlatformRun(nullptr, nullptr, {1, args}, SW_SHOWNORMAL, "test", app), 0);
  EXPECT_TRUE(captured_in_frame);
  EXPECT_FALSE(PlatformMouseCaptured());  // released with the window
}

// No fixture and no run are involved here: these calls must cope with there being no window and no
// loop at all.
TEST(RunnerOutsideRun, FrameAndWindowCallsAreHarmless) {
  RunPlatformFrame();
  EXPECT_EQ(MainWindow(), nullptr);
  PlatformDestroyWindow(nullptr);
  PlatformShowWindow(nullptr, SW_MINIMIZE);
  EXPECT_FALSE(PlatformCursorDrawing());
}

}  // namespace
