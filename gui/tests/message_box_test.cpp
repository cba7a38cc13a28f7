// The message box: answered by a click inside its own modal loop, whose frames
// the tests script in place of the platform runner's.
#include <gtest/gtest.h>

#include <functional>

#include "gui/display_manager.h"
#include "gui/draw2d.h"
#include "gui/message_box.h"
#include "gui/text_label.h"
#include "screen_fixture.h"

namespace {

// Opens message boxes over a prepared screen and checks the answer and the state left behind.
// ShowMessageBox blocks in its own loop, so a test sets onFrame first, and Frame, installed as the
// loop's runner, calls it with the open box before ticking the scene manager. The script inspects
// the box and clicks a button from inside the loop, which lets the blocked call return.
class MessageBoxTest : public ScreenTest {
 protected:
  // Static because the loop calls a plain function without a fixture object. The values therefore
  // outlive a test, and SetUp resets them.
  static inline std::function<void(MessageBoxScreen*)> onFrame;
  static inline int frames = 0;
  ScreenBase* below = nullptr;
  MessageLog* belowLog = nullptr;

  // The script runs before the tick, so its input is already in place when the scenes are updated.
  // The cast is unchecked and relies on the message box being the open overlay.
  static void Frame() {
    ++frames;
    if (onFrame) onFrame(static_cast<MessageBoxScreen*>(SceneOverlay()));
    SceneManagerTick();
  }
  void SetUp() override {
    ScreenTest::SetUp();
    frames = 0;
    onFrame = nullptr;
    MessageBoxRunFrame = Frame;
    WriteUserText("strings/box.str", "ask Really quit?\n");
    // Button 5000 covers x 100 to 150 and button 5001 x 200 to 250, both at y 200 to 220. The
    // clicks in the tests depend on these places.
    Definition("box",
               "strings box.str\nmessage 100 100 300 150 block 7\n"
               "button 100 200 150 220 5000 \"\" \"\" \"\" \"\"\nbutton 200 200 250 220 5001 \"\" \"\" \"\" \"\"\n");
    Definition("below", "label BL 0 0 10 10 block 7 x\n");
    below = new ScreenBase("below", nullptr);
    belowLog = new MessageLog();
    ScenePush(below);
    // The switch and tick make the pushed screen current before a box opens over it.
    SceneRequestSwitch();
    SceneManagerTick();
    below->children.AddChild(belowLog);
  }
  void TearDown() override {
    // The runner is a global, so the platform's must be put back for tests that follow.
    MessageBoxRunFrame = RunPlatformFrame;
    onFrame = nullptr;
    ScreenTest::TearDown();
  }
};

TEST_F(MessageBoxTest, AClickOnOkAnswersAndRestoresTheScreenBelow) {
  Widget* focus = belowLog;
  FocusWidget = focus;
  SetCursorShape(5);
  // A pattern on the display, darkened for comparison.
  Canvas canvas;
  ASSERT_TRUE(BackBufferSurface->LockCanvas(&canvas));
  // The cast wraps at 256, so neighbouring bytes differ: i = 36 gives 252 and i = 37 gives 3.
  for (int i = 0; i < canvas.pitch * 480; ++i) canvas.pixels[i] = uint8_t(i * 7);
  BackBufferSurface->Unlock();
  MemorySurface* expected = MemorySurface::InitCopyOfRect(BackBufferSurface, DisplayArea());
  expected->LockCanvas(&canvas);
  ShadeRect(&canvas, DisplayArea(), 60);
  // The bytes are copied out because the surface is deleted before the box opens.
  std::vector<uint8_t> shaded(canvas.pixels, canvas.pixels + canvas.pitch * 480);
  expected->Unlock();
  delete expected;

  std::string label_text;
  std::vector<uint8_t> background;
  onFrame = [&](MessageBoxScreen* box) {
    // The first frame passes without input, which shows that the loop keeps running until it is
    // answered.
    if (frames != 2) return;
    for (Widget* w : box->children.children)
      if (auto* l = dynamic_cast<TextLabel*>(w)) label_text = l->text.text;
    uint8_t* p = nullptr;
    int32_t pitch = 0;
    if (box->background && box->background->Lock(&p, &pitch)) {
      // Whole rows by pitch are copied, as for the expected picture, so both surfaces need the
      // same pitch to compare equal.
      background.assign(p, p + pitch * 480);
      box->background->Unlock();
    }
    EXPECT_EQ(RootWidget, static_cast<Widget*>(box));
    Press(120, 210);
    Release(120, 210);
  };
  EXPECT_EQ(ShowMessageBox("box", "ask"), kMessageBoxOk);
  // The click came in frame 2 and no further frame ran after it.
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(label_text, "Really quit?");
  EXPECT_EQ(background, shaded);
  EXPECT_EQ(SceneOverlay(), nullptr);
  // Focus, root widget and cursor shape must all be back at their values from before the call.
  EXPECT_EQ(FocusWidget, focus);
  EXPECT_EQ(RootWidget, static_cast<Widget*>(below));
  EXPECT_EQ(CurrentCursorShape(), 5);
  // The help popup below was told to close first; the opening sound played.
  ASSERT_FALSE(belowLog->seen.empty());
  EXPECT_EQ(belowLog->seen[0].first, kClosePopupsMessage);
  EXPECT_EQ(sound->Lines().front(), "PlayFromStart ui_open.wav");
}

TEST_F(MessageBoxTest, CancelAndTextsNotInTheTables) {
  std::string label_text;
  onFrame = [&](MessageBoxScreen* box) {
    for (Widget* w : box->children.children)
      if (auto* l = dynamic_cast<TextLabel*>(w)) label_text = l->text.text;
    // There is no frame check here, so the first frame already clicks, inside button 5001.
    Press(220, 210);
    Release(220, 210);
  };
  EXPECT_EQ(ShowMessageBox("box", "Plain words"), kMessageBoxCancel);
  EXPECT_EQ(label_text, "Plain words");
}

TEST_F(MessageBoxTest, WithoutItsDefinitionItAnswersZeroAtOnce) {
  // No overlay opens and the loop is not entered, so the screen below keeps the root.
  EXPECT_EQ(ShowMessageBox("no_such_box", "ask"), 0);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(SceneOverlay(), nullptr);
  EXPECT_EQ(RootWidget, static_cast<Widget*>(below));
}

TEST_F(MessageBoxTest, AnEndingProgramAnswersZero) {
  // The manager is shut down from within the loop, which must then end after this frame instead of
  // waiting for a click.
  onFrame = [](MessageBoxScreen*) { SceneManagerShutdown(); };
  EXPECT_EQ(ShowMessageBox("box", "ask"), 0);
  EXPECT_EQ(frames, 1);
}

}  // namespace
