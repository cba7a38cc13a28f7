/*
 * Drives the world view through its public calls: parse, start, frames into memory surfaces, stop.
 * Several tests look at globals the engine leaves behind, such as the current camera, the visible
 * sectors and the player, and read them after a frame has set them and before the stop ends the
 * level. The cases cover writes outside the viewport, the splitting of arguments, a chase camera
 * on a moving body, sight distances over a whole level and a scripted walk that must repeat
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/player.h"
#include "engine/portal.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "platform/clock.h"
#include "platform/headless_input.h"
#include "platform/random.h"
#include "tools/level_host.h"
#include "world_view.h"
#include "worldview_fixture.h"

namespace {

// kBand is the margin around the viewport, in pixels, that drawing must leave untouched.
constexpr int kWidth = 640, kHeight = 480, kBand = 16;
// Surfaces start filled with this byte. worldview_frame clears its rectangle to 0, so inside the
// viewport a non-zero pixel was drawn, and outside it a pixel other than this was overwritten.
constexpr uint8_t kGuard = 0xEE;

DisplaySurface Surface(std::vector<uint8_t>* bytes, int w, int h, int bits) {
  return MemorySurface(bytes, w, h, bits, kGuard);
}

// The parameter is the name of the back end, passed on as the value of --backend.
class WorldViewTest : public WorldViewFixture<::testing::TestWithParam<const char*>> {};

TEST_P(WorldViewTest, NothingLandsOutsideTheViewport) {
  WorldViewOptions options;
  std::vector<std::string> rest;
  std::string error;
  const char* args[] = {"gallery.wld", "--backend", GetParam(), "--at", "3,1,1.6", "--angles", "0,-30,0"};
  ASSERT_TRUE(worldview_parse(7, args, &options, &rest, &error)) << error;
  ASSERT_TRUE(worldview_start(options, &error)) << error;
  std::vector<uint8_t> pixels, words;
  // 672 x 512, the viewport with a band on all four sides.
  const int w = kWidth + 2 * kBand, h = kHeight + 2 * kBand;
  DisplaySurface frame = Surface(&pixels, w, h, 8);
  DisplaySurface depth = Surface(&words, w, h, 16);
  const DisplayRect rect{kBand, kBand, kWidth, kHeight};
  // The band is not refilled between frames, so a stray write in an earlier frame is still there
  // to be counted.
  for (int i = 0; i < 3; ++i) worldview_frame(&frame, &depth, rect);
  int outside = 0, drawn = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool inside = x >= kBand && x < kBand + kWidth && y >= kBand && y < kBand + kHeight;
      uint8_t p = pixels[size_t(y) * w + x];
      if (!inside) outside += p != kGuard;
      else drawn += p != 0;
    }
  EXPECT_EQ(outside, 0);
  // Guards against an empty picture passing the test above: more than 153600 pixels must be
  // non-zero.
  EXPECT_GT(drawn, kWidth * kHeight / 2);
  worldview_stop();
}

INSTANTIATE_TEST_SUITE_P(BackEnds, WorldViewTest, ::testing::Values("spanbuf", "depth", "direct"));

TEST(WorldViewParse, SplitsItsFlagsFromTheRest) {
  WorldViewOptions options;
  std::vector<std::string> rest;
  std::string error;
  const char* args[] = {"--headless", "--frames", "30", "gallery.wld", "--camera", "chase", "--split"};
  ASSERT_TRUE(worldview_parse(7, args, &options, &rest, &error)) << error;
  EXPECT_EQ(options.world, "gallery.wld");
  EXPECT_EQ(options.camera, "chase");
  EXPECT_TRUE(options.split);
  // --frames and its 30 stay together and in order. The platform's parser takes 30 as the flag's
  // value, so gallery.wld is the one file found and is removed from the rest.
  EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--frames", "30"}));
  const char* bad[] = {"gallery.wld", "--camera", "sideways"};
  EXPECT_FALSE(worldview_parse(3, bad, &options, &rest, &error));
  // A flag alone leaves the parser with no file, and a world is required.
  const char* none[] = {"--headless"};
  EXPECT_FALSE(worldview_parse(1, none, &options, &rest, &error));
}

}  // namespace

namespace {

class WorldViewSimulateTest : public WorldViewFixture<> {};

// No --camera is given, so --simulate selects the chase camera and aims it at the first bouncing
// body.
TEST_F(WorldViewSimulateTest, ChaseCameraFollowsTheBouncingBall) {
  WorldViewOptions options;
  std::vector<std::string> rest;
  std::string error;
  const char* args[] = {"yard.wld", "--simulate"};
  ASSERT_TRUE(worldview_parse(2, args, &options, &rest, &error)) << error;
  ASSERT_TRUE(worldview_start(options, &error)) << error;
  std::vector<uint8_t> pixels, words;
  DisplaySurface frame = Surface(&pixels, kWidth, kHeight, 8);
  DisplaySurface depth = Surface(&words, kWidth, kHeight, 16);
  const DisplayRect rect{0, 0, kWidth, kHeight};
  worldview_frame(&frame, &depth, rect);
  // The camera is switched on the first frame and not by worldview_start, hence the frame drawn
  // before this check.
  ASSERT_EQ(cam_current, &cam_slots[CAM_SLOT_CHASE]);
  const GameObject* ball = cam_current->target;
  ASSERT_NE(ball, nullptr);
  // A copy, because the ball goes on moving in the frames below.
  const Vec3 start = ball->position;
  for (int i = 0; i < 30; ++i) worldview_frame(&frame, &depth, rect);
  EXPECT_NE(ball->position.z, start.z);  // it fell or bounced
  const Vec3& eye = cam_current->position;
  Vec3 d = {eye.x - ball->position.x, eye.y - ball->position.y, eye.z - ball->position.z};
  EXPECT_LT(g3d_vec3_length(&d), 3.0f);
  worldview_stop();
}

}  // namespace

namespace {

class Level3Test : public WorldViewFixture<> {};

// From every sector's centre in eight headings, no visible sector reaches 64
// units away (its centre's distance plus its radius).
TEST_F(Level3Test, SightLinesStayUnder64Units) {
  WorldViewOptions options;
  options.world = "level3.wld";
  options.detail = 3;
  std::string error;
  ASSERT_TRUE(worldview_start(options, &error)) << error;
  // A small or partly loaded level could pass the distance check without testing much.
  ASSERT_GE(world_current->sector_count, 300);
  std::vector<uint8_t> pixels, words;
  DisplaySurface frame = Surface(&pixels, 64, 48, 8);
  DisplaySurface depth = Surface(&words, 64, 48, 16);
  const DisplayRect rect{0, 0, 64, 48};
  // Attaches the camera. Later frames do not place it again, so the placements set in the loop
  // below stay in force.
  worldview_frame(&frame, &depth, rect);
  float farthest = 0.0f;
  CameraSlot* k = &cam_slots[CAM_SLOT_FIXED];
  for (int32_t s = 0; s < world_current->sector_count; ++s)
    for (int h = 0; h < 8; ++h) {
      Sector* sector = &world_current->sectors[s];
      const Vec3 at = sector->centre, angles = {0.0f, h * 45.0f, 0.0f};
      // Placement and sector are changed together, so the eye lies at the centre of the sector
      // that the slot names.
      g3d_matrix_from_euler_pos(&k->placement, &angles, &at);
      k->sector = sector;
      worldview_frame(&frame, &depth, rect);
      for (int32_t i = 0; i < portal_visible_count; ++i) {
        const Sector* v = portal_visible_sectors[i];
        Vec3 d = {v->centre.x - at.x, v->centre.y - at.y, v->centre.z - at.z};
        // The centre's distance plus the radius bounds the whole sector: a centre 50 away with
        // radius 6 counts as 56.
        farthest = std::max(farthest, g3d_vec3_length(&d) + v->radius);
      }
    }
  EXPECT_LT(farthest, 64.0f);
  worldview_stop();
}

}  // namespace

namespace {

class WorldViewPlayTest : public WorldViewFixture<> {
 protected:
  // The state hash after `frames` frames of the walk with its input script;
  // the player's position in `at`.
  uint32_t Walk(int frames, Vec3* at) {
    WorldViewOptions options;
    std::vector<std::string> rest;
    std::string error;
    std::string input = std::string(WS_SOURCE_DIR) + "/data/input/walk.inp";
    const char* args[] = {"walk.wld", "--play", "--input", input.c_str()};
    EXPECT_TRUE(worldview_parse(4, args, &options, &rest, &error)) << error;
    // A failed start has already stopped the level host, so there is nothing to stop here.
    if (!worldview_start(options, &error)) {
      ADD_FAILURE() << error;
      return 0;
    }
    std::vector<uint8_t> pixels, words;
    DisplaySurface frame = MemorySurface(&pixels, 160, 120, 8);
    DisplaySurface depth = MemorySurface(&words, 160, 120, 16);
    const DisplayRect rect{0, 0, 160, 120};
    // Frames count from 1, as the view's own play counter does. The clock and the input for a
    // frame are set before it is drawn, since worldview_frame runs the game step that uses them.
    for (int i = 1; i <= frames; ++i) {
      PlatformClockAdvanceFrame();
      HeadlessDeliverInput(uint32_t(i));
      worldview_frame(&frame, &depth, rect);
    }
    EXPECT_EQ(cam_current, &cam_slots[CAM_SLOT_CHASE]);
    *at = player_current_object ? player_current_object->position : Vec3{};
    // The hash and the position are taken while the level is still loaded; worldview_stop ends it.
    uint32_t hash = LevelStateHash();
    worldview_stop();
    return hash;
  }
};

// Both walks begin with the same fake clock and random seed. Without the second reset the later
// walk would continue from where the first left them, and the hashes could differ.
TEST_F(WorldViewPlayTest, TheEngineDrivesThePlayerAndTheRunRepeats) {
  PlatformClockSetFake(0, 33);
  sys_srand(1);
  Vec3 first{}, second{};
  uint32_t a = Walk(60, &first);
  PlatformClockSetFake(0, 33);
  sys_srand(1);
  uint32_t b = Walk(60, &second);
  EXPECT_LT(first.x, 1.0f);  // walked forward (west) from x 2.5 to the switch wall
  EXPECT_EQ(a, b);
  EXPECT_EQ(first.x, second.x);
  // The stop must leave no world and no started engine, or the next start would meet leftovers.
  EXPECT_EQ(world_current, nullptr);
  EXPECT_FALSE(eng_started);
}

}  // namespace
