/*
 * Builds description panels from short page texts and checks the controls they end up with. `Make`
 * writes the text as a definition, constructs the panel, which reads it at once, and puts it under
 * the root ahead of the message log, where the help messages of the panel and its controls are
 * then looked up. A string table loaded during set-up lets words in a line stand for numbers or
 * image names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_fixture.h"
#include "gui/click_area.h"
#include "gui/description_panel.h"
#include "gui/frame_box.h"
#include "gui/radio_group.h"
#include "platform/key_value_table.h"

namespace {

class DescriptionPanelTest : public ControlTest {
 protected:
  // Panels are given the address of this table. As a fixture member it is still there when
  // TearDown deletes the root.
  KeyValueTable strings;
  const UiRect kRect{0, 0, 640, 480};

  void SetUp() override {
    ControlTest::SetUp();
    // Two keys: `left_edge` stands for the number 120 and `choice_image` for a picture name.
    WriteUserText("strings/page.str", "left_edge 120\nchoice_image choice.bmp\n");
    strings.Load("page.str");
  }
  DescriptionPanel* Make(const std::string& text, int32_t helpId = 31060) {
    Definition("page", text);
    return Add(new DescriptionPanel(kRect, helpId, "page.scr", &strings));
  }
};

TEST_F(DescriptionPanelTest, TheLastLinesControlComesFirst) {
  DescriptionPanel* panel = Make(
      "# a frame and a help spot\nframe_box 10 10 100 100 28 2\nlabel BL 0 0 10 10 block 1 other_keyword\n"
      "click_area 20 20 60 60 31007\n");
  // Three control lines but two children: the label line adds none. The comment line is skipped
  // too.
  ASSERT_EQ(panel->children.size(), 2u);
  auto* area = dynamic_cast<ClickArea*>(panel->children.front());
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->id, 31007);
  EXPECT_EQ(area->rect, (UiRect{20, 20, 60, 60}));
  auto* frame = dynamic_cast<FrameBox*>(panel->children.back());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->colour, 28);
  EXPECT_EQ(frame->thickness, 2);
}

TEST_F(DescriptionPanelTest, NumbersAndImagesMayBeKeys) {
  DescriptionPanel* panel = Make(
      "push_button left_edge 10 200 40 7032 choice_image \"\" down.bmp press.wav\n"
      "radio_group 100 100 300 200 1\nleft_edge 150 left_edge 170 7030 choice_image \"\" down.bmp \"\"\n");
  ASSERT_EQ(panel->children.size(), 2u);
  auto* group = dynamic_cast<RadioGroup*>(panel->children.front());
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->children.size(), 1u);
  auto* button = static_cast<RadioButton*>(group->children.front());
  // The key appears as both left and right here, so both become 120 while the plain numbers beside
  // them are read as they stand.
  EXPECT_EQ(button->rect, (UiRect{120, 150, 120, 170}));
  EXPECT_EQ(button->messageId, 7030);
  EXPECT_STREQ(button->normalImageName.text, "choice.bmp");
  // The group's only button is also its selected one.
  EXPECT_EQ(group->selected, button);
  auto* push = dynamic_cast<PushButton*>(panel->children.back());
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(push->rect, (UiRect{120, 10, 200, 40}));
  EXPECT_EQ(push->messageId, 7032);
  EXPECT_FALSE(push->toggle);
  EXPECT_STREQ(push->normalImageName.text, "choice.bmp");
  EXPECT_STREQ(push->pressSoundName.text, "press.wav");
}

TEST_F(DescriptionPanelTest, AGroupTakesTheButtonLinesThereAre) {
  DescriptionPanel* panel = Make(
      "radio_group 0 0 300 100 3\n0 0 50 50 7030 a.bmp \"\" b.bmp \"\"\n50 0 100 50 7031 a.bmp \"\" b.bmp \"\"\n");
  ASSERT_EQ(panel->children.size(), 1u);
  // Three buttons were announced and the text ends after two. The group keeps those two and makes
  // up no third.
  EXPECT_EQ(static_cast<RadioGroup*>(panel->children.front())->children.size(), 2u);
  // The announced lines are read as buttons whatever they hold.
  panel = Make("radio_group 0 0 300 100 1\nclick_area 0 0 10 10 5\nclick_area 0 0 10 10 6\n");
  // The first `click_area` line is used up as the group's button, so only the second becomes a
  // control of the panel. Coming last, it is at the front.
  ASSERT_EQ(panel->children.size(), 2u);
  EXPECT_EQ(static_cast<ClickArea*>(panel->children.front())->id, 6);
}

TEST_F(DescriptionPanelTest, HelpClicks) {
  DescriptionPanel* panel = Make("frame_box 200 200 300 300 28 1\nclick_area 20 20 60 60 31007\n");
  EXPECT_TRUE(panel->OnHelpClick(30, 30));
  EXPECT_TRUE(panel->OnHelpClick(400, 400));  // an empty spot
  // The first click falls in the click area, which posts its own id 31007. The second hits no
  // child, so the panel posts its own, 31060.
  EXPECT_EQ(log->seen, (std::vector<std::pair<int32_t, intptr_t>>{{30001, 31007}, {30001, 31060}}));
  // A child that does not answer is still the one asked.
  log->seen.clear();
  // The point lies in the frame, which gives no help. The panel does not fall back on its own id,
  // so the click goes unanswered.
  EXPECT_FALSE(panel->OnHelpClick(250, 250));
  EXPECT_TRUE(log->seen.empty());
}

TEST_F(DescriptionPanelTest, AMissingFileGivesAnEmptyPanel) {
  DescriptionPanel* panel = Add(new DescriptionPanel(kRect, 0, "no_such_page.scr", &strings));
  EXPECT_TRUE(panel->children.empty());
  // A null file name, here with a null table as well, gives an empty panel just as a missing file
  // does.
  DescriptionPanel* unnamed = Add(new DescriptionPanel(kRect, 0, nullptr, nullptr));
  EXPECT_TRUE(unnamed->children.empty());
}

TEST_F(DescriptionPanelTest, AScreensClickAreaAnswersHelpClicks) {
  Definition("areas", "click_area 10 10 50 50 31007\n");
  ScreenBase screen("areas", nullptr);
  // Loads the definition without entering the screen. The screen is not under the root, yet its
  // help message reaches the log there.
  screen.LoadDefinition(screen.definitionName.text);
  ASSERT_EQ(screen.children.children.size(), 1u);
  EXPECT_TRUE(screen.children.OnHelpClick(20, 20));
  EXPECT_EQ(log->seen, (std::vector<std::pair<int32_t, intptr_t>>{{30001, 31007}}));
  // The area answers help clicks only; an ordinary press is left unhandled.
  EXPECT_FALSE(screen.children.OnMouseDown(20, 20));
}

}  // namespace
