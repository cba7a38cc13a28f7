// Setup page description files: where each line's widget goes, fields taken
// from the open setup file, the none word, the two-caption button's forms,
// text lists and the other generated controls, clamped counts, and the demo
// pages' widget counts.
#include "game/setup_screen.h"
#include "gui/animated_selectors.h"
#include "gui/buttons.h"
#include "gui/click_area.h"
#include "gui/description_panel.h"
#include "gui/hypertext_panel.h"
#include "gui/image_widgets.h"
#include "gui/text_label.h"
#include "media/flic_animation.h"
#include "platform/key_value_table.h"
#include "workshop_fixture.h"

namespace {

// Loads a page description written by the test, with its fields looked up in a setup file also
// written by the test. The tests then compare which widgets landed in which of the screen's
// containers.
class SetupPageTest : public WorkshopTest {
 protected:
  SetupScreen* screen = nullptr;

  void SetUp() override {
    WorkshopTest::SetUp();
    screen = new SetupScreen("");
    screen->MakeContainers();
  }
  void TearDown() override {
    delete screen;
    WorkshopTest::TearDown();
  }
  // The setup file `text` becomes the screen's table.
  void Setup(const std::string& text) {
    // The file is written below setup/ but loaded by its bare name.
    WriteUserText("setup/page_test.set", text);
    // A fresh table each time drops the keys of an earlier Setup in the same test.
    // TwoCaptionButtonForms depends on this when its last setup leaves out dual_button.
    delete screen->localStrings;
    screen->localStrings = new KeyValueTable();
    screen->localStrings->Load("page_test.set");
  }
  // Returns the result of LoadDescription. Passing false for group or prefixed hands over a null
  // container, though the screen's own container still exists and can be checked for stray
  // widgets.
  bool Load(const std::string& page_text, bool group = true, bool prefixed = true) {
    Definition("page_test", page_text);
    return screen->LoadDescription("page_test.scr", screen->mainContainer, group ? screen->groupContainer : nullptr,
                                   prefixed ? screen->prefixedContainer : nullptr);
  }
  // Describes the children in order: a label by its text, other known widgets by a fixed word. A
  // label wrapped in a delayed action therefore shows as "delayed", not as its caption.
  static std::vector<std::string> Kinds(ContainerWidget* c) {
    std::vector<std::string> out;
    for (Widget* w : c->children) {
      if (dynamic_cast<ClickArea*>(w)) out.push_back("click");
      else if (dynamic_cast<DelayedAction*>(w)) out.push_back("delayed");
      else if (dynamic_cast<FlicAnimation*>(w)) out.push_back("animation");
      else if (auto* l = dynamic_cast<TextLabel*>(w)) out.push_back(l->text.text ? l->text.text : "");
      else out.push_back("other");
    }
    return out;
  }
  // Gives the single child as a T. A wrong count only records a failure and goes on, and an empty
  // container or another type gives null, so callers must test the pointer before using it.
  template <typename T>
  T* Only(ContainerWidget* c) {
    EXPECT_EQ(c->children.size(), 1u);
    return c->children.empty() ? nullptr : dynamic_cast<T*>(c->children.front());
  }
};

using Texts = std::vector<std::string>;

TEST_F(SetupPageTest, LinesGoToTheirContainers) {
  Setup("title The scout\n");
  // A block word claims a fixed number of following lines, two for block2 and five for block5, and
  // its number says how many of them are built. So block2 1 builds "built" and drops one line,
  // block2 0 drops both, and block5 2 builds b1 and b2 and drops three.
  ASSERT_TRUE(Load(
      "label BLU 0 0 10 10 ui 1 first\n"
      "prefixed label BLU 0 0 10 10 ui 1 title\n"
      "block2 1\n"
      "label BLU 0 0 10 10 ui 1 built\n"
      "label BLU 0 0 10 10 ui 1 skipped\n"
      "block2 0\n"
      "label BLU 0 0 10 10 ui 1 skipped\n"
      "label BLU 0 0 10 10 ui 1 skipped\n"
      "delayed_group 0 0 label BLU 0 0 10 10 ui 1 late\n"
      "click_area 0 0 10 10 5\n"
      "animation 0 0 10 10 7 beacon.flc\n"
      "block5 2\n"
      "label BLU 0 0 10 10 ui 1 b1\n"
      "label BLU 0 0 10 10 ui 1 b2\n"
      "label BLU 0 0 10 10 ui 1 skipped\n"
      "label BLU 0 0 10 10 ui 1 skipped\n"
      "label BLU 0 0 10 10 ui 1 skipped\n"
      "delayed 0 0 label BLU 0 0 10 10 ui 1 main_delayed\n"
      "label BLU 0 0 10 10 ui 1 last\n"));
  EXPECT_EQ(Kinds(screen->mainContainer), (Texts{"first", "delayed", "last"}));
  EXPECT_EQ(Kinds(screen->prefixedContainer), (Texts{"The scout"}));
  // The click area comes first although its line follows "built" and the delayed label: in the
  // group container it goes to the front, the others to the back.
  EXPECT_EQ(Kinds(screen->groupContainer), (Texts{"click", "built", "delayed", "animation"}));
  EXPECT_EQ(Kinds(screen->blockContainer), (Texts{"b1", "b2"}));
}

// With null containers the click area keeps its place in file order, unlike in the group
// container, and the prefixed label is left out altogether.
TEST_F(SetupPageTest, WithoutAGroupContainerEverythingGoesToMain) {
  Setup("");
  ASSERT_TRUE(Load(
      "block2 1\n"
      "label BLU 0 0 10 10 ui 1 one\n"
      "label BLU 0 0 10 10 ui 1 two\n"
      "delayed_group 0 0 label BLU 0 0 10 10 ui 1 late\n"
      "click_area 0 0 10 10 5\n"
      "animation 0 0 10 10 7 beacon.flc\n"
      "prefixed label BLU 0 0 10 10 ui 1 title\n",
      false, false));
  // The block word and the prefix word build nothing; the lines after the
  // block word build in place.
  EXPECT_EQ(Kinds(screen->mainContainer), (Texts{"one", "two", "delayed", "click", "animation"}));
  EXPECT_TRUE(screen->groupContainer->children.empty());
}

TEST_F(SetupPageTest, FieldsTakeTheSetupsValuesElseStayLiteral) {
  Setup("title The scout\nleft 30\n");
  ASSERT_TRUE(Load("label BLU left 0 100 20 ui 1 title\nlabel BLU 0 0 10 10 ui 1 no_such_key\n"));
  ASSERT_EQ(screen->mainContainer->children.size(), 2u);
  auto* first = dynamic_cast<TextLabel*>(screen->mainContainer->children.front());
  auto* second = dynamic_cast<TextLabel*>(screen->mainContainer->children.back());
  EXPECT_STREQ(first->text.text, "The scout");
  // Numeric fields are looked up too: the word left in the position field finds 30 in the setup.
  EXPECT_EQ(first->rect.left, 30);
  EXPECT_STREQ(second->text.text, "no_such_key");
}

TEST_F(SetupPageTest, TheNoneWordBuildsNoDescriptionPanel) {
  Setup("panel none\nother desc_file.scr\n");
  // The none word is recognised after the lookup: the page says panel, and the setup turns that
  // into none. The second line finds a file name and builds.
  ASSERT_TRUE(Load("description 0 0 100 100 5 panel\ndescription 0 0 100 100 5 other\n"));
  ASSERT_EQ(screen->mainContainer->children.size(), 1u);
  EXPECT_NE(dynamic_cast<DescriptionPanel*>(screen->mainContainer->children.front()), nullptr);
}

TEST_F(SetupPageTest, TwoCaptionButtonForms) {
  // One line is loaded under three setups, and the setup's dual_button value decides the form.
  // With none the button gets colour 96 twice and message 0, with another value it takes the
  // line's own 3, 4 and 77, and without the key nothing is built.
  const std::string line = "dual_caption 0 0 50 20 77 ui 3 4 cap_a cap_b v.wav caption d.wav\n";
  Setup("dual_button none\ncap_a Alpha\n");
  ASSERT_TRUE(Load(line));
  auto* fixed = Only<DualCaptionButton>(screen->mainContainer);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->normalColour, 96);
  EXPECT_EQ(fixed->highlightColour, 96);
  EXPECT_EQ(fixed->messageId, 0);
  // Emptied between loads, since Only expects exactly one child.
  screen->EmptyContainers();
  Setup("dual_button shown\n");
  ASSERT_TRUE(Load(line));
  auto* own = Only<DualCaptionButton>(screen->mainContainer);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->normalColour, 3);
  EXPECT_EQ(own->highlightColour, 4);
  EXPECT_EQ(own->messageId, 77);
  screen->EmptyContainers();
  Setup("cap_a Alpha\n");
  ASSERT_TRUE(Load(line));
  EXPECT_TRUE(screen->mainContainer->children.empty());
}

TEST_F(SetupPageTest, TextListOfCountOneModeZeroTakesThreeLines) {
  Setup("");
  ASSERT_TRUE(Load(
      "text_list 0 0 100 100 list_name 1 0 900\n"
      "first_image 0\n"
      "-\n-\n-\n"
      "-\n-\n-\n-\n-\n"
      "label BLU 0 0 10 10 ui 1 after\n"));
  ASSERT_EQ(screen->mainContainer->children.size(), 2u);
  auto* list = dynamic_cast<TextList*>(screen->mainContainer->children.front());
  ASSERT_NE(list, nullptr);
  // The item is named after the list in the header, not after the first_image line. The label
  // after the eight placeholder lines must still be built, which shows that the list did not read
  // past its own lines.
  ASSERT_EQ(list->items.size(), 1u);
  EXPECT_STREQ(list->items.front().imageName.text, "list_name");
  EXPECT_EQ(list->items.front().messageId, 0);
  EXPECT_EQ(list->helpId, 900);
  EXPECT_EQ(Kinds(screen->mainContainer).back(), "after");
}

TEST_F(SetupPageTest, TextListModes) {
  // The three lists share one page, so a list that reads too many lines swallows the next header
  // and the child count below is wrong.
  Setup("");
  // Mode 0: three items, the first label on the third item's line.
  ASSERT_TRUE(Load(
      "text_list 0 0 100 100 n 3 2 1\n"
      "list 0\n"
      "a.bmp 11\nb.bmp 12\nc.bmp 13 L1 0 0 10 10 1 ui\n"
      "L2 0 20 10 10 1 ui\n"
      "-\n-\n-\n"
      // Mode 2: the preset stands for two items; one item line is read.
      "text_list 0 0 100 100 n 3 0 2\n"
      "preset 7\n"
      "d.bmp 14\n"
      "-\n-\n-\n-\n-\n"
      // Mode 1: one item of the list's own name.
      "text_list 0 0 100 100 n 2 0 3\n"
      "own 1\n"
      "-\n-\n-\n"
      "-\n-\n-\n-\n-\n"
      "label BLU 0 0 10 10 ui 1 after\n"));
  ASSERT_EQ(screen->mainContainer->children.size(), 4u);
  // The lists stand in page order, which is mode 0, 2, 1.
  auto it = screen->mainContainer->children.begin();
  auto* mode0 = dynamic_cast<TextList*>(*it++);
  auto* mode2 = dynamic_cast<TextList*>(*it++);
  auto* mode1 = dynamic_cast<TextList*>(*it++);
  ASSERT_TRUE(mode0 && mode1 && mode2);
  EXPECT_EQ(mode0->items.size(), 3u);
  // L1 shares the line of the third item and L2 has a line of its own; the dashes after them add
  // no label.
  EXPECT_EQ(mode0->children.size(), 2u);  // the labels
  // The header counts 3. The preset covers two of these and leaves one line to read, d.bmp, so the
  // list holds two entries: the preset and d.bmp.
  ASSERT_EQ(mode2->items.size(), 2u);
  EXPECT_STREQ(mode2->items.front().imageName.text, "preset");
  EXPECT_EQ(mode2->items.front().messageId, 7);
  EXPECT_STREQ(mode2->currentImageName.text, "preset");
  ASSERT_EQ(mode1->items.size(), 1u);
  EXPECT_STREQ(mode1->items.front().imageName.text, "own");
  EXPECT_EQ(Kinds(screen->mainContainer).back(), "after");
}

// On page 4 the load stops at the prefixed text list and returns false: the hypertext before it
// stays, the label after it is not built, and the guard is back at 0.
TEST_F(SetupPageTest, APrefixedTextListOnPage4FallsBackWhenTheGuardIsSet) {
  Setup("description none\n");
  const std::string page =
      "hypertext BLU 0 0 100 100 ui 1 2 3 0 description s.wav\n"
      "prefixed text_list 0 0 100 100 n 1 0 1\n"
      "label BLU 0 0 10 10 ui 1 never\n";
  screen->page = 4;
  EXPECT_FALSE(Load(page));
  EXPECT_EQ(screen->textListGuard, 0);
  EXPECT_EQ(screen->mainContainer->children.size(), 1u);  // the hypertext only
  // On another page the guard does not stop the load.
  screen->EmptyContainers();
  // The same text and setup are loaded again, so only the page number can account for the
  // different result.
  screen->page = 5;
  EXPECT_TRUE(Load(page));
}

// The first selector takes its count from the setup, where count is 2, and ignores the three dash
// entries. The last selector is followed by a word other than entries, so it builds nothing, yet
// the load goes on to the label. That leaves four children: three controls and the label.
TEST_F(SetupPageTest, GeneratedSelectorsAndSprites) {
  Setup("count 2\n");
  ASSERT_TRUE(Load(
      "selector 0 0 100 100 count pic 1 500\n"
      "entries\n"
      "a.flc 1 a.bmp first\nb.flc 2 b.bmp second\n-\n-\n-\n"
      "lab 0 0 50 10 1 ui\n"
      "three_state 0 0 100 100 3 pic 0 501\n"
      "states\n"
      "x.flc 7114 x.bmp one\ny.flc 7118 y.bmp two\nz.flc 7122 z.bmp three\n-\n-\n-\n-\n-\n-\n"
      "sprite_set 0 0 100 100 2 back 502\n"
      "sprites\n"
      "0 0 50 10 t1 ui 1 7012 1 BLU 0.5 0\n"
      "0 20 50 30 t2 ui 1 7012 2 BLU 1.0 0\n"
      "selector 0 0 100 100 1 pic 0 503\n"
      "wrong_follow_up\n"
      "label BLU 0 0 10 10 ui 1 after\n"));
  ASSERT_EQ(screen->mainContainer->children.size(), 4u);
  auto it = screen->mainContainer->children.begin();
  auto* selector = dynamic_cast<AnimationSelector*>(*it++);
  auto* tri = dynamic_cast<TriStateAnimation*>(*it++);
  auto* sprites = dynamic_cast<SlotSpriteWidget*>(*it++);
  ASSERT_TRUE(selector && tri && sprites);
  // Must stop the test on a wrong size, because entries[1] is read next.
  ASSERT_EQ(selector->entries.size(), 2u);
  EXPECT_EQ(selector->entries[1].messageId, 2);
  EXPECT_STREQ(selector->entries[1].extraText.text, "second");
  EXPECT_EQ(static_cast<ContainerWidget*>(selector)->children.size(), 1u);
  EXPECT_EQ(selector->helpId, 500);
  EXPECT_EQ(tri->entries.size(), 3u);
  EXPECT_EQ(sprites->entries.size(), 2u);
  EXPECT_EQ(sprites->entries[1].kind, 2);
  EXPECT_EQ(Kinds(screen->mainContainer).back(), "after");
}

// Counts are forced into range while the lines are still consumed: block5 9 builds five, block2 -3
// builds none but still drops its two labels, and a selector asking for 8 gets 5 entries. The
// final label shows that reading stayed in step.
TEST_F(SetupPageTest, CountsBeyondTheirLimitsAreClamped) {
  Setup("");
  ASSERT_TRUE(Load(
      "block5 9\n"
      "label BLU 0 0 10 10 ui 1 b1\nlabel BLU 0 0 10 10 ui 1 b2\nlabel BLU 0 0 10 10 ui 1 b3\n"
      "label BLU 0 0 10 10 ui 1 b4\nlabel BLU 0 0 10 10 ui 1 b5\n"
      "block2 -3\n"
      "label BLU 0 0 10 10 ui 1 skipped\nlabel BLU 0 0 10 10 ui 1 skipped\n"
      "selector 0 0 100 100 8 pic 0 1\n"
      "entries\n"
      "a 1 a x\nb 2 b x\nc 3 c x\nd 4 d x\ne 5 e x\n"
      "label BLU 0 0 10 10 ui 1 after\n"));
  EXPECT_EQ(Kinds(screen->blockContainer), (Texts{"b1", "b2", "b3", "b4", "b5"}));
  EXPECT_TRUE(screen->groupContainer->children.empty());
  ASSERT_EQ(screen->mainContainer->children.size(), 2u);
  auto* selector = dynamic_cast<AnimationSelector*>(screen->mainContainer->children.front());
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->entries.size(), 5u);
  EXPECT_EQ(Kinds(screen->mainContainer).back(), "after");
}

TEST_F(SetupPageTest, DemoPagesBuildTheirWidgets) {
  // One demo setup shown on one page, with the number of widgets expected in each container and
  // the expected result of the load. The page is both the index into kSetupPageFiles and the
  // screen's current page.
  struct Case {
    const char* setup;
    int32_t page;
    size_t main, group, prefixed, block;
    bool result;
  };
  // Page 4 appears twice: scout.set loads it to the end, while heavy.set gets false and only two
  // widgets in the main container.
  const Case cases[] = {
      {"scout.set", 0, 2, 5, 1, 0, true},   {"scout.set", 1, 2, 0, 1, 0, true},
      {"scout.set", 2, 6, 0, 0, 0, true},   {"heavy.set", 3, 6, 0, 0, 0, true},
      {"scout.set", 4, 8, 0, 1, 1, true},   {"heavy.set", 4, 2, 0, 0, 0, false},
      {"scout_fast.sub", 5, 3, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setup) + " page " + std::to_string(c.page));
    // One screen serves all cases, so widgets, table and guard are reset each time. Otherwise the
    // counts would add up, and a guard left set could stop a later page 4.
    screen->EmptyContainers();
    delete screen->localStrings;
    screen->localStrings = new KeyValueTable();
    screen->localStrings->Load(c.setup);
    screen->page = c.page;
    screen->textListGuard = 0;
    // Page 2 is loaded with the main container alone, so its group and prefixed counts must be 0.
    const bool two = c.page == 2;
    EXPECT_EQ(screen->LoadDescription(kSetupPageFiles[c.page], screen->mainContainer,
                                      two ? nullptr : screen->groupContainer, two ? nullptr : screen->prefixedContainer),
              c.result);
    EXPECT_EQ(screen->mainContainer->children.size(), c.main);
    EXPECT_EQ(screen->groupContainer->children.size(), c.group);
    EXPECT_EQ(screen->prefixedContainer->children.size(), c.prefixed);
    EXPECT_EQ(screen->blockContainer->children.size(), c.block);
  }
}

}  // namespace
