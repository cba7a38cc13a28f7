// Screens with the media library's FLIC animations in their builder slots: the
// two animation keywords and the help overlay make real animations of the demo
// turntable; a name that is no FLIC makes nothing.
#include <gtest/gtest.h>

#include "media/flic_animation.h"
#include "media/screen_slots.h"
#include "screen_fixture.h"

namespace {

class ScreenAnimationTest : public ScreenTest {
 protected:
  decltype(CreateFlicAnimationSlot) saved = CreateFlicAnimationSlot;
  void SetUp() override {
    ScreenTest::SetUp();
    MediaInstallScreenSlots();
  }
  void TearDown() override {
    CreateFlicAnimationSlot = saved;
    ScreenTest::TearDown();
  }
};

TEST_F(ScreenAnimationTest, KeywordsAndHelpOverlayMakeFlicAnimations) {
  WriteUserText("screens/anim.jnl", "");
  Definition("anim",
             "animation 0 0 400 240 7 turntable.flc\nstarted_animation 0 240 320 440 8 turntable.fli\n"
             "animation 0 0 10 10 9 picture.bmp\nhelp_overlay anim.jnl help.wav turntable.flc 0 0 400 240\n");
  ScreenBase screen("anim", nullptr);
  screen.Enter();
  std::vector<FlicAnimation*> made;
  for (Widget* w : screen.children.children)
    if (auto* a = dynamic_cast<FlicAnimation*>(w)) made.push_back(a);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->messageId, 7);
  EXPECT_FALSE(made[0]->playing);
  EXPECT_TRUE(made[1]->playing);  // started_animation starts at once
  ASSERT_NE(made[1]->frames, nullptr);
  EXPECT_EQ(made[1]->frameCount, 36u);
  ASSERT_NE(screen.helpOverlayAnimation, nullptr);
  screen.helpOverlayAnimation->LoadResources();
  EXPECT_EQ(screen.helpOverlayAnimation->frameCount, 36u);
}

}  // namespace
