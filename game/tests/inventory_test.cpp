// The inventory bar's layout, hovering, clicks and counts, and the mission
// details panel's mission and colours; the frame's burn and gauges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "game/design_model.h"
#include "game/design_stats_panel.h"
#include "game/game_engine.h"
#include "game/inventory_bar.h"
#include "game/mission_details_panel.h"
#include "gui/surface.h"
#include "gui/value_controls.h"
#include "play_fixture.h"

namespace {

// An 8-bit picture to paint into.
struct Picture {
  MemorySurface surface{640, 480, 8};
  Canvas canvas{};
  Picture() { surface.LockCanvas(&canvas); }
  ~Picture() { surface.Unlock(); }
  int Count(const UiRect& r, uint8_t colour) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += surface.pixels[y * surface.pitch + x] == colour;
    return n;
  }
};

class InventoryTest : public PlayTest {
 protected:
  GameObject* p = nullptr;
  void SetUp() override {
    PlayTest::SetUp();
    ASSERT_TRUE(StartMission("training"));
    p = world_current->player;
    for (int k = 0; k < ITEM_KIND_COUNT; ++k) attr_set(p, k, 0.0f);
  }
  void Hold(std::initializer_list<int> kinds, float count = 1.0f) {
    for (int k : kinds) {
      attr_set_enabled(p, k, true);
      attr_set(p, k, count);
    }
  }
};

// Icons: kinds 0, 1, 10 and 40 are 32 x 32, 16 and 30 are 40 x 28.
TEST_F(InventoryTest, RowsOfTheFewestColumnsForTheRowsNeeded) {
  struct Case {
    const char* name;
    std::initializer_list<int> kinds;
    int width;
    int columns, top, right;
  } cases[] = {
      {"five kinds, three fit a row: three and two", {0, 1, 10, 40, 16}, 10 + 3 * 40 + 5, 3, 200 - 32, 10 + 3 * 40},
      {"four kinds, three fit a row: two and two", {0, 1, 10, 40}, 10 + 3 * 32 + 5, 2, 200 - 32, 10 + 2 * 32},
      {"a bar narrower than an icon: one column", {0, 1}, 20, 1, 200 - 32, 10 + 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int k = 0; k < ITEM_KIND_COUNT; ++k) attr_set(p, k, 0.0f);
    Hold(c.kinds);
    InventoryBar bar(UiRect{0, 100, int16_t(c.width), 300}, 10, "ui", 255);
    bar.Layout();
    EXPECT_TRUE(bar.shown);
    EXPECT_EQ(bar.columns, c.columns);
    EXPECT_EQ(bar.bar.left, 10);
    EXPECT_EQ(bar.bar.top, c.top);
    EXPECT_EQ(bar.bar.right, c.right);
  }
}

TEST_F(InventoryTest, NothingHeldSpeaksAndStaysHidden) {
  InventoryBar bar(UiRect{0, 100, 400, 300}, 10, "ui", 255);
  sound->calls.clear();  // the level's opening line
  screen->linePriority = 0;
  WidgetMessage toggle{kMsgInventoryToggle, 0, nullptr, nullptr};
  EXPECT_FALSE(bar.HandleMessage(&toggle));
  EXPECT_FALSE(bar.shown);
  EXPECT_EQ(sound->Names("Play"), (std::vector<std::string>{"remark_nothing_held.wav"}));
  Hold({40});
  bar.HandleMessage(&toggle);
  EXPECT_TRUE(bar.shown);
  bar.HandleMessage(&toggle);
  EXPECT_FALSE(bar.shown);
}

TEST_F(InventoryTest, KindZeroIsNeverHoveredAndOnlyTheHoveredCellIsUsed) {
  Hold({0, 30});  // 30, a key: an icon and not usable, so the use probe is cast
  InventoryBar bar(UiRect{0, 100, 400, 300}, 10, "ui", 255);
  bar.Layout();
  ASSERT_EQ(bar.columns, 2);
  const int y = bar.bar.top + 5;
  bar.OnMouseMove(15, int16_t(y));  // kind 0's cell
  EXPECT_EQ(bar.hoveredKind, 0);
  bar.OnMouseMove(55, int16_t(y));  // the key's
  EXPECT_EQ(bar.hoveredKind, 30);
  // A click elsewhere only closes.
  sound->calls.clear();
  EXPECT_FALSE(bar.OnMouseDown(300, 290));
  EXPECT_FALSE(bar.shown);
  EXPECT_TRUE(sound->Names("Play").empty());
  // A click on the hovered cell uses it: nothing answers the probe, so the player says so.
  bar.Layout();
  bar.OnMouseMove(55, int16_t(y));
  EXPECT_FALSE(bar.OnMouseDown(55, int16_t(y)));
  EXPECT_FALSE(bar.shown);
  ASSERT_EQ(sound->Names("Play").size(), 1u);
  EXPECT_EQ(sound->Names("Play")[0].rfind("use_item_nothing_", 0), 0u);
  Point anywhere{600, 10};
  EXPECT_TRUE(bar.ContainsPoint(&anywhere));
}

TEST_F(InventoryTest, CountsOfTwoToNinetyEightShowTwoDigits) {
  struct Case {
    float count;
    bool digits;
  } cases[] = {{5.0f, true}, {0.0f, false}, {1.0f, false}, {99.0f, false}, {98.0f, true}, {2.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Hold({40}, c.count == 0.0f ? 1.0f : c.count);
    InventoryBar bar(UiRect{0, 100, 400, 300}, 10, "ui", 255);
    bar.Layout();
    if (c.count == 0.0f) attr_set(p, 40, 0.0f);
    Picture picture;
    bar.shown = 1;
    bar.Paint(&picture.canvas, nullptr);
    // The count stands at the cell's bottom left, below the name.
    const UiRect count_area{15, int16_t(bar.bar.bottom - 12), 30, bar.bar.bottom};
    EXPECT_EQ(picture.Count(count_area, 255) > 0, c.digits);
  }
}

TEST_F(InventoryTest, ThePanelShowsTheSelectedMissionOrNothing) {
  MissionRecord* level1 = Mission("level1");
  level1->level = 2;
  MissionDetailsPanel panel(UiRect{0, 0, 300, 200}, "ui", 255, "ui", 3);
  WidgetMessage select{kMsgMissionSelected, reinterpret_cast<intptr_t>(level1), nullptr, nullptr};
  EXPECT_FALSE(panel.HandleMessage(&select));
  EXPECT_EQ(panel.mission, level1);
  // A second colour of 4 or less: every level name in it.
  EXPECT_EQ(panel.levelColours[0], 3);
  EXPECT_EQ(panel.levelColours[1], 3);
  EXPECT_EQ(panel.levelColours[2], 3);
  Picture drawn;
  panel.Paint(&drawn.canvas, nullptr);
  EXPECT_GT(drawn.Count(UiRect{0, 0, 300, 200}, 255), 0);
  WidgetMessage none{kMsgMissionSelected, 0, nullptr, nullptr};
  panel.HandleMessage(&none);
  Picture blank;
  panel.Paint(&blank.canvas, nullptr);
  EXPECT_EQ(blank.Count(UiRect{0, 0, 300, 200}, 0), 300 * 200);
  // A brighter second colour: the reached level keeps it, the others are dimmed.
  MissionDetailsPanel bright(UiRect{0, 0, 300, 200}, "ui", 255, "ui", 200);
  bright.HandleMessage(&select);
  EXPECT_EQ(bright.levelColours[1], 200);
  EXPECT_NE(bright.levelColours[0], 200);
  EXPECT_EQ(bright.levelColours[0], bright.levelColours[2]);
}

TEST_F(InventoryTest, StandingStillBurnsTheIdleShareAndTheGaugesStayFinite) {
  DesignModel* model = new DesignModel();
  model->stats.consumption = 2.0f;
  screen->designModel = model;  // freed with the screen
  p->phys.velocity = Vec3{0, 0, 0};
  p->phys.angular_velocity = Vec3{0, 0, 0};
  attr_set(p, 20, 50.0f);
  Frames(1);
  const float burnt = 50.0f - attr_get(p, 20);
  EXPECT_NEAR(burnt, 2.0f * clock_delta_s * 0.1f, 1e-4f);
  // No power and no capacity: every ratio is 0, never not-a-number.
  p->phys.reference_speed = 0.0f;
  p->phys.max_turn_rate = 0.0f;
  p->phys.angular_velocity = Vec3{0, 10, 0};
  if (ItemKind* fuel = attr_kind(20)) fuel->max_count = 0.0f;
  Frames(2);
  EXPECT_EQ(screen->speedGauge->value, 0.0f);
  EXPECT_EQ(screen->fuelGauge->value, 0.0f);
  EXPECT_TRUE(std::isfinite(screen->healthGauge->value));
  // Two statistics lines within one millisecond count one.
  screen->statisticsOn = 1;
  Picture picture;
  screen->Paint(&picture.canvas, nullptr);
  screen->Paint(&picture.canvas, nullptr);
  EXPECT_EQ(screen->framesDrawn, 2u);
}

}  // namespace

namespace {

// In a level the statistics panel's amount follows the player's supply.
TEST_F(InventoryTest, TheStatisticsPanelFollowsTheSupplyDuringALevel) {
  DesignStatsPanel panel(UiRect{0, 0, 200, 200}, "ui", 255, "ui", 255);
  panel.stats.capacity = 80;
  attr_kind(20)->max_count = 100.0f;
  attr_set(p, 20, 39.6f);
  panel.Update(0.1f);
  EXPECT_EQ(panel.shownAmount, 40);
  EXPECT_STREQ(panel.amountText, "50%");
}

}  // namespace
