// Region maps: selection by press and by release, the workshop's three kinds,
// painting by region, and the description file's errors.
#include "control_fixture.h"
#include "gui/gui_tuning.h"
#include "gui/region_map.h"

namespace {

// An 8 x 2 mask at (10, 10): regions 1..6, 0 in column 6, 9 (above the count)
// in column 7.
class RegionMapTest : public ControlTest {
 protected:
  // The rectangle has the mask's size, 8 by 2, so mask column c and row r lie at the point (10 +
  // c, 10 + r).
  static constexpr UiRect kRect{10, 10, 18, 12};
  void SetUp() override {
    ControlTest::SetUp();
    WriteImage("mask.bmp", {{1, 1, 2, 2, 3, 3, 0, 9}, {4, 4, 5, 5, 6, 6, 0, 9}});
    WriteSolid("normal.bmp", 8, 2, 50);
    // Region n's image is filled with colour 50 + n and the normal image with 50, so a single
    // drawn pixel tells which image was used.
    for (int i = 1; i <= 6; ++i) WriteSolid("r" + std::to_string(i) + ".bmp", 8, 2, uint8_t(50 + i));
  }
  // The count comes before the region lines because a region read before it is reported as out of
  // range. Six region lines are written whatever the count, so a smaller count would cause errors.
  void Describe(const std::string& name, const std::string& flags, int count = 6) {
    std::string text = flags + "regions " + std::to_string(count) + "\nnormal normal.bmp\nmask mask.bmp\n";
    for (int i = 1; i <= 6; ++i) text += "region " + std::to_string(i) + " r" + std::to_string(i) + ".bmp\n";
    WriteUserText("screens/" + name + ".rgn", text);
  }
  // Logs entering and leaving.
  struct Probe : RegionMap {
    // Not owned: the list belongs to the test.
    std::vector<std::string>* calls;
    Probe(const char* d, std::vector<std::string>* c) : RegionMap(d, kRect), calls(c) {}
    // Replaces the map's own reaction with a log entry, so these tests see the selection rules
    // without the sounds and messages of the special maps.
    void EnterRegion(int32_t n) override { calls->push_back("enter" + std::to_string(n)); }
    void LeaveRegion(int32_t n) override { calls->push_back("leave" + std::to_string(n)); }
  };
  // The colour drawn at the map's first pixel.
  uint8_t Shown(RegionMap* map) {
    TestCanvas c(40, 20, 0);
    map->Draw(&c.canvas, nullptr);
    return c.At(10, 10);
  }
  // Region x's column (1..6 along the two rows) as a point.
  static Point At(int region) { return Point{int16_t(10 + ((region - 1) % 3) * 2), int16_t(10 + (region - 1) / 3)}; }
};

TEST_F(RegionMapTest, SelectionByKind) {
  struct Case {
    const char* what;
    const char* flags;
    std::vector<int> presses;
    std::vector<std::string> calls;
    // The region still current after the last release, 0 for none.
    int32_t current;
  } cases[] = {
      {"select on press", "select\n", {1, 2}, {"enter1", "leave1", "enter2"}, 2},
      {"unlatched press again deselects", "select\n", {1, 1}, {"enter1", "leave1"}, 0},
      {"latched press again keeps", "latched\n", {1, 1}, {"enter1"}, 1},
      {"momentary enters on release", "", {3}, {"enter3"}, 0},
  };
  for (const Case& c : cases) {
    // The file is rewritten for each case under the same name, so this must come before the map is
    // made.
    Describe("probe", c.flags);
    std::vector<std::string> calls;
    Probe* map = Add(new Probe("probe", &calls));
    for (int r : c.presses) {
      // Every press is released at the same point, so maps that act on press and maps that act on
      // release run through the same steps.
      Press(At(r).x, At(r).y);
      Release(At(r).x, At(r).y);
    }
    EXPECT_EQ(calls, c.calls) << c.what;
    EXPECT_EQ(map->currentRegion, c.current) << c.what;
    // The map is taken out before the next round because the next one uses the same rectangle, and
    // because calls, which the map points to, ends with this round.
    root->children.remove(map);
    delete map;
  }
}

TEST_F(RegionMapTest, PickingAndPainting) {
  Describe("probe", "select\n");
  std::vector<std::string> calls;
  Probe* map = Add(new Probe("probe", &calls));
  // Column 16 - 10 = 6 of the mask holds 0 and column 7 holds 9. The point x = 9 lies left of the
  // map and also gives 0, so outside and "no region" look the same to a caller.
  EXPECT_EQ(map->RegionAt(16, 10), 0);
  EXPECT_EQ(map->RegionAt(17, 11), 9);
  EXPECT_EQ(map->RegionAt(9, 10), 0);
  EXPECT_FALSE(map->OnMouseDown(16, 10)) << "a mask pixel of 0 is not handled";
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Shown(map), 50);
  map->SelectRegion(2);
  EXPECT_EQ(Shown(map), 52);
  EXPECT_TRUE(map->OnMouseDown(17, 10)) << "a region above the count takes input";
  // The mask value is taken as it is, without a check against the count of 6. Code that uses the
  // current region as an index has to expect larger numbers.
  EXPECT_EQ(map->currentRegion, 9);
  EXPECT_EQ(Shown(map), 50) << "and draws the normal image";
}

TEST_F(RegionMapTest, MenuSendsItsIdFourTimesOverAClick) {
  Describe(kViewMenuDescription, "");
  RegionMenu* menu = Add(new RegionMenu(kRect));
  const Point three = At(3);
  Press(three.x, three.y);
  // (30, 30) is outside the map, so the pointer leaves region 3 while the button is held and then
  // comes back.
  Move(30, 30);
  Move(three.x, three.y);
  Release(three.x, three.y);
  // Press, leaving, return and release give four messages in all, while the plain press and
  // release of region 4 below gives two.
  EXPECT_EQ(Ids(), (std::vector<int32_t>{2014, 2014, 2014, 2014}));
  EXPECT_EQ(sound->Lines(), (std::vector<std::string>{
                                std::string("PlayFromStart ") + kMenuHighlightSound,
                                std::string("Stop ") + kMenuHighlightSound,
                                std::string("PlayFromStart ") + kMenuClickSound,
                                std::string("PlayFromStart ") + kMenuHighlightSound,
                                std::string("PlayFromStart ") + kMenuClickSound,
                            }));
  // After the release the menu holds neither the focus nor a current region.
  EXPECT_EQ(FocusWidget, nullptr);
  EXPECT_EQ(menu->currentRegion, 0);
  log->seen.clear();
  sound->calls.clear();
  const Point four = At(4);
  Press(four.x, four.y);
  Release(four.x, four.y);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{2011, 2011}));
  EXPECT_EQ(sound->Names("PlayFromStart"), (std::vector<std::string>{kMenuResetSound, kMenuResetSound}));
  // Help on region 4 carries 2014 and not the 2011 that its click sends.
  EXPECT_TRUE(menu->OnHelpClick(four.x, four.y));
  EXPECT_EQ(log->seen.back(), (std::pair<int32_t, intptr_t>{30001, 2014}));
}

TEST_F(RegionMapTest, CategoryAndItemMapsClearOnceMore) {
  Describe("cats", "select\n");
  CategoryFilterMap* cats = Add(new CategoryFilterMap("cats", kRect));
  Press(At(4).x, At(4).y);
  // Region 4 stands for the value 512, sent as the payload of 2021.
  EXPECT_EQ(log->seen, (std::vector<std::pair<int32_t, intptr_t>>{{2021, 512}}));
  Press(At(5).x, At(5).y);
  // Changing from region 4 to 5 first clears with 2022, sent twice, and then selects with 2021 and
  // region 5's value 1. A receiver must tolerate the repeated clearing.
  EXPECT_EQ(log->seen, (std::vector<std::pair<int32_t, intptr_t>>{{2021, 512}, {2022, 0}, {2022, 0}, {2021, 1}}))
      << "leaving a current region repeats its clearing message once";
  EXPECT_EQ(cats->currentRegion, 5);
  EXPECT_EQ(sound->Names("PlayFromStart"), (std::vector<std::string>{kCategorySelectSound, kCategorySelectSound}));
  EXPECT_TRUE(cats->OnHelpClick(At(6).x, At(6).y));
  EXPECT_EQ(log->seen.back(), (std::pair<int32_t, intptr_t>{30001, 2021}));
  // The region number travels in the data pointer as a plain integer, so it must not be
  // dereferenced.
  EXPECT_EQ(log->data.back(), reinterpret_cast<void*>(intptr_t(6)));
  EXPECT_FALSE(cats->OnHelpClick(16, 10));
  // The next map takes the same rectangle, so this one has to go first or it would compete for the
  // presses.
  root->children.remove(cats);
  delete cats;

  Describe(kPaintColoursDescription, "select\n");
  ItemSelectMap* paint = Add(new ItemSelectMap(kRect));
  log->seen.clear();
  Press(At(2).x, At(2).y);
  // Message 2003 with 0 clears the selection from outside, and the log then ends with two zero
  // entries after the 2 from the press.
  Send(2003, 0);
  EXPECT_EQ(log->seen, (std::vector<std::pair<int32_t, intptr_t>>{{2003, 2}, {2003, 0}, {2003, 0}}));
  EXPECT_EQ(paint->currentRegion, 0);
}

TEST_F(RegionMapTest, DescriptionErrorsLeaveAWorkingMap) {
  // These lines are valid, so whatever is reported comes from the lines each case adds.
  const std::string good = "select\nnormal normal.bmp\nmask mask.bmp\n";
  struct Case {
    const char* what;
    std::string text;
    const char* said;
    // The count that must stand afterwards: an unreadable or out-of-range count leaves 0, while a
    // second count leaves the first in force.
    int32_t count;
  } cases[] = {
      {"a bad region line", "regions 2\nregion x\n", "a region line needs a number and an image name", 2},
      {"a region line without a name", "regions 2\nregion 1\n", "a region line needs a number and an image name", 2},
      {"a number above the count", "regions 2\nregion 3 r3.bmp\n", "a region number outside the region count", 2},
      {"a region before the count", "region 1 r1.bmp\nregions 2\n", "a region number outside the region count", 2},
      {"a number given twice", "regions 2\nregion 1 r1.bmp\nregion 1 r2.bmp\n", "a region image given twice", 2},
      {"an unknown keyword", "regions 2\nshiny yes\n", "unknown region map keyword \"shiny\"", 2},
      {"a bad count", "regions many\n", "a region count must be 0 to 255", 0},
      {"a count above 255", "regions 256\n", "a region count must be 0 to 255", 0},
      {"a negative count", "regions -1\n", "a region count must be 0 to 255", 0},
      {"a second count", "regions 2\nregion 1 r1.bmp\nregions 4\n", "the region count is given again", 2},
  };
  for (const Case& c : cases) {
    WriteUserText("screens/bad.rgn", good + c.text);
    std::vector<std::string> calls;
    Probe* map = nullptr;
    // The map is created inside the capture because its description is read, and its errors are
    // reported, at that time.
    const std::string said = Diagnostics([&] { map = Add(new Probe("bad", &calls)); });
    EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    // The message must name the description file, followed by an opening bracket.
    EXPECT_NE(said.find("bad.rgn("), std::string::npos) << c.what << ": " << said;
    EXPECT_EQ(map->regionCount, c.count) << c.what;
    // The press works even where the count ended as 0, because the region comes from the mask and
    // is not limited by the count.
    Press(At(1).x, At(1).y);
    EXPECT_EQ(calls, std::vector<std::string>{"enter1"}) << c.what << ": the map still works";
    if (std::string(c.what) == "a second count") {
      // The press above left region 1 current, and in an unlatched map choosing it again deselects
      // it. The second call makes it current once more, so that its image is the one drawn.
      map->SelectRegion(1);
      map->SelectRegion(1);
      EXPECT_EQ(Shown(map), 51) << "the names read before a second count stay";
    }
    root->children.remove(map);
    delete map;
  }
}

TEST_F(RegionMapTest, MissingDescriptionHasNoEffect) {
  std::vector<std::string> calls;
  Probe* map = Add(new Probe("absent", &calls));
  // With no description the map takes no input, even at a point inside its rectangle.
  EXPECT_FALSE(map->OnMouseDown(10, 10));
  EXPECT_EQ(map->regionCount, 0);
  // Not even the normal image is drawn: the pixel stays 0 and not 50.
  EXPECT_EQ(Shown(map), 0);
}

}  // namespace
