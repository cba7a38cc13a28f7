// The selection panel: its modes and transitions with the animation deleted
// after the frame, the design kind, the random design and its question, and
// the help of the maps it shows.
#include "../../media/tests/flic_builder.h"
#include "control_fixture.h"
#include "gui/control_hooks.h"
#include "gui/gui_tuning.h"
#include "gui/message_box.h"
#include "gui/region_map.h"
#include "gui/scene.h"
#include "gui/switchable_view.h"
#include "media/flic.h"
#include "media/flic_animation.h"

namespace {

// The tests drive a selection panel by numbered messages and read back its mode, the child it
// shows, the messages it sends and the sounds it plays. The set-up writes the small region maps,
// the mask and the two transition movies to disk, then adds the panel. The question box and the
// random design are replaced by hooks that answer and record through the static members, so no
// test waits for input. The tear-down puts the real hooks back before the base fixture ends.
class SwitchableViewTest : public ControlTest {
 protected:
  // Static because AnswerBox and the captureless lambdas in SetUp have no fixture object to reach.
  // SetUp must reset each of these, or a value would carry over from the test before.
  static inline int32_t answer = 0;  // what the question's box answers
  static inline int boxes = 0;
  // The kind passed to each call of the design hook, in order: the size counts the designs made,
  // the elements show for which kind.
  static inline std::vector<int32_t> made;
  static inline bool empty = true;
  SwitchableView* view = nullptr;

  // Takes the place of the function that runs a frame for the box: it sends the chosen answer
  // straight to the overlay. The cast is unchecked, so it may run only while a message box is the
  // overlay.
  static void AnswerBox() {
    ++boxes;
    WidgetMessage m{answer, 0, nullptr, nullptr};
    static_cast<MessageBoxScreen*>(SceneOverlay())->HandleMessage(&m);
  }
  void SetUp() override {
    ControlTest::SetUp();
    MessageBoxRunFrame = AnswerBox;
    boxes = 0;
    answer = kMessageBoxOk;
    made.clear();
    empty = true;
    // Reads the flag at each call, so a test can change it after the panel exists.
    RandomDesignHooks.designIsEmpty = [] { return empty; };
    RandomDesignHooks.makeRandomDesign = [](int32_t kind) { made.push_back(kind); };
    // One row of four pixels, one for each region. With the panel's left edge at 10, x = 12 is
    // region 3 and x = 13 is region 4.
    WriteImage("mask.bmp", {{1, 2, 3, 4}});
    // Each description names its own normal image, which is how Description() tells the maps
    // apart.
    for (const char* name : {kCategoryDescriptions[0], kCategoryDescriptions[1], kPaintColoursDescription})
      WriteUserText(std::string("screens/") + name + ".rgn",
                    std::string("select\nregions 4\nmask mask.bmp\nnormal ") + name + ".bmp\n");
    WriteUserText("screens/box.scr", "button 0 0 10 10 5000 \"\" \"\" \"\" \"\"\n");
    Bytes frames;
    // Two frames of four pixels, filled with 1 and then 2, the size of the panel.
    for (int k = 0; k < 2; ++k) frames = Cat({frames, FrameOf({SubChunk(kFlicCopy, Bytes(4, uint8_t(k + 1)))})});
    const Bytes flic = FlicFileOf(kFlicMagicFlc, 2, 4, 1, frames);
    WriteUserFile(std::string("movies/") + kToPaintAnimation, flic);
    WriteUserFile(std::string("movies/") + kToCategoriesAnimation, flic);
    // Added last: the panel shows its first map as soon as it exists, so the files must be on disk
    // by then.
    view = Add(new SwitchableView(UiRect{10, 10, 14, 11}));
  }
  void TearDown() override {
    RandomDesignHooks = RandomDesignHookTable{};
    MessageBoxRunFrame = RunPlatformFrame;
    ControlTest::TearDown();
  }
  // The box's screen takes the root while it is open; a current screen's
  // Resume would take it back.
  void Random() {
    Send(2027);
    RootWidget = root;
  }
  // Gives an empty string while an animation is the child, since the cast to a map then fails.
  const char* Description() {
    auto* map = dynamic_cast<RegionMap*>(view->child);
    return map ? map->normalImageName.text : "";
  }
  // Updates until the transition ends; then the frame's deferred deletions.
  void PlayTransition() {
    // Modes 2 and 3 are the transitions. Ten updates at most, so a transition that never ends
    // fails the test and does not hang it. The deletions are left to the caller, who can count the
    // live widgets before and after them.
    for (int i = 0; i < 10 && (view->mode == 2 || view->mode == 3); ++i) root->Update(0.1f);
  }
};

// Goes 0, 2, 1, 3, 0 by way of the animations, then 0, 1, 0 by the direct messages.
TEST_F(SwitchableViewTest, ModesAndTransitions) {
  EXPECT_EQ(view->mode, 0);
  EXPECT_STREQ(Description(), "categories_1.bmp");
  // The pointer is kept to show that the same map stays, and not an equal one built anew.
  Widget* first = view->child;
  Send(2024);
  EXPECT_EQ(view->child, first) << "2024 in mode 0 changes nothing";
  EXPECT_EQ(view->mode, 0);

  Send(2023);
  EXPECT_EQ(view->mode, 2);
  ASSERT_NE(dynamic_cast<FlicAnimation*>(view->child), nullptr);
  EXPECT_EQ(sound->Names("PlayFromStart"), std::vector<std::string>{kViewTransitionSound});
  // Counted while the animation is the child. Afterwards the new map and the finished animation
  // both live, which makes one more; the deferred deletion brings the count back.
  const int32_t live = LiveWidgetCount;
  PlayTransition();
  EXPECT_EQ(view->mode, 1);
  EXPECT_STREQ(Description(), "paint_colours.bmp");
  EXPECT_EQ(LiveWidgetCount, live + 1) << "the finished animation waits for the end of the frame";
  // The end of the animation is announced by the message that, further down, switches to mode 1
  // directly.
  EXPECT_GE(log->Count(2025), 1);
  DeleteDeferredWidgets();
  EXPECT_EQ(LiveWidgetCount, live);

  Widget* paint = view->child;
  Send(2023);
  EXPECT_EQ(view->child, paint) << "2023 in mode 1 changes nothing";
  Send(2024);
  EXPECT_EQ(view->mode, 3);
  PlayTransition();
  SceneManagerTick();  // the frame's end deletes the animation
  EXPECT_EQ(view->mode, 0);
  EXPECT_STREQ(Description(), "categories_1.bmp");
  EXPECT_EQ(LiveWidgetCount, live);

  Send(2025);
  EXPECT_EQ(view->mode, 1) << "2025 switches directly";
  Send(2026);
  EXPECT_EQ(view->mode, 0);
}

// The panel starts with kind 1, so sending 1 is no change and sending 2 is the first one.
TEST_F(SwitchableViewTest, DesignKind) {
  Send(2020, 1);
  EXPECT_EQ(log->Count(2022), 0) << "the current kind sends nothing";
  EXPECT_TRUE(sound->calls.empty()) << "and plays nothing";
  Send(2020, 2);
  EXPECT_EQ(log->Count(2022), 1);
  EXPECT_EQ(sound->Names("PlayFromStart"), std::vector<std::string>{kKindChangeSound});
  EXPECT_EQ(view->designKind, 2);
  EXPECT_STREQ(Description(), "categories_1.bmp") << "the map shown keeps its description";
  // Leaving mode 0 and coming back builds the category map again, and only then does it follow the
  // new kind.
  Send(2025);
  Send(2026);
  EXPECT_STREQ(Description(), "categories_2.bmp");
}

TEST_F(SwitchableViewTest, RandomDesign) {
  const std::vector<std::string> generating{std::string("PlayLooping ") + kRandomWorkingSound,
                                            std::string("Stop ") + kRandomWorkingSound,
                                            std::string("PlayFromStart ") + kRandomDoneSound};
  Random();
  EXPECT_EQ(boxes, 0) << "an empty design is replaced without asking";
  EXPECT_EQ(made, std::vector<int32_t>{1});
  EXPECT_EQ(sound->Lines(), generating);

  // 2013 withdraws a confirmation, so with a design that is not empty the next 2027 has to ask.
  Send(2013);
  empty = false;
  answer = kMessageBoxCancel;
  sound->calls.clear();
  Random();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(made.size(), 1u) << "Cancel changes nothing";
  EXPECT_FALSE(view->randomConfirmed);

  answer = kMessageBoxOk;
  Send(2020, 2);
  Random();
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(made, (std::vector<int32_t>{1, 2}));
  Random();
  EXPECT_EQ(boxes, 2) << "confirmed: the next asks nothing";
  EXPECT_EQ(made.size(), 3u);
  // The answer is still OK, so the third box also leads to a design, the fourth in all. That is
  // the number the last check expects to stay.
  Send(2013);
  Random();
  EXPECT_EQ(boxes, 3) << "until the design changes";

  RandomDesignHooks = RandomDesignHookTable{};
  Random();
  EXPECT_EQ(boxes, 3) << "without the hooks 2027 does nothing";
  EXPECT_EQ(made.size(), 4u);
}

// Each row shows a map, clicks one of its pixels and expects exactly one help message, with the
// topic in the parameter and the region number, or 0, in the data pointer.
TEST_F(SwitchableViewTest, HelpOfTheMaps) {
  struct Case {
    const char* what;
    int32_t mode;
    RegionHelp help;  // kNone: the map's own
    int16_t x;
    intptr_t param;
    intptr_t data;
  } cases[] = {
      {"the category map", 0, RegionHelp::kNone, 12, 2021, 3},
      {"the paint map", 1, RegionHelp::kNone, 13, 2003, 4},
      {"a two-region map, region 1", 0, RegionHelp::kTwoRegion, 10, 2023, 0},
      {"a two-region map, region 2", 0, RegionHelp::kTwoRegion, 11, 2024, 0},
      {"a one-topic map", 1, RegionHelp::kOneTopic, 12, 2020, 0},
  };
  for (const Case& c : cases) {
    view->SetMode(c.mode);
    // Looked up again for each row, because a change of mode replaces the child.
    auto* map = dynamic_cast<RegionMap*>(view->child);
    ASSERT_NE(map, nullptr);
    if (c.help != RegionHelp::kNone) map->helpMode = c.help;
    log->seen.clear();
    log->data.clear();
    // Sent through the root to cover the routing too; y = 10 is the only row the mask has.
    EXPECT_TRUE(root->OnHelpClick(c.x, 10)) << c.what;
    ASSERT_EQ(log->seen.size(), 1u) << c.what;
    EXPECT_EQ(log->seen[0], (std::pair<int32_t, intptr_t>{30001, c.param})) << c.what;
    EXPECT_EQ(log->data[0], reinterpret_cast<void*>(c.data)) << c.what;
  }
  // Asked of the panel itself: the root passes a click only to children under the point, so from
  // there this one would not arrive.
  EXPECT_FALSE(view->OnHelpClick(30, 30)) << "no region: not handled";
}

}  // namespace
