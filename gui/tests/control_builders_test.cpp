// The control keywords of screen definition files build their widgets.
#include <gtest/gtest.h>

#include "gui/frame_box.h"
#include "gui/image_widgets.h"
#include "gui/radio_group.h"
#include "gui/value_controls.h"
#include "screen_fixture.h"

namespace {

TEST_F(ScreenTest, ControlKeywordsBuildTheirWidgets) {
  // One line for each keyword, except that `radio_group` announces 2 and takes the next two lines
  // as its buttons. After its two times, `delayed` holds a whole control line for its child.
  Definition("controls",
             "image 0 0 10 10 a.bmp\n"
             "image_gauge 0 20 100 30 fill.bmp glow.bmp 31005\n"
             "radio_group 0 40 100 50 2\n0 40 10 50 61 a.bmp up.wav b.bmp down.wav\n10 40 20 50 62 a.bmp \"\" b.bmp \"\"\n"
             "frame_box 0 60 100 80 7 3\n"
             "slider 0 90 100 100 500 501 502 0 0x10 track.bmp thumb.bmp\n"
             "delayed 1.5 4 frame_box 0 0 5 5 2 1\n");
  ScreenBase screen("controls", nullptr);
  screen.Enter();
  // Copied into a vector so widgets can be picked by index. A screen keeps them in the order of
  // the lines, so `w[0]` is the image.
  std::vector<Widget*> w(screen.children.children.begin(), screen.children.children.end());
  ASSERT_EQ(w.size(), 6u);
  auto* image = dynamic_cast<ImageWidget*>(w[0]);
  ASSERT_NE(image, nullptr);
  EXPECT_STREQ(image->imageName.text, "a.bmp");
  auto* gauge = dynamic_cast<ImageGauge*>(w[1]);
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->helpId, 31005);
  // Not given in the line: a gauge starts full.
  EXPECT_EQ(gauge->value, 1.0f);
  EXPECT_STREQ(gauge->highlightImageName.text, "glow.bmp");
  auto* group = dynamic_cast<RadioGroup*>(w[2]);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->children.size(), 2u);
  auto* second = dynamic_cast<RadioButton*>(group->children.back());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->messageId, 62);
  // With nothing selected in the text, the group selects its first button.
  EXPECT_EQ(group->selected, group->children.front());
  auto* frame = dynamic_cast<FrameBox*>(w[3]);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->colour, 7);
  EXPECT_EQ(frame->thickness, 3);
  auto* slider = dynamic_cast<Slider*>(w[4]);
  ASSERT_NE(slider, nullptr);
  // The limit was written as 0x10, so numbers may be hexadecimal.
  EXPECT_EQ(slider->maximum, 16);
  EXPECT_EQ(slider->towardsMaximumId, 502);
  EXPECT_STREQ(slider->thumbImageName.text, "thumb.bmp");
  auto* delayed = dynamic_cast<DelayedAction*>(w[5]);
  ASSERT_NE(delayed, nullptr);
  EXPECT_EQ(delayed->showDelay, 1.5f);
  EXPECT_EQ(delayed->hideTime, 4.0f);
  ASSERT_NE(dynamic_cast<FrameBox*>(delayed->child), nullptr);
  // The child starts disabled, as its show delay of 1.5 has yet to pass.
  EXPECT_EQ(delayed->child->enabled, 0);
  screen.Leave();
}

}  // namespace
