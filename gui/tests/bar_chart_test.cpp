/*
 * Checks how setup files become the bars, labels and colours of a bar chart panel. The tests write
 * small files into the scratch user folder before they construct the panel, because its entries
 * are read in the constructor. Update then runs the one second reveal, Paint draws into a test
 * canvas, and the results are compared as single pixels, label rows or a hash of the whole
 * picture. The arithmetic that shortens a bar is also tested alone, without a panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "gui/bar_chart_panel.h"
#include "gui/text_label.h"
#include "screen_fixture.h"

namespace {

// Folds the rows from top to bottom, so a pixel's place counts as well as its colour. The golden
// values at the end of the file depend on both constants; changing either means recording them
// again.
uint64_t PixelHash(const TestCanvas& c) {
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < c.surface.height; ++y)
    for (uint8_t p : c.Row(y)) h = (h ^ p) * 1099511628211ull;
  return h;
}

class BarChartTest : public ScreenTest {
 protected:
  // The panel's bar area is 300 - 120 = 180 pixels high, from y 100 to 280.
  const UiRect kPanel{0, 100, 640, 400};

  void SetUp() override {
    ScreenTest::SetUp();
    WriteUserFile("fonts/ui.fnt", BlockFont().Bytes());
    // Files left by an earlier test would add entries of their own and shift the columns, so each
    // test starts without a setup folder.
    std::filesystem::remove_all(std::filesystem::path(user) / "setup");
  }
  void WriteSetup(const std::string& file, const std::string& text) { WriteUserText("setup/" + file, text); }

  // Label tops in entry order (labels are inserted at the front of the children).
  static std::vector<int> LabelRows(const BarChartPanel& p) {
    // Inserting at the front undoes the reversed order of the children. Children that are not
    // labels are passed over.
    std::vector<int> rows;
    for (Widget* w : p.children)
      if (auto* l = dynamic_cast<TextLabel*>(w)) rows.insert(rows.begin(), l->rect.top);
    return rows;
  }
};

TEST(BarChartReductionTest, ReductionsByModeAndBar) {
  struct Case {
    float v;
    int mode0, entry1, reference1;
  };
  // For 50 in a 180 pixel area, mode 0 takes off 180 / 50 = 3.6, cut to 3, and mode 1 adds 100 to
  // make 103. The 280 of the reference bar is more than the area's height, which leaves no bar.
  const Case cases[] = {{0.0f, 0, 0, 0},       {1.0f, 10, 10, 280},  {0.5f, 10, 10, 280},
                        {-0.5f, 10, 10, 280},  {50.0f, 3, 103, 103}, {250.0f, 0, 90, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(BarChartReduction(c.v, 180, 0, false), c.mode0);
    EXPECT_EQ(BarChartReduction(c.v, 180, 0, true), c.mode0);
    EXPECT_EQ(BarChartReduction(c.v, 180, 1, false), c.entry1);
    EXPECT_EQ(BarChartReduction(c.v, 180, 1, true), c.reference1);
  }
  // Values beyond the integer range keep to it.
  EXPECT_EQ(BarChartReduction(3e38f, 180, 0, false), 0);
  // 180 divided by so large a number is cut to 0, leaving the 100 of mode 1.
  EXPECT_EQ(BarChartReduction(-3e38f, 180, 1, true), 100);
}

TEST_F(BarChartTest, FourFilesGiveColumnsColoursAndRows) {
  for (const char* f : {"a.set", "b.set"}) WriteSetup(f, "chart 1\nname Alpha one\nvalue_a 0\nvalue_b 2\n");
  for (const char* f : {"c.sub", "d.sub"}) WriteSetup(f, "# second kind\nchart 2\nvalue_a 0\nname Gamma\n");
  BarChartPanel panel(kPanel, 0.0f, 0.0f, "chart.wav");
  ASSERT_EQ(panel.count, 4);
  EXPECT_EQ(std::string(panel.entries[0].name.text).substr(0, 5), "Alpha");
  EXPECT_STREQ(panel.entries[2].name.text, "Gamma");
  // Three label rows 20 pixels apart, after which the fourth entry goes back to the first row.
  EXPECT_EQ(LabelRows(panel), (std::vector<int>{340, 360, 380, 340}));

  panel.Update(1.0f);
  // Filled with a colour no bar here uses, so an untouched pixel can be told from a drawn one.
  TestCanvas c(640, 480, 0xEE);
  panel.Paint(&c.canvas, nullptr);
  EXPECT_EQ(c.At(10, 100), 2);  // the reference bar, value 0: full height
  EXPECT_EQ(c.At(29, 279), 2);
  EXPECT_EQ(c.At(30, 150), 0xEE);
  // Columns start 21 pixels apart: 15 of bar and 6 of gap. The colours come round again at the
  // fourth entry, like the label rows, and do not follow the kind of file.
  const int columns[] = {36, 57, 78, 99};
  const uint8_t colours[] = {229, 193, 32, 229};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.At(columns[i], 100), colours[i]);
    EXPECT_EQ(c.At(columns[i] + 14, 279), colours[i]);
    EXPECT_EQ(c.At(columns[i] + 15, 150), 0xEE);
    EXPECT_EQ(c.At(columns[i], 99), 0xEE);
    EXPECT_EQ(c.At(columns[i], 280), 0xEE);
  }
}

TEST_F(BarChartTest, FilesOffTheChartAddNothing) {
  // A chart number of 0, no chart line at all, and a word where the number belongs: none of the
  // three makes an entry.
  WriteSetup("zero.set", "chart 0\nname Zero\nvalue_a 5\n");
  WriteSetup("none.set", "name None\nvalue_a 5\n");
  WriteSetup("bad.sub", "chart many\nname Bad\n");
  BarChartPanel panel(kPanel, 1.0f, 1.0f, "chart.wav");
  EXPECT_EQ(panel.count, 0);
  EXPECT_TRUE(panel.children.empty());
}

TEST_F(BarChartTest, RevealGrowsFromTheCornerWithItsSound) {
  WriteSetup("a.set", "chart 1\nname A\nvalue_a 1.0\n");
  BarChartPanel panel(kPanel, 0.0f, 0.0f, "chart.wav");
  EXPECT_EQ(panel.revealBox, (UiRect{0, 400, 0, 400}));
  panel.Update(0.5f);
  // At half time the box has half the size, 320 by 150, and still hangs on the bottom left corner:
  // 400 - 150 = 250.
  EXPECT_EQ(panel.revealBox, (UiRect{0, 250, 320, 400}));
  panel.Update(0.6f);
  EXPECT_EQ(panel.revealBox, kPanel);
  std::vector<std::string> calls;
  // IsPlaying is only a question asked along the way; the start and the stop are what count.
  for (const SoundCall& s : sound->calls)
    if (s.call != "IsPlaying") calls.push_back(s.call + " " + s.name);
  EXPECT_EQ(calls, (std::vector<std::string>{"PlayLooping chart.wav", "Stop chart.wav"}));
}

TEST_F(BarChartTest, ModeSwitchAfterTheRevealRedrawsAtOnce) {
  WriteSetup("a.set", "chart 1\nname Alpha\nvalue_a 50\nvalue_b 50\n");
  BarChartPanel panel(kPanel, 1.0f, 0.5f, "chart.wav");
  panel.Update(1.0f);
  // Drops the calls of the first reveal, so a PlayLooping found below could come only from the
  // mode switch.
  sound->calls.clear();
  WidgetMessage m{7011, 0, nullptr, nullptr};
  EXPECT_TRUE(panel.HandleMessage(&m));
  EXPECT_EQ(panel.mode, 1);
  EXPECT_EQ(panel.revealBox, kPanel);
  for (const SoundCall& s : sound->calls) EXPECT_NE(s.call, "PlayLooping");
  TestCanvas c(640, 480, 0xEE);
  panel.Paint(&c.canvas, nullptr);
  EXPECT_EQ(c.At(36, 202), 0xEE);  // 180 / 50 + 100 = 103 lower
  EXPECT_EQ(c.At(36, 203), 229);
  EXPECT_EQ(c.At(10, 279), 0xEE);  // the reference bar of 0.5 is empty
  WidgetMessage other{7012, 0, nullptr, nullptr};
  EXPECT_FALSE(panel.HandleMessage(&other));
}

TEST_F(BarChartTest, GoldenTwoKindChart) {
  WriteSetup("first.set", "chart 1\nname Alpha\nvalue_a 50\nvalue_b 250\n");
  WriteSetup("second.sub", "chart 1\nname Beta\nvalue_a 1.0\nvalue_b 0.5\n");
  BarChartPanel panel(kPanel, 0.0f, 1.0f, "chart.wav");
  ASSERT_EQ(panel.count, 2);
  panel.Update(1.0f);
  TestCanvas c(640, 480, 0);
  panel.Paint(&c.canvas, nullptr);
  EXPECT_EQ(PixelHash(c), 3868444584532698385ull);
  WidgetMessage m{7011, 0, nullptr, nullptr};
  panel.HandleMessage(&m);
  // Painted straight after the message with no Update between, so the golden value also covers the
  // immediate redraw.
  TestCanvas d(640, 480, 0);
  panel.Paint(&d.canvas, nullptr);
  EXPECT_EQ(PixelHash(d), 5257650541776193350ull);
}

}  // namespace
