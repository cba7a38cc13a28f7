// The game screen's level start: the HUD, the loaders handed to the engine,
// the view, the loading bar, the refused and the failed starts, lead-in
// missions and the difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim_sets.h"
#include "engine/camera.h"
#include "engine/engine_state.h"
#include "engine/items.h"
#include "game/design_file.h"
#include "game/design_model.h"
#include "game/part.h"
#include "game/part_type.h"
#include "engine/game_object.h"
#include "game/game_engine.h"
#include "game/inventory_bar.h"
#include "game/profile.h"
#include "game/texture_cache.h"
#include "game/dialogue_boxes.h"
#include "gui/buttons.h"
#include "gui/hint_popup.h"
#include "gui/input_state.h"
#include "gui/stacked_entry_list.h"
#include "gui/text_label.h"
#include "gui/value_controls.h"
#include "platform/input_devices.h"
#include "platform/random.h"
#include "play_fixture.h"

namespace {

// Checks the screen only through its public fields and the widget tree after a successful start,
// then runs three frames to see that the level keeps running and does not just open.
TEST_F(PlayTest, TrainingStartsWithTheHudAndTheEnginesLoaders) {
  ASSERT_TRUE(StartMission("training"));
  EXPECT_EQ(CurrentGameScreen, screen);
  ASSERT_NE(world_current, nullptr);
  EXPECT_NE(world_current->player, nullptr);
  // The setter hands back the hook it replaces, so passing in the expected hook reads the current
  // one and leaves it installed.
  EXPECT_EQ(g3d_texset_set_load_hook(EngineHooks.texsetLoad), EngineHooks.texsetLoad);
  EXPECT_EQ(screen->fullView, (UiRect{0, 0, 640, 400}));
  EXPECT_NE(screen->lineLabel, nullptr);
  EXPECT_NE(screen->speedGauge, nullptr);
  EXPECT_NE(screen->healthGauge, nullptr);
  EXPECT_NE(screen->fuelGauge, nullptr);
  EXPECT_NE(screen->setupButton, nullptr);
  EXPECT_NE(screen->secondButton, nullptr);
  EXPECT_NE(screen->objectivesPanel, nullptr);
  EXPECT_NE(screen->secondPanel, nullptr);
  EXPECT_FALSE(screen->hud.children.empty());
  EXPECT_NE(screen->choiceList, nullptr);
  EXPECT_NE(screen->subtitleBox, nullptr);
  int popups = 0, bars = 0, sliders = 0, lists = 0;
  // A dynamic_cast that fails gives null, so each widget adds 0 or 1 to a counter. The slider and
  // the list must also hold the right state to be counted, so a wrong start value shows up as a
  // count of 0.
  for (Widget* w : screen->children.children) {
    popups += dynamic_cast<HintPopup*>(w) != nullptr;
    bars += dynamic_cast<InventoryBar*>(w) != nullptr;
    if (auto* slider = dynamic_cast<Slider*>(w)) sliders += slider->value == ScreenSizeSetting;
    // The empty check has to come before front(), which is undefined on an empty container.
    if (auto* list = dynamic_cast<StackedEntryList*>(w))
      lists += !list->entries.empty() && list->current == list->entries.front();
  }
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(bars, 1);
  EXPECT_EQ(sliders, 1);  // set to the screen size
  EXPECT_EQ(lists, 1);    // its first card current
  Frames(3);
  EXPECT_EQ(eng_level_state, 1);
}

}  // namespace

namespace {

// Counts matching pixels anywhere in the row, not one unbroken run: a gap in a bar lowers the
// result, but a bar shifted sideways gives the same number.
int Column(const std::vector<uint8_t>& row, uint8_t colour) {
  int n = 0;
  for (uint8_t v : row) n += v == colour;
  return n;
}

// The design goes into gDesign before the mission starts, because the start builds
// screen->designModel and fits the player from it. The expected values are worked out again here
// from the model's own stats.
TEST_F(PlayTest, ADemoDesignIsCompleteAndBecomesThePlayersMachine) {
  ASSERT_TRUE(LoadDesignFile("scout.dsn", &gDesign.name, &gDesign.list));
  ASSERT_TRUE(DesignIsComplete());
  EXPECT_EQ(boxes, 0);
  ASSERT_TRUE(StartMission("training"));
  ASSERT_NE(screen->designModel, nullptr);
  GameObject* p = world_current->player;
  const DesignStats& s = screen->designModel->stats;
  // The player points into the screen's design model and holds no copy, so that model must live as
  // long as the player uses it.
  EXPECT_EQ(p->visual.resource, &screen->designModel->model);
  EXPECT_EQ(p->animset, &screen->designModel->animSet);
  EXPECT_FLOAT_EQ(p->phys.mass, s.weight);
  EXPECT_FLOAT_EQ(p->phys.ground_friction, s.drag);
  EXPECT_FLOAT_EQ(p->actor.actor_host_real_b, s.power / s.weight);
  EXPECT_GE(p->actor.actor_host_real_a, 0.95f);
  EXPECT_LE(p->actor.actor_host_real_a, 1.6f);
  EXPECT_EQ(p->actor.health, p->actor.max_health);
  // The remembered health starts equal to the real one, so the first frame sees no change in
  // health.
  EXPECT_EQ(screen->previousHealth, p->actor.health);
  EXPECT_FLOAT_EQ(attr_get(p, 20), float(s.amount));
  EXPECT_FLOAT_EQ(attr_max(p, 20), float(s.capacity));
  EXPECT_TRUE(p->actor.actor_flags & 0x40);
  EXPECT_EQ(attr_is_enabled(p, 10), (s.flags & 0x20) != 0);
  EXPECT_EQ(attr_is_enabled(p, 11), (s.flags & 0x40000) != 0);
  EXPECT_EQ(attr_is_enabled(p, 12), (s.flags & 0x100) != 0);
  // Flag 0x80 is tested first, so it wins when 0x400 is set too: 120 degrees, then 70, then 90
  // with neither flag.
  const float fov = (s.flags & 0x80) ? 120.0f : (s.flags & 0x400) ? 70.0f : 90.0f;
  EXPECT_EQ(cam_slots[CAM_SLOT_CHASE].fov, fov);
  Frames(5);
}

// Design to player over made-up statistics on the level's player.
TEST_F(PlayTest, DesignToPlayerCases) {
  ASSERT_TRUE(StartMission("training"));
  GameObject* p = world_current->player;
  struct Case {
    const char* name;
    float width, depth, height;
    uint32_t flags;
    float weight, power, drag;
    // Half the largest dimension, or half the smallest with flag 0x80000, but not below 0.05. For
    // 3.0 x 1.0 x 0.5 that is 1.5, or 0.25 with the flag; for the tiny sizes half of 0.03 is
    // 0.015, which is raised to 0.05.
    float clearance;  // expected
  } cases[] = {
      {"largest size 3.0", 3.0f, 1.0f, 0.5f, 0, 100.0f, 50.0f, 2.0f, 1.5f},
      {"smallest size with flag 0x80000", 3.0f, 1.0f, 0.5f, 0x80000, 100.0f, 50.0f, 2.0f, 0.25f},
      {"tiny sizes", 0.01f, 0.02f, 0.03f, 0, 100.0f, 50.0f, 2.0f, 0.05f},
      {"weight 0", 1.0f, 1.0f, 1.0f, 0x80, 0.0f, 50.0f, 2.0f, 0.5f},
      {"drag 0", 1.0f, 1.0f, 1.0f, 0x400, 100.0f, 50.0f, 0.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignModel m;
    m.width = c.width;
    m.depth = c.depth;
    m.height = c.height;
    m.stats.flags = c.flags;
    m.stats.weight = c.weight;
    m.stats.power = c.power;
    m.stats.drag = c.drag;
    m.stats.factorAverage = 1.0f;
    ApplyDesignToPlayer(screen, p, &m);
    // One clearance is written to three places: the object's radius, the physics override and the
    // model's mount height. They have to agree.
    EXPECT_FLOAT_EQ(p->radius, c.clearance);
    EXPECT_FLOAT_EQ(p->phys.radius_override, c.clearance);
    EXPECT_FLOAT_EQ(m.mountHeight, c.clearance);
    // With weight 100 and power 50 the ratio is 0.5, and drag 2 makes the reference speed 0.25. A
    // weight or drag of 0 must give 0 here and not a division by zero.
    const float r = c.weight > 0 ? c.power / c.weight : 0.0f;
    EXPECT_FLOAT_EQ(p->actor.actor_host_real_b, r);
    EXPECT_FLOAT_EQ(p->phys.reference_speed, c.drag > 0 ? r / c.drag : 0.0f);
    EXPECT_TRUE(std::isfinite(p->actor.actor_host_real_a));
    EXPECT_GE(p->actor.actor_host_real_a, 0.95f);
    EXPECT_LE(p->actor.actor_host_real_a, 1.6f);
    EXPECT_TRUE(std::isfinite(p->actor.health));
    EXPECT_EQ(cam_slots[CAM_SLOT_CHASE].fov, (c.flags & 0x80) ? 120.0f : (c.flags & 0x400) ? 70.0f : 90.0f);
    // The player still points into m, which is destroyed at the end of this pass. Its instance and
    // animation state are released and both pointers cleared first, so neither the next case nor
    // the teardown follows them into a dead object.
    g3d_inst_free(&p->visual);  // the stand-in model goes with this case
    p->visual.resource = nullptr;
    aset_state_free(p);
    p->animset = nullptr;
  }
}

// Levels 0, 1, 2 and 3 give difficulties 0, 1, 2 and 2. The level is written to the mission record
// before the start, which is when the difficulty is taken from it.
TEST_F(PlayTest, DifficultyFollowsTheLevelReachedUpToTwo) {
  for (int level : {0, 1, 2, 3}) {
    SCOPED_TRACE(level);
    Mission("training")->level = uint8_t(level);
    ASSERT_TRUE(StartMission("training"));
    EXPECT_EQ(eng_difficulty, level < 2 ? level : 2);
    // Each pass must end the level and clear CurrentGameScreen, or the next start would be refused
    // as a second game screen. The pointer to the deleted screen is nulled so that nothing uses it
    // again.
    eng_level_end();
    CurrentGameScreen = nullptr;
    delete screen;
    screen = nullptr;
  }
}

TEST_F(PlayTest, ASecondGameScreenIsRefused) {
  ASSERT_TRUE(StartMission("training"));
  // This screen is never made current: the refusal must leave CurrentGameScreen on the first one,
  // whose level goes on.
  GameScreen other(Mission("level1"));
  EXPECT_FALSE(other.StartLevel());
  EXPECT_EQ(CurrentGameScreen, screen);
  // The current one entered again only re-enters.
  EXPECT_TRUE(screen->StartLevel());
}

TEST_F(PlayTest, AFailedLevelGoesBackWithItsMessageAndTheNextStarts) {
  ASSERT_TRUE(LoadDesignFile("scout.dsn", &gDesign.name, &gDesign.list));
  MissionRecord* training = Mission("training");
  // Renaming the record makes its level impossible to find while the rest of the mission stays
  // valid, so the failure comes from loading the level.
  training->name.AssignCStr("no_such_level");
  screen = new GameScreen(training);
  EXPECT_FALSE(screen->StartLevel());
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(CurrentGameScreen, nullptr);
  EXPECT_EQ(eng_level_state, 0);
  // After the failure the texture cache's own hook must be back and no model hook left. Both calls
  // pass the value they expect to get, so reading the hooks does not change them.
  EXPECT_EQ(g3d_texset_set_load_hook(TextureCacheLoadHook), TextureCacheLoadHook);
  EXPECT_EQ(g3d_model_set_load_hook(nullptr), nullptr);
  delete screen;
  screen = nullptr;
  training->name.AssignCStr("training");
  // A different mission starting normally shows that the failed one left no current screen or
  // half-open level behind.
  ASSERT_TRUE(StartMission("level1"));
  EXPECT_EQ(CurrentGameScreen, screen);
}

TEST_F(PlayTest, ALeadInShowsNoLoadingScreenAndCannotMove) {
  ASSERT_TRUE(LoadDesignFile("scout.dsn", &gDesign.name, &gDesign.list));
  Canvas canvas;
  ASSERT_TRUE(BackBufferSurface->LockCanvas(&canvas));
  // Fills all 480 rows, with the padding up to the pitch, with one marker colour. A pixel that
  // still holds 7 after the start was not painted over by a loading picture.
  std::fill(canvas.pixels, canvas.pixels + canvas.pitch * 480, uint8_t(7));
  BackBufferSurface->Unlock();
  ASSERT_TRUE(StartMission("lead_in"));
  ASSERT_TRUE(BackBufferSurface->LockCanvas(&canvas));
  EXPECT_EQ(canvas.pixels[200 * canvas.pitch + 300], 7);  // no loading picture drawn
  BackBufferSurface->Unlock();
  EXPECT_EQ(world_current->player->motion_kind, OBJ_MOTION_NONE);
}

TEST_F(PlayTest, TheViewShrinksWithTheScreenSize) {
  ASSERT_TRUE(StartMission("training"));
  screen->fullView = UiRect{0, 0, 640, 400};
  for (int p : {100, 50}) {
    ScreenSizeSetting = p;
    cam_detach_display();
    screen->LayoutView();
    // At 50 percent the view is 320 x 200, centred in 640 x 400, which leaves margins of 160 at
    // the sides and 100 above and below.
    const int dx = p == 100 ? 0 : 160, dy = p == 100 ? 0 : 100;
    EXPECT_EQ(screen->viewRect, (UiRect{int16_t(dx), int16_t(dy), int16_t(640 - dx), int16_t(400 - dy)}));
    EXPECT_EQ(screen->view.left, dx);
    // viewRect's right edge lies one past the last column, while the camera view's right is the
    // last column itself: 480 against 479 at 50 percent.
    EXPECT_EQ(screen->view.right, 640 - dx - 1);
  }
  // The setting is global, so it is put back for whatever runs next.
  ScreenSizeSetting = 100;
}

TEST_F(PlayTest, TheLoadingBarGrowsToTheWholePercentAndKeepsToItsRectangle) {
  struct Case {
    float percent;
    int filled;
  } cases[] = {{99.9f, 188 * 99 / 100}, {150.0f, 188}, {-5.0f, 0}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    Canvas canvas;
    ASSERT_TRUE(BackBufferSurface->LockCanvas(&canvas));
    // Clearing the buffer keeps the pixels of the case before from being counted again.
    std::fill(canvas.pixels, canvas.pixels + canvas.pitch * 480, uint8_t(0));
    BackBufferSurface->Unlock();
    LoadingProgressCallback(c.percent);
    ASSERT_TRUE(BackBufferSurface->LockCanvas(&canvas));
    const int y = 150 + 134;  // the bar's top below the loading picture
    std::vector<uint8_t> row(canvas.pixels + y * canvas.pitch, canvas.pixels + y * canvas.pitch + 640);
    BackBufferSurface->Unlock();
    // The count covers the full 640 pixel row, so colour spilling past the bar's left or right end
    // would make it too large.
    EXPECT_EQ(Column(row, 139), c.filled);
  }
}

}  // namespace

namespace {

// Mixes in each visible pixel by XOR and then multiplication, wrapping at 64 bits, so the order of
// the pixels matters as well as their colours. Bytes between column 640 and the pitch are skipped,
// since they are not part of the picture. A failed lock gives 0.
uint64_t DisplayHash() {
  Canvas canvas;
  uint64_t h = 1469598103934665603ull;
  if (!BackBufferSurface->LockCanvas(&canvas)) return 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) h = (h ^ canvas.pixels[y * canvas.pitch + x]) * 1099511628211ull;
  BackBufferSurface->Unlock();
  return h;
}

// The training level with the demo scout under the fake clock, driven forward
// and turned by the input layer's keys: the display after the level start,
// while driving and after stopping, the same in every build type.
TEST_F(PlayTest, GoldenTrainingStartDrawsTheLevelAndTheHud) {
  ASSERT_TRUE(LoadDesignFile("scout.dsn", &gDesign.name, &gDesign.list));
  // Seeded before the level starts, so that random draws made during the start repeat as well.
  sys_srand(1);
  ASSERT_TRUE(StartMission("training"));
  std::vector<uint64_t> shots;
  // Keys are fed before the frame runs, so that frame already sees them. Forward is held for
  // frames 10 to 69 and right for 40 to 54; the pictures fall before any key, in the middle of the
  // turn, and 20 frames after the last release.
  for (int frame = 1; frame <= 90; ++frame) {
    if (frame == 10) input_dev_feed_key(200, true, false);   // forward
    if (frame == 40) input_dev_feed_key(205, true, false);   // and right
    if (frame == 55) input_dev_feed_key(205, false, false);
    if (frame == 70) input_dev_feed_key(200, false, false);
    Frames(1);
    if (frame == 1 || frame == 45 || frame == 90) shots.push_back(DisplayHash());
  }
  const Vec3 at = world_current->player->position;
  // Adds the distances along x and y from the start at (2, 5). Without this check the hashes alone
  // would not say whether the machine moved.
  EXPECT_GT(std::fabs(at.x - 2.0f) + std::fabs(at.y - 5.0f), 0.5f);  // it drove away from its start
  // Exact picture hashes: a wanted change to the drawing, the HUD or the driving alters them too,
  // and the failure message prints the new values.
  EXPECT_EQ(shots, (std::vector<uint64_t>{1065316116868085998ull, 12459536520247979985ull, 1357374000195554319ull}));
}

// Left Ctrl, held through the input layer, is the first fire button: the
// blaster's script hears it and fires; released, the firing stops.
TEST_F(PlayTest, TheFireKeyReachesTheWeaponsScript) {
  ASSERT_TRUE(LoadDesignFile("scout.dsn", &gDesign.name, &gDesign.list));
  ASSERT_TRUE(StartMission("training"));
  GameObject* player = world_current->player;
  // Weapon 0 is enabled, given a supply and selected by hand, so the outcome does not depend on
  // what the design carries.
  attr_set_enabled(player, 0, true);
  attr_set(player, 0, 1.0f);
  attr_set_weapon(player, 0);
  screen->logOn = 1;
  // Counts every matching line logged so far, not just new ones, so an unchanged count means no
  // further shot. The null check comes first because a std::string must not be built from a null
  // pointer.
  auto rays = [&] {
    int n = 0;
    for (const TextString& line : screen->logLines) n += line.text && std::string(line.text) == "blaster: a ray";
    return n;
  };
  Frames(2);
  EXPECT_EQ(rays(), 0);
  input_dev_feed_key(29, true, false);
  Frames(2);
  EXPECT_EQ(rays(), 1);
  input_dev_feed_key(29, false, false);
  Frames(30);
  EXPECT_EQ(rays(), 1);
}

}  // namespace

namespace {

// Lives outside the test so that the captureless lambda below can write to it.
std::string shown;

// DesignIsComplete's refusals, each in its own words, in the order tested.
TEST_F(PlayTest, AnIncompleteDesignIsRefusedWithItsFirstProblem) {
  // Runs in place of the message box's frame: it keeps the text and answers OK at once, so the
  // refusal returns without a user.
  MessageBoxRunFrame = [] {
    if (auto* box = dynamic_cast<MessageBoxScreen*>(RootWidget)) shown = box->text.text ? box->text.text : "";
    WidgetMessage{kMessageBoxOk, 0, nullptr, nullptr}.Send();
  };
  // Each case gets past the checks of the cases above it and fails the next. Two hulls cannot
  // steer either, as the lone hull shows, yet the second body is what gets reported.
  struct Case {
    const char* name;
    std::vector<const char*> parts;  // unattached parts of these types
    bool emptiedScout;               // instead the demo scout with every part's supply taken out
    const char* key;
  } cases[] = {
      {"no part", {}, false, "design_empty"},
      {"nothing that moves it", {"cabin_box"}, false, "design_cannot_move"},
      {"two bodies", {"hull_scout", "hull_scout"}, false, "design_two_roots"},
      {"a loose part", {"hull_scout", "cabin_box"}, false, "design_loose_parts"},
      {"nothing to steer it", {"hull_scout"}, false, "design_cannot_steer"},
      {"no fuel", {}, true, "design_no_fuel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gDesign.list.Clear();
    for (const char* type : c.parts) gDesign.list.Append(FindPartType(type)->CreatePart());
    if (c.emptiedScout) {
      ASSERT_TRUE(LoadDesignFile("scout.dsn", &gDesign.name, &gDesign.list));
      // Emptied after loading, so the design stays whole and attached and only its supply is
      // missing.
      for (Part* p : gDesign.list.parts) p->amount = 0;
    }
    // Without this, the text of an earlier case could pass for a message that never came.
    shown.clear();
    EXPECT_FALSE(DesignIsComplete());
    EXPECT_EQ(shown, LookupText(c.key, nullptr));
  }
  // The same scout with its supplies left in passes without a message, which shows that the
  // emptied parts alone caused the last refusal.
  gDesign.list.Clear();
  ASSERT_TRUE(LoadDesignFile("scout.dsn", &gDesign.name, &gDesign.list));
  shown.clear();
  EXPECT_TRUE(DesignIsComplete());
  EXPECT_EQ(shown, "");
}

}  // namespace
