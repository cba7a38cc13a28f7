// Routing of input, messages and painting through widgets and containers, and
// the window-message hook.
#include <string>

#include "gui/input_state.h"
#include "gui/widget.h"
#include "gui_fixture.h"
#include "platform/window_messages.h"

namespace {

// Logs every call as "<name>:<what>" and answers `handles`.
struct Probe : Widget {
  std::string name;
  // Shared by the probes of a test, so its order is the order of calls across widgets. The probe
  // does not own it, and it must outlive the probe.
  std::vector<std::string>* log;
  // True ends the routing at this probe; false lets the container try the next one.
  bool handles;
  Probe(std::string n, UiRect r, std::vector<std::string>* l, bool h = true) : Widget(r), name(std::move(n)), log(l), handles(h) {}
  // Logs before it answers, so a call that the probe refuses shows up too.
  bool Note(const std::string& what) {
    log->push_back(name + ":" + what);
    return handles;
  }
  bool OnMouseMove(int16_t, int16_t) override { return Note("move"); }
  bool OnMouseDown(int16_t, int16_t) override { return Note("down"); }
  bool OnMouseUp(int16_t, int16_t) override { return Note("up"); }
  bool OnKey(uint8_t code, int32_t repeat) override { return Note("key" + std::to_string(code) + "x" + std::to_string(repeat)); }
  // Updates and painting have no answer, so what Note returns is dropped.
  void Update(float) override { Note("update"); }
  bool OnHelpClick(int16_t, int16_t) override { return Note("help"); }
  // The parameter is kept beside the log and not in it: it may be a pointer, whose value differs
  // from run to run and could not be compared as text.
  bool HandleMessage(WidgetMessage* m) override {
    last_param = m->param;
    return Note("msg" + std::to_string(m->id));
  }
  void Paint(Canvas*, const UiRect*) override { Note("paint"); }
  intptr_t last_param = 0;
};

// Three overlapping probes, each reaching further than the one before. The point (10, 10) lies in
// all three, (55, 10) in b and c, and (70, 70) in c alone. As c is disabled and covers everything,
// a route that forgets to skip disabled widgets shows in the log.
struct Tree {
  // Declared before the root, so it is destroyed after it and the probes never log into a dead
  // vector.
  std::vector<std::string> log;
  ContainerWidget root{UiRect{0, 0, 100, 100}};
  Probe* first;
  Probe* second;
  Probe* disabled;
  Tree(bool first_handles) {
    first = new Probe("a", {0, 0, 50, 50}, &log, first_handles);
    second = new Probe("b", {0, 0, 60, 60}, &log);
    disabled = new Probe("c", {0, 0, 100, 100}, &log);
    disabled->Disable();
    root.AddChild(first);
    root.AddChild(second);
    root.AddChild(disabled);
  }
};

// The logs are compared whole, so a row also proves which probes were not asked.
TEST(ContainerRouting, Table) {
  struct Case {
    const char* what;
    // False makes a refuse, which is the only way to see that the call goes on to b.
    bool first_handles;
    void (*act)(Tree&);
    std::vector<std::string> log;
  } cases[] = {
      {"press to the first taker", true, [](Tree& t) { t.root.OnMouseDown(10, 10); }, {"a:down"}},
      {"press passed on", false, [](Tree& t) { t.root.OnMouseDown(10, 10); }, {"a:down", "b:down"}},
      {"press outside the first", true, [](Tree& t) { t.root.OnMouseDown(55, 10); }, {"b:down"}},
      {"keys", false, [](Tree& t) { t.root.OnKey(19, 1); }, {"a:key19x1", "b:key19x1"}},
      {"updates skip disabled", true, [](Tree& t) { t.root.Update(0.1f); }, {"a:update", "b:update"}},
      {"messages", false, [](Tree& t) { WidgetMessage{7, 0, nullptr, nullptr}.Send(&t.root); }, {"a:msg7", "b:msg7"}},
      {"help asks disabled too", false, [](Tree& t) { t.root.OnHelpClick(70, 70); }, {"c:help"}},
      {"painting includes disabled", true,
       [](Tree& t) {
         TestCanvas c(100, 100, 0);
         t.root.Draw(&c.canvas, nullptr);
       },
       {"a:paint", "b:paint", "c:paint"}},
      {"a clip off the widget paints nothing", true,
       [](Tree& t) {
         TestCanvas c(100, 100, 0);
         // Lies beyond a, which ends at 50, and b, which ends at 60, so only c meets it.
         const UiRect clip{70, 70, 90, 90};
         t.root.Draw(&c.canvas, &clip);
       },
       {"c:paint"}},
  };
  for (const Case& c : cases) {
    // A new tree for each row keeps the log of one out of the next.
    Tree t(c.first_handles);
    c.act(t);
    EXPECT_EQ(t.log, c.log) << c.what;
  }
  Tree t(true);
  const Point p{70, 70};
  // The search by position finds disabled widgets too, unlike presses and updates.
  EXPECT_EQ(t.root.FindWidgetAt(&p), t.disabled);
  const Point outside{200, 200};
  // Off the root the answer is null, not the root itself.
  EXPECT_EQ(t.root.FindWidgetAt(&outside), nullptr);
}

TEST(WidgetMessages, IdsZeroAndMinusOneAndDisabledAreDroppedAndParamsArriveIntact) {
  std::vector<std::string> log;
  Probe w("w", {0, 0, 10, 10}, &log);
  // The probe would answer true, so false together with the empty log shows that the message was
  // dropped before reaching it.
  for (int32_t id : {0, -1}) EXPECT_FALSE((WidgetMessage{id, 0, nullptr, nullptr}.Send(&w)));
  EXPECT_TRUE(log.empty());
  // An address as parameter shows that the full pointer width arrives.
  int payload = 0;
  const intptr_t pointer = reinterpret_cast<intptr_t>(&payload);
  // Without an argument Send goes to the widget named in the message itself.
  EXPECT_TRUE((WidgetMessage{3004, pointer, nullptr, &w}.Send()));
  EXPECT_EQ(w.last_param, pointer);
  // A message that names no widget goes to the root. This is not reset at the end because the
  // probe's destructor clears it, as the next test checks.
  RootWidget = &w;
  EXPECT_TRUE((WidgetMessage{5, 0, nullptr, nullptr}.Send()));
  w.Disable();
  EXPECT_FALSE((WidgetMessage{5, 0, nullptr, nullptr}.Send()));
}

TEST(WidgetLifetime, HookFollowsLiveWidgetsAndGlobalsClear) {
  // The counts are compared with this one, so widgets alive from elsewhere do not matter.
  const int32_t before = LiveWidgetCount;
  std::vector<std::string> log;
  {
    Probe a("a", {0, 0, 1, 1}, &log);
    EXPECT_EQ(LiveWidgetCount, before + 1);
    {
      Probe b("b", {0, 0, 1, 1}, &log);
      // The inner probe is both root and focus holder; its destruction at the end of the block
      // must clear both pointers, or they would dangle.
      RootWidget = &b;
      FocusWidget = &b;
    }
    EXPECT_EQ(RootWidget, nullptr);
    EXPECT_EQ(FocusWidget, nullptr);
    EXPECT_EQ(LiveWidgetCount, before + 1);
    // With no root left there is nobody to send to, and the message is refused.
    EXPECT_FALSE((WidgetMessage{5, 0, nullptr, nullptr}.Send()));
  }
  EXPECT_EQ(LiveWidgetCount, before);
}

int32_t Hook(uint32_t message, uint32_t wparam, int32_t lparam) {
  // Set to 7 so that the 0 checked below can only have been written by the hook.
  int32_t result = 7;
  const int32_t answer = WindowMessageHook(nullptr, message, wparam, lparam, &result);
  EXPECT_EQ(result, 0);
  return answer;
}

TEST(WindowHook, KeysCharactersAndThePointer) {
  std::vector<std::string> log;
  Probe root("root", {0, 0, 640, 480}, &log);
  Probe focus("focus", {0, 0, 10, 10}, &log);
  RootWidget = &root;
  // A character arrives as its own code, 97 for a. Keys without a character come by WM_KEYDOWN:
  // the fifth function key as 19 and Left as 28, while Home gives nothing here. The last argument
  // brings the repeat count.
  Hook(WM_CHAR, 'a', 1);
  Hook(WM_KEYDOWN, VK_F1 + 4, 1);
  Hook(WM_KEYDOWN, VK_HOME, 1);
  Hook(WM_KEYDOWN, VK_LEFT, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"root:key97x1", "root:key19x1", "root:key28x2"}));
  log.clear();
  Hook(WM_MOUSEMOVE, 0, MessagePoint(30, 40));
  EXPECT_EQ(PointerPosition.x, 30);
  EXPECT_EQ(PointerPosition.y, 40);
  EXPECT_EQ(log, (std::vector<std::string>{"root:move"}));
  log.clear();
  FocusWidget = &focus;
  focus.Disable();  // a disabled focus holder: pointer input reaches nobody
  // The button state is followed although no widget hears of the press.
  Hook(WM_LBUTTONDOWN, 0, MessagePoint(5, 5));
  EXPECT_TRUE(LeftButtonDown);
  Hook(WM_LBUTTONUP, 0, MessagePoint(5, 5));
  EXPECT_FALSE(LeftButtonDown);
  EXPECT_TRUE(log.empty());
  focus.Enable();
  // Freezing stops the pointer position and the calls to widgets, but the button state still
  // follows the press. Keys go on, and to the root even while another widget has the focus.
  FreezeMouseInput();
  Hook(WM_MOUSEMOVE, 0, MessagePoint(1, 2));
  Hook(WM_LBUTTONDOWN, 0, MessagePoint(1, 2));
  EXPECT_TRUE(LeftButtonDown);
  Hook(WM_CHAR, 'x', 1);
  EXPECT_EQ(PointerPosition.x, 30);
  EXPECT_EQ(log, (std::vector<std::string>{"root:key120x1"}));
  UnfreezeMouseInput();
  // Thawed, the release reaches the enabled focus holder although the root covers the point too.
  Hook(WM_LBUTTONUP, 0, MessagePoint(1, 2));
  EXPECT_EQ(log.back(), "focus:up");
  FocusWidget = nullptr;
  RootWidget = nullptr;
}

TEST(WindowHook, ShiftControlRightPressRecordsAJournalFromTimeZero) {
  FakeClock clock;
  std::vector<std::string> log;
  Probe root("root", {0, 0, 640, 480}, &log);
  RootWidget = &root;
  const std::string path = ScratchPath("record.jnl");
  JournalStartRecording(path.c_str());
  ASSERT_TRUE(JournalRecording());
  // The clock starts with the first event, so this wait must not appear and the press is written
  // at 0.
  FakeClock::ticks += 5000;  // time before the first event does not count
  Hook(WM_LBUTTONDOWN, 0, MessagePoint(100, 100));
  // 1500 ticks are written as 1.5, that is, in seconds.
  FakeClock::ticks += 1500;
  Hook(WM_CHAR, 'q', 2);
  // The right press with both keys held ends the recording and leaves no line of its own. It must
  // come before the file is read.
  Hook(WM_RBUTTONDOWN, MK_SHIFT | MK_CONTROL, MessagePoint(0, 0));
  EXPECT_FALSE(JournalRecording());
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  // Zeroed, and read to one byte less than its size, so the text is terminated whatever the length
  // of the file.
  char text[256] = {};
  std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  // 113 is the code of q and 2 its repeat count.
  EXPECT_STREQ(text, "0 D 100 100\n1.5 K 113 2\n");
  RootWidget = nullptr;
}

}  // namespace
