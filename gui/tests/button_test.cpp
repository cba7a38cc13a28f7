// Buttons driven through the GUI's window-message hook, the sounds they play
// read from the recording sound manager.
#include <gtest/gtest.h>

#include "gui/buttons.h"
#include "screen_fixture.h"

namespace {

// The root is itself the message log, and it is installed as `RootWidget`, so input given through
// Press, Move and Release reaches the added buttons and what they post ends up in `root`.
class ButtonTest : public ScreenTest {
 protected:
  MessageLog* root = nullptr;
  void SetUp() override {
    ScreenTest::SetUp();
    root = new MessageLog(UiRect{0, 0, 640, 480});
    RootWidget = root;
  }
  void TearDown() override {
    delete root;
    ScreenTest::TearDown();
  }
  template <typename T>
  T* Add(T* w) {
    root->AddChild(w);
    return w;
  }
};

const UiRect kRect{10, 10, 50, 30};

TEST_F(ButtonTest, MomentaryClicksPostOnReleaseOverTheButton) {
  auto* b = Add(new PushButton(kRect, "n.bmp", "up.wav", "p.bmp", "down.wav", 42, false));
  Press(20, 20);
  EXPECT_TRUE(b->pressedLook);
  // The press takes the focus and the release gives it back. In between, dragging off the button
  // only changes its look.
  EXPECT_EQ(FocusWidget, static_cast<Widget*>(b));
  Move(100, 100);
  EXPECT_FALSE(b->pressedLook);
  Move(20, 20);
  Release(20, 20);
  // One message for the whole click, although the pointer left the button and came back before the
  // release.
  EXPECT_EQ(root->Ids(), (std::vector<int32_t>{42}));
  EXPECT_EQ(sound->Lines(), (std::vector<std::string>{"PlayFromStart down.wav", "PlayFromStart up.wav"}));
  EXPECT_EQ(FocusWidget, nullptr);

  sound->calls.clear();
  Press(20, 20);
  Move(100, 100);
  Release(100, 100);
  EXPECT_EQ(root->Ids().size(), 1u);  // no message
  EXPECT_EQ(sound->Lines(), (std::vector<std::string>{"PlayFromStart down.wav"}));  // no release sound
}

TEST_F(ButtonTest, TogglePostsOnEveryPress) {
  auto* b = Add(new PushButton(kRect, "n.bmp", "up.wav", "p.bmp", "down.wav", 7, true));
  Press(20, 20);
  Release(20, 20);
  EXPECT_TRUE(b->pressedLook);
  Press(20, 20);
  Release(20, 20);
  EXPECT_FALSE(b->pressedLook);
  EXPECT_EQ(root->Ids(), (std::vector<int32_t>{7, 7}));
  // Each press flips the state and plays the sound of the state it enters: down.wav going in,
  // up.wav coming out. The releases add neither sound nor message.
  EXPECT_EQ(sound->Lines(), (std::vector<std::string>{"PlayFromStart down.wav", "PlayFromStart up.wav"}));
}

TEST_F(ButtonTest, HitTestExcludesTheRightAndBottomEdges) {
  // The edges are half open: x 10 to 49 and y 10 to 29 belong to the button, so two buttons
  // sharing an edge do not both claim it.
  PushButton b(kRect, nullptr, nullptr, nullptr, nullptr, 1, false);
  EXPECT_TRUE(b.HitTest(10, 10));
  EXPECT_TRUE(b.HitTest(49, 29));
  EXPECT_FALSE(b.HitTest(50, 20));
  EXPECT_FALSE(b.HitTest(20, 30));
  EXPECT_FALSE(b.HitTest(9, 20));
}

TEST_F(ButtonTest, FlashingButtonBlinksByPeriods) {
  auto* b = Add(new FlashingButton(kRect, "n.bmp", "up.wav", "p.bmp", "down.wav", "blink.bmp", "blink.wav", 9));
  b->StartBlink();
  EXPECT_TRUE(b->blinkPhase);
  // The period is half a second. An update flips the phase once for each period passed, so 1.0 s
  // makes two flips that cancel out, and the 0.5 s that follows makes one, with its sound.
  b->Update(1.0f);  // two periods: flipped twice, no change, no sound
  EXPECT_TRUE(b->blinkPhase);
  EXPECT_TRUE(sound->calls.empty());
  b->Update(0.5f);
  EXPECT_FALSE(b->blinkPhase);
  EXPECT_EQ(sound->Lines(), (std::vector<std::string>{"PlayFromStart blink.wav"}));

  Press(20, 20);  // dragged off: still blinking
  Move(100, 100);
  Release(100, 100);
  EXPECT_TRUE(b->blinking);
  b->OnHelpClick(20, 20);
  // The help message 30001 carries the button's own id, 9, as its parameter and the value 1 in the
  // data pointer, which is a flag and must not be dereferenced.
  EXPECT_EQ(root->seen.back(), std::make_pair(30001, intptr_t(9)));
  EXPECT_EQ(root->data.back(), reinterpret_cast<void*>(1));
  Press(20, 20);  // a completed click ends the blinking
  Release(20, 20);
  EXPECT_FALSE(b->blinking);
  EXPECT_FALSE(b->blinkPhase);
}

TEST_F(ButtonTest, EventButtonPostsOnPressAndRelease) {
  Add(new EventButton(kRect, "n.bmp", "p.bmp", 12));
  Press(20, 20);
  Release(20, 20);
  Press(20, 20);
  Move(200, 200);
  Release(200, 200);  // outside: posts too
  // Four messages from two clicks: each press and each release posts the same id, so the receiver
  // cannot tell them apart by it.
  EXPECT_EQ(root->Ids(), (std::vector<int32_t>{12, 12, 12, 12}));
}

TEST_F(ButtonTest, TextButtonHoverAndDualCaptionStart) {
  auto* t = Add(new TextButton(kRect, "Go", "block", 7, "up.wav", 9, "down.wav", "over.wav", 3, true));
  Move(20, 20);
  EXPECT_TRUE(t->hover);
  // Hovering alone takes the focus, without a press, and leaving gives it up again.
  EXPECT_EQ(FocusWidget, static_cast<Widget*>(t));
  Move(200, 200);
  EXPECT_FALSE(t->hover);
  EXPECT_EQ(FocusWidget, nullptr);
  EXPECT_EQ(sound->Lines(), (std::vector<std::string>{"PlayFromStart over.wav"}));
  t->OnHelpClick(20, 20);
  EXPECT_EQ(root->seen.back(), std::make_pair(30001, intptr_t(3)));

  DualCaptionButton both(kRect, "Go", "block", 7, 9, 4, "n.bmp", "", "p.bmp", "", true);
  EXPECT_TRUE(both.pressedLook);
  EXPECT_TRUE(both.hover);
  // The same call with "NONE" as the image name starts unpressed, although the last argument still
  // asks for the pressed look.
  DualCaptionButton none(kRect, "Go", "block", 7, 9, 4, "NONE", "", "p.bmp", "", true);
  EXPECT_FALSE(none.pressedLook);
  EXPECT_STREQ(none.hoverSoundName.text, "ui_hover.wav");
}

TEST_F(ButtonTest, LabelledButtonPostsItsLinkText) {
  auto* b = Add(new LabelledButton(kRect, "Read more", "block", "page two", 7, "", 9, "", "", 31));
  EXPECT_STREQ(b->caption.text, b->label.text.text);
  Press(20, 20);
  // Posted by the press already. The assertion stops the test before `seen[0]` would be read from
  // an empty list.
  ASSERT_EQ(root->seen.size(), 1u);
  EXPECT_EQ(root->seen[0].first, 31);
  // The parameter carries the address of the link text, not a number, so a receiver has to cast it
  // back.
  EXPECT_STREQ(reinterpret_cast<const char*>(root->seen[0].second), "page two");
  EXPECT_TRUE(sound->calls.empty());
}

}  // namespace
