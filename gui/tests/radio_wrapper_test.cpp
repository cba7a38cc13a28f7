// Radio groups and buttons; the widget wrapper's forwarding; image widgets,
// the image panel and the delayed action.
#include <string>

#include "control_fixture.h"
#include "gui/image_widgets.h"
#include "gui/radio_group.h"
#include "gui/widget_wrapper.h"

namespace {

// Checks widgets that choose, wrap or delay other widgets. The radio tests press buttons and
// compare the selection, the sounds and the messages, including their order. Recorder, a widget
// that writes every call it gets into a list, then stands in as the child of a WidgetWrapper, in
// the deferred deletion queue and inside an image panel, so forwarding, ownership and deletion can
// be read from one sequence. The remaining tests step a DelayedAction through time and draw images
// on small canvases.
class RadioTest : public ControlTest {
 protected:
  RadioGroup* group = nullptr;
  RadioButton* first = nullptr;
  RadioButton* second = nullptr;
  RadioButton* third = nullptr;
  void SetUp() override {
    ControlTest::SetUp();
    // The buttons stand side by side, ten pixels wide, and carry ids 41 to 43, so x = 15 presses
    // the second one and posts 42.
    group = Add(new RadioGroup(UiRect{0, 0, 100, 10}));
    first = group->CreateButton(UiRect{0, 0, 10, 10}, nullptr, "up1.wav", nullptr, "down1.wav", 41);
    second = group->CreateButton(UiRect{10, 0, 20, 10}, nullptr, "up2.wav", nullptr, "down2.wav", 42);
    third = group->CreateButton(UiRect{20, 0, 30, 10}, nullptr, "up3.wav", nullptr, "down3.wav", 43);
  }
};

// Notes which button looked selected when a message arrived.
struct SelectionWitness : Widget {
  // Not owned: the button belongs to the group and must be alive whenever a message arrives.
  RadioButton* watched;
  std::vector<bool> seen;
  explicit SelectionWitness(RadioButton* w) : Widget(UiRect{0, 0, 1, 1}), watched(w) {}
  // Answering false leaves the message unhandled, so the witness does not keep it from other
  // widgets.
  bool HandleMessage(WidgetMessage*) override {
    seen.push_back(watched->pressedLook);
    return false;
  }
};

TEST_F(RadioTest, SelectionRules) {
  EXPECT_TRUE(first->pressedLook) << "the first button is selected silently";
  EXPECT_FALSE(second->pressedLook);
  EXPECT_EQ(group->selected, first);
  EXPECT_TRUE(sound->calls.empty());
  EXPECT_TRUE(log->seen.empty());

  Press(5, 5);
  EXPECT_TRUE(log->seen.empty()) << "the selected button again: nothing";
  EXPECT_TRUE(sound->calls.empty());

  // Added before the press so that it records the moment of the message. Seeing true proves that
  // the message goes out before the selection moves from first to second.
  SelectionWitness* witness = Add(new SelectionWitness(first));
  Press(15, 5);
  EXPECT_EQ(Ids(), std::vector<int32_t>{42});
  EXPECT_EQ(witness->seen, std::vector<bool>{true}) << "the receiver still sees the old selection";
  // One sound for the press, the new button's down sound. The button that loses the selection
  // stays quiet.
  EXPECT_EQ(sound->Names("PlayFromStart"), std::vector<std::string>{"down2.wav"});
  EXPECT_FALSE(first->pressedLook);
  EXPECT_TRUE(second->pressedLook);
  EXPECT_EQ(group->selected, second);

  // Cleared so that the empty lists checked below speak for the Select calls alone.
  sound->calls.clear();
  log->seen.clear();
  // Selecting the selected button again must not switch it off.
  second->Select();
  EXPECT_TRUE(second->pressedLook);
  third->Select();
  EXPECT_FALSE(second->pressedLook) << "Select deselects the former silently";
  EXPECT_TRUE(third->pressedLook);
  EXPECT_EQ(group->selected, third);
  EXPECT_TRUE(sound->calls.empty());
  EXPECT_TRUE(log->seen.empty());
  // A null button is ignored, so the group keeps its three children.
  group->AddButton(nullptr);
  EXPECT_EQ(group->children.size(), 3u);
}

// Logs every call with its arguments.
struct Recorder : Widget {
  // Not owned, and it must outlive the widget because the destructor still writes to it.
  std::vector<std::string>* calls;
  Recorder(UiRect r, std::vector<std::string>* c) : Widget(r), calls(c) {}
  // Returns true so that a handler can log the call and answer "handled" in one expression.
  bool Note(std::string what) {
    calls->push_back(std::move(what));
    return true;
  }
  static std::string Xy(int x, int y) { return " " + std::to_string(x) + "," + std::to_string(y); }
  bool OnMouseMove(int16_t x, int16_t y) override { return Note("move" + Xy(x, y)); }
  bool OnMouseDown(int16_t x, int16_t y) override { return Note("down" + Xy(x, y)); }
  bool OnMouseUp(int16_t x, int16_t y) override { return Note("up" + Xy(x, y)); }
  bool OnKey(uint8_t code, int32_t repeat) override { return Note("key" + Xy(code, repeat)); }
  // Seconds are logged as whole milliseconds: 0.25 becomes "update 250".
  void Update(float s) override { Note("update " + std::to_string(int(s * 1000))); }
  bool OnHelpClick(int16_t x, int16_t y) override { return Note("help" + Xy(x, y)); }
  bool HandleMessage(WidgetMessage* m) override { return Note("message " + std::to_string(m->id)); }
  // The base runs too, since the tests also check the enabled flag. Disable and MoveBy do the same
  // for the flag and the rectangle.
  void Enable() override {
    Widget::Enable();
    Note("enable");
  }
  void Disable() override {
    Widget::Disable();
    Note("disable");
  }
  void MoveBy(int32_t dx, int32_t dy) override {
    Widget::MoveBy(dx, dy);
    Note("move by" + Xy(dx, dy));
  }
  void LoadResources() override { Note("load"); }
  void ReleaseResources() override { Note("release"); }
  // Overrides Paint and not Draw, so the entry appears only when drawing really gets as far as
  // painting.
  void Paint(Canvas*, const UiRect*) override { Note("paint"); }
  ~Recorder() override { calls->push_back("deleted"); }
};

TEST(WidgetWrapper, ForwardsEachOperationOnce) {
  std::vector<std::string> calls;
  // The wrapper takes ownership of the recorder, and deleting the wrapper deletes it as well.
  auto* wrapper = new WidgetWrapper(new Recorder(UiRect{10, 10, 30, 30}, &calls));
  // The wrapper takes over its child's rectangle.
  EXPECT_EQ(wrapper->rect, (UiRect{10, 10, 30, 30}));
  WidgetMessage m{77, 0, nullptr, nullptr};
  EXPECT_TRUE(wrapper->OnMouseMove(11, 12));
  EXPECT_TRUE(wrapper->OnMouseDown(13, 14));
  EXPECT_TRUE(wrapper->OnMouseUp(15, 16));
  EXPECT_TRUE(wrapper->OnKey(65, 2));
  wrapper->Update(0.25f);
  EXPECT_TRUE(wrapper->OnHelpClick(17, 18));
  EXPECT_TRUE(wrapper->HandleMessage(&m));
  wrapper->Disable();
  EXPECT_EQ(wrapper->enabled, 0);
  EXPECT_EQ(wrapper->child->enabled, 0);
  wrapper->Enable();
  EXPECT_EQ(wrapper->enabled, 1);
  wrapper->MoveBy(5, -3);
  EXPECT_EQ(wrapper->rect, (UiRect{15, 7, 35, 27}));
  // Both rectangles move exactly once: 10 + 5 = 15 and 10 - 3 = 7. A child moved twice would stand
  // at 20, 4.
  EXPECT_EQ(wrapper->child->rect, (UiRect{15, 7, 35, 27}));
  wrapper->LoadResources();
  wrapper->ReleaseResources();
  TestCanvas c(40, 40, 0);
  wrapper->Draw(&c.canvas, nullptr);
  delete wrapper;
  // The last two entries come from deleting the wrapper: the child's resources are released before
  // the child is destroyed. The earlier "release" is the explicit call.
  EXPECT_EQ(calls, (std::vector<std::string>{"move 11,12", "down 13,14", "up 15,16", "key 65,2", "update 250",
                                              "help 17,18", "message 77", "disable", "enable", "move by 5,-3", "load",
                                              "release", "paint", "release", "deleted"}));
  // A wrapper without a child is allowed and answers that nothing was handled.
  WidgetWrapper empty(nullptr);
  EXPECT_FALSE(empty.OnMouseDown(0, 0));
  EXPECT_FALSE(empty.HandleMessage(&m));
}

TEST(WidgetWrapper, DeferredDeletionRunsAfterTheFrame) {
  std::vector<std::string> calls;
  DeferWidgetDeletion(new Recorder(UiRect{0, 0, 1, 1}, &calls));
  // A null widget is accepted and adds nothing: the list below holds the entries of one widget.
  DeferWidgetDeletion(nullptr);
  EXPECT_TRUE(calls.empty());
  DeleteDeferredWidgets();
  EXPECT_EQ(calls, (std::vector<std::string>{"release", "deleted"}));
  // The first call emptied the list, so a second one must not delete the widget again.
  DeleteDeferredWidgets();
  EXPECT_EQ(calls.size(), 2u);
  // Frames run while a hold lives (a modal loop inside a handler) keep the list.
  {
    DeferredDeletionHold outer;
    DeferWidgetDeletion(new Recorder(UiRect{0, 0, 1, 1}, &calls));
    {
      // Holds nest. The end of the inner one must not lift the outer one, so the deletion call
      // after it still does nothing.
      DeferredDeletionHold inner;
    }
    DeleteDeferredWidgets();
    EXPECT_EQ(calls.size(), 2u);
  }
  // With both holds gone the kept widget is released and deleted, which brings the two earlier
  // entries to four.
  DeleteDeferredWidgets();
  EXPECT_EQ(calls.size(), 4u);
}

class ImageWidgetsTest : public ControlTest {};

TEST_F(ImageWidgetsTest, DelayedActionTimes) {
  struct Case {
    const char* what;
    // Both times are in seconds, counted over the sum of the steps.
    float show, hide;
    std::vector<float> steps;
    std::vector<int> enabled;  // the child's after each step
  } cases[] = {
      {"a delay of 0 shows on the first positive step", 0.0f, 0.0f, {0.0f, 0.1f}, {0, 1}},
      {"shown during (1, 3]", 1.0f, 3.0f, {1.0f, 0.5f, 1.5f, 0.5f, 10.0f}, {0, 1, 1, 0, 0}},
      {"hide time 0: shown for good", 1.0f, 0.0f, {2.0f, 100.0f}, {1, 1}},
  };
  for (const Case& c : cases) {
    auto* child = new Widget(UiRect{0, 0, 5, 5});
    DelayedAction delayed(child, c.show, c.hide);
    // Construction disables the child but leaves the action itself enabled.
    EXPECT_EQ(child->enabled, 0) << c.what;
    EXPECT_EQ(delayed.enabled, 1) << c.what;
    std::vector<int> seen;
    // For the times 1 and 3 the sums are 1.0, 1.5, 3.0, 3.5 and 13.5. The child is still off at
    // exactly 1, still on at exactly 3, and off for good afterwards.
    for (float s : c.steps) {
      delayed.Update(s);
      seen.push_back(child->enabled);
    }
    EXPECT_EQ(seen, c.enabled) << c.what;
  }
}

TEST_F(ImageWidgetsTest, ImagesAndThePanel) {
  WriteSolid("a.bmp", 4, 4, 21);
  WriteSolid("b.bmp", 4, 4, 22);
  ImageWidget none(UiRect{0, 0, 4, 4}, "");
  TestCanvas blank(8, 8, 0);
  none.Draw(&blank.canvas, nullptr);
  EXPECT_EQ(none.image, nullptr);
  EXPECT_EQ(blank.At(0, 0), 0);
  ImageWidget shown(UiRect{2, 2, 6, 6}, "a.bmp");
  TestCanvas c(8, 8, 0);
  shown.Draw(&c.canvas, nullptr);
  // The image starts at the corner of the rectangle, so (2, 2) has its colour and (1, 1) keeps the
  // background.
  EXPECT_EQ(c.At(2, 2), 21);
  EXPECT_EQ(c.At(1, 1), 0);

  TextList* panel = Add(new TextList(UiRect{0, 0, 4, 4}, "a.bmp", 31021));
  // Each item ties an image name to a message id; when that message arrives, the panel changes to
  // that image.
  panel->AddItem("a.bmp", 7012);
  panel->AddItem("b.bmp", 7013);
  panel->AddTextChild("caption", 0, 0, 4, 1, 9, "block");
  std::vector<std::string> calls;
  Recorder* recorder = new Recorder(UiRect{0, 0, 1, 1}, &calls);
  panel->AddChild(recorder);
  Send(7013);
  EXPECT_STREQ(panel->currentImageName.text, "b.bmp");
  EXPECT_EQ(calls, std::vector<std::string>{"message 7013"}) << "the children see it";
  // The recorder answers true, which stops the message before it reaches the log, though the panel
  // has already changed its image.
  EXPECT_EQ(log->Count(7013), 0) << "a child answered handled";
  calls.clear();
  TestCanvas p(8, 8, 0);
  panel->Draw(&p.canvas, nullptr);
  EXPECT_EQ(p.At(3, 3), 22);
  // The list was cleared just before, so the load as well as the paint belongs to this one Draw.
  EXPECT_EQ(calls, (std::vector<std::string>{"load", "paint"}));
  // The recorder must go before the test ends: its destructor writes to calls, a local that is
  // gone by the time the fixture is torn down.
  panel->children.remove(recorder);
  delete recorder;
  // An id that no item carries leaves the current image alone.
  Send(9999);
  EXPECT_STREQ(panel->currentImageName.text, "b.bmp");
  EXPECT_TRUE(panel->OnHelpClick(1, 1));
  // A help click posts 30001 with the id given to the panel's constructor.
  EXPECT_EQ(log->seen.back(), (std::pair<int32_t, intptr_t>{30001, 31021}));
}

}  // namespace
