// The catalogue grid's layout and clicks, the statistics panel's values and
// amount, and value formats from the string table.
#include <string>
#include <vector>

#include "game/catalogue_grid.h"
#include "game/design_stats_panel.h"
#include "game/front_screen_slots.h"
#include "game/progress_flags.h"
#include "game/random_design.h"
#include "gui/control_hooks.h"
#include "gui/screen_hooks.h"
#include "platform/text_reader.h"
#include "game/value_format.h"
#include "gui/input_state.h"
#include "part_fixture.h"
#include "platform/random.h"

namespace {

// Exercises the catalogue grid, the statistics panel and the value formatters without a workshop
// screen, on small catalogues generated as text. LoadTypes or LoadText fills the catalogue, the
// test builds a panel or grid directly, and messages sent by the grid are observed through a
// PressRecorder set as RootWidget. RootWidget, FocusWidget and gDesign are globals shared with the
// tested code. TearDown resets them before the base fixture's own clean-up, so they do not carry
// pointers to a finished test's widgets or parts into the next one.
class PanelTest : public PartTest {
 protected:
  void TearDown() override {
    RootWidget = nullptr;
    FocusWidget = nullptr;
    gDesign.list.Clear();
    PartTest::TearDown();
  }
  // n types of category `cabin` without icons.
  static void LoadTypes(int n) {
    std::string text;
    // Types are named T0 to T(n-1) and share a category and a model, so one category bit shows
    // them all.
    for (int i = 0; i < n; ++i) text += "part T" + std::to_string(i) + "\ncategory cabin\nmodel one.mdl\nend\n";
    LoadText(text);
  }
};

// A widget that records presses.
class PressRecorder : public ContainerWidget {
 public:
  int presses = 0;
  std::vector<int32_t> ids;
  std::vector<intptr_t> params;
  PressRecorder() : ContainerWidget(UiRect{0, 0, 640, 480}) {}
  bool OnMouseDown(int16_t x, int16_t y) override {
    ++presses;
    // Counted first, then passed to the base class, so the container's own handling of the press
    // still takes place.
    return ContainerWidget::OnMouseDown(x, y);
  }
  bool HandleMessage(WidgetMessage* m) override {
    // Recorded in order of arrival; `ids` and `params` grow together, so the same index in both
    // describes one message.
    ids.push_back(m->id);
    params.push_back(m->param);
    return ContainerWidget::HandleMessage(m);
  }
};

TEST_F(PanelTest, GridLayoutTable) {
  struct Case {
    int types;
    int16_t width, margin;
    int columns, rows;
  } cases[] = {{4, 200, 10, 2, 2}, {3, 200, 10, 3, 1}, {5, 200, 10, 3, 2}, {4, 5, 10, 1, 4}, {2, 10, 10, 1, 2}};
  for (const Case& c : cases) {
    PartCatalogueFree();
    LoadTypes(c.types);
    PartCatalogueGrid grid(UiRect{100, 100, int16_t(100 + c.width), 300}, c.margin);
    // The mask has one bit per category. Taking the number from a loaded type keeps the test
    // independent of the category's place in its table.
    grid.categoryMask = 1 << FindPartType("T0")->category;
    grid.Layout();
    ASSERT_TRUE(grid.shown) << c.types << " " << c.width;
    // No icons: cells of one pixel.
    EXPECT_EQ(grid.cellWidth, 1);
    EXPECT_EQ(grid.columns, c.columns) << c.types << " " << c.width;
    EXPECT_EQ(grid.grid.Height(), c.rows * grid.cellHeight) << c.types << " " << c.width;
    EXPECT_EQ(FocusWidget, &grid);
    // Layout made this local grid the focus widget, so it is hidden before it goes out of scope.
    grid.Hide();
  }
  // Nothing visible: the grid does not show.
  PartCatalogueGrid grid(UiRect{0, 0, 100, 100}, 0);
  grid.categoryMask = 0;
  grid.Layout();
  EXPECT_FALSE(grid.shown);
}

TEST_F(PanelTest, GridHoverClickAndOutsideClick) {
  LoadTypes(4);
  PressRecorder root;
  RootWidget = &root;
  auto* grid = new PartCatalogueGrid(UiRect{100, 100, 300, 300}, 10);
  root.AddChild(grid);
  WidgetMessage mask = {kMsgCategoryMask, 1 << FindPartType("T0")->category, nullptr, nullptr};
  // The message carries no target; it reaches the grid through RootWidget, which is why the
  // recorder is installed first.
  mask.Send();
  ASSERT_TRUE(grid->shown);
  // Cells are one pixel: the second cell of the first row is T1.
  grid->OnMouseMove(int16_t(grid->grid.left + 1), grid->grid.top);
  EXPECT_EQ(grid->hovered, FindPartType("T1"));
  EXPECT_EQ(root.ids.back(), kMsgTypeHovered);
  root.ids.clear();
  root.params.clear();
  grid->OnMouseMove(int16_t(grid->grid.left + 1), grid->grid.top);  // the same cell: nothing sent
  EXPECT_TRUE(root.ids.empty());
  grid->OnMouseDown(int16_t(grid->grid.left + 1), grid->grid.top);
  ASSERT_GE(root.ids.size(), 2u);
  // The choice has to arrive before the close message, with the type's pointer as its parameter.
  EXPECT_EQ(root.ids[0], kMsgTypeChosen);
  EXPECT_EQ(root.params[0], reinterpret_cast<intptr_t>(FindPartType("T1")));
  EXPECT_EQ(root.ids[1], kMsgCloseGrid);
  EXPECT_FALSE(grid->shown);
  // Open again; a click outside closes it and reaches the root.
  grid->Layout();
  ASSERT_TRUE(grid->shown);
  root.presses = 0;
  // The point lies outside the grid's 100 to 300 square but inside the 640 by 480 root, so the
  // press can be counted there.
  grid->OnMouseDown(500, 400);
  EXPECT_FALSE(grid->shown);
  EXPECT_EQ(root.presses, 1);
  EXPECT_EQ(FocusWidget, nullptr);
}

TEST_F(PanelTest, SpeedIsZeroWithoutWeightOrDrag) {
  struct Case {
    float power, weight, drag;
    bool positive;
  } cases[] = {{10, 0, 1, false}, {10, 5, 0, false}, {0, 5, 1, false}, {10, 5, 1, true}, {1e30f, 1e-30f, 1e-30f, true}};
  for (const Case& c : cases) {
    DesignStats s;
    s.power = c.power;
    s.weight = c.weight;
    s.drag = c.drag;
    const int32_t speed = DesignStatsPanel::Speed(s);
    EXPECT_GE(speed, 0);
    EXPECT_EQ(speed > 0, c.positive) << c.power << " " << c.weight << " " << c.drag;
  }
}

TEST_F(PanelTest, AmountTextAndItsApproach) {
  DesignStatsPanel panel(UiRect{0, 0, 200, 200}, nullptr, 1, nullptr, 2);
  // Capacity 0: the no-capacity text.
  EXPECT_STREQ(panel.amountText, "stats_no_capacity");
  panel.stats.capacity = 40;
  struct Case {
    int16_t shown;
    const char* text;
  } cases[] = {{0, "0"}, {10, "25"}, {40, "100"}, {80, "100"}, {-5, "100"}};
  for (const Case& c : cases) {
    panel.shownAmount = c.shown;
    panel.UpdateAmountText();
    // Without a string table the format is its key: the value is printed as text after it.
    EXPECT_EQ(std::string(panel.amountText), "stats_percent_format") << c.shown;
  }
  // The shown amount reaches its target and stops there.
  panel.shownAmount = panel.startAmount = 0;
  // An approach is described by its start, its target and the time spent; all three are set
  // together so that it begins afresh.
  panel.targetAmount = 30;
  panel.amountTime = 0;
  int16_t last = 0;
  // 200 steps of 0.05 make 10 seconds, long enough to arrive. Each step may neither fall back nor
  // pass 30.
  for (int i = 0; i < 200; ++i) {
    panel.Update(0.05f);
    EXPECT_GE(panel.shownAmount, last);
    EXPECT_LE(panel.shownAmount, 30);
    last = panel.shownAmount;
  }
  EXPECT_EQ(panel.shownAmount, 30);
  // The same approach downwards, from 30 to 5, so the stop must work for a falling amount too.
  panel.startAmount = 30;
  panel.targetAmount = 5;
  panel.amountTime = 0;
  for (int i = 0; i < 200; ++i) panel.Update(0.05f);
  EXPECT_EQ(panel.shownAmount, 5);
}

TEST_F(PanelTest, GradeAndFactorClassesStayInTheirTables) {
  struct Case {
    int grade;
    const char* key;
  } cases[] = {{0, "grade_0"}, {1, "grade_1"}, {3, "grade_1"}, {4, "grade_2"}, {7, "grade_3"}, {255, "grade_3"}};
  for (const Case& c : cases) {
    // The design's parts go before the catalogue whose types they were made from.
    gDesign.list.Clear();
    PartCatalogueFree();
    WriteFile("one.mdl", ModelText({{-1, false, 0, 0, 0, 0}, {0, true, 0, 0, 0, 0}}));
    LoadText("part Root\ncategory hull\nmodel one.mdl\nweight 10\ngrade " + std::to_string(c.grade) +
             "\nflag_40000000\nfactor 255\nend\n");
    Make("Root");
    for (Part* p : list.parts) gDesign.list.Append(p);
    // The parts now belong to the design's list; emptying the fixture's list keeps a part from
    // being held by both.
    list.parts.clear();
    DesignStatsPanel panel(UiRect{0, 0, 200, 200}, nullptr, 1, nullptr, 2);
    EXPECT_EQ(int(panel.stats.normalGrade), c.grade);
    EXPECT_STREQ(panel.normalGradeText, c.key) << c.grade;
    // A factor far past the class table takes its last class.
    EXPECT_STREQ(panel.factorText, "factor_4") << panel.stats.factorAverage;
  }
}

TEST_F(PanelTest, FormatsFillOnlyTheirValueAndPrintTheRestAsText) {
  struct Case {
    const char* format;
    const char* real_text;
    const char* int_text;
  } cases[] = {
      {"%.*f kg", "12.5 kg", "%.*f kg"},
      {"%d%%", "%d%", "42%"},
      {"%s%n%x %d %d", "%s%n%x %d %d", "%s%n%x 42 %d"},
      {"speed %.*f %.*f", "speed 12.5 %.*f", "speed %.*f %.*f"},
      {"", "", ""},
      {"%", "%", "%"},
  };
  for (const Case& c : cases) {
    char out[64];
    FormatRealValue(out, sizeof out, c.format, 1, 12.5);
    EXPECT_STREQ(out, c.real_text) << c.format;
    FormatIntValue(out, sizeof out, c.format, 42);
    EXPECT_STREQ(out, c.int_text) << c.format;
  }
  // Bounded: a long format is cut to the buffer.
  char small[8];
  FormatIntValue(small, sizeof small, "%d and a long tail", 123456);
  // Eight bytes hold seven characters and the terminator: the six digits and one blank of the
  // tail.
  EXPECT_STREQ(small, "123456 ");
  FormatRealValue(small, sizeof small, "%.*f", 1, 1e30);
  // 1e30 needs 31 digits before its decimal point, so this value alone overruns the buffer and is
  // cut to seven characters.
  EXPECT_EQ(std::string(small).size(), 7u);
}

TEST_F(PanelTest, StartUpInstallsTheStatsPanelAndTheControlsHooks) {
  LoadDemo();
  FrontInstallScreenSlots();
  WriteFile("panel.scr", "stats_panel 10 20 210 220 missing_font 3 missing_font 4\n");
  TextReader reader;
  reader.Open("panel.scr");
  ASSERT_TRUE(reader.NextLine());
  // The keyword must be consumed first, because the builder reads its arguments from the reader's
  // current position.
  EXPECT_STREQ(reader.NextToken(), "stats_panel");
  Widget* made = WidgetBuilders[kWidgetStatsPanel](&reader, nullptr);
  auto* panel = dynamic_cast<DesignStatsPanel*>(made);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->labelColour, 3);
  EXPECT_EQ(panel->valueColour, 4);
  delete made;

  EXPECT_TRUE(RandomDesignHooks.designIsEmpty());
  // A fixed seed makes the random design the same on each run.
  sys_srand(3);
  RandomDesignHooks.makeRandomDesign(1);
  EXPECT_GT(gDesign.list.Count(), 0);
  EXPECT_FALSE(RandomDesignHooks.designIsEmpty());
  ProgressFlags = 0x1;
  SetProgressBitsHook(0x80000000u);
  // The hook adds bits to those already set: 0x1 with 0x80000000 gives 0x80000001.
  EXPECT_EQ(ProgressFlags, 0x80000001u);
}

}  // namespace
