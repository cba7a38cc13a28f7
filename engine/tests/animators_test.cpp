/*
 * Runs animators on plain structs and reads the results back from the light, frame and offset
 * fields they change. A request takes a record from a global pool or returns null. Step then moves
 * the game clock and updates every running record, and a record that finishes or loses its target
 * gets kind 0 and returns to the pool. The fixture points world_current at its own small world and
 * sets the clock to 0 before each test. The pool is reset afterwards, so no record keeps pointing
 * at the structs of a finished test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/animators.h"
#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/player.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/sprite.h"
#include "g3d/texture_set.h"

namespace {

// One square face in the plane z = 0 (corners (0,0), (2,0), (2,2), (0,2)),
// its sector, a textured set, and a world holding its corners.
class AnimatorTest : public ::testing::Test {
 protected:
  Vec3 vertices[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  WorldTexCoord texcoords[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  int32_t corners[4] = {0, 1, 2, 3};
  int32_t uvs[4] = {0, 1, 2, 3};
  World world{};
  Sector sector{};
  Face face{};
  TextureSet set{};
  GameObject object{};

  void SetUp() override {
    ASSERT_EQ(animator_init(), 1);
    world.vertices = vertices;
    world.texcoords = texcoords;
    world_current = &world;
    set.flags = G3D_TEXSET_UVS;
    set.frame_count = 4;
    face.sector = &sector;
    face.mesh_face.corner_count = 4;
    face.mesh_face.vertex_indices = corners;
    face.mesh_face.uv_indices = uvs;
    face.mesh_face.texture_set = &set;
    face.mesh_face.normal = Vec3{0, 0, 1};
    face.mesh_face.base_level = 0.5f;
    object.klass = OBJ_CLASS_PROP;
    // A ramp on an object remembers this serial and ends when it changes, which is how a reused
    // slot is noticed.
    object.serial = 7;
    // Frame animators keep absolute due times in milliseconds, so tests that check exact times
    // need the clock to start from 0.
    clock_game_ms = 0;
    eng_frame_counter = 1;
  }

  void TearDown() override {
    animator_reset();
    obj_entries_reset();
    world_current = nullptr;
    world_changed_face_count = 0;
  }

  // Game time moves on by ms and the animators take that step.
  static void Step(uint32_t ms) {
    // The clock moves before the update because frame runs compare their due times with it, while
    // ramps and scrolls use the seconds passed in. Both must describe the same step.
    clock_game_ms += ms;
    animator_update_all(float(ms) / 1000.0f);
  }
};

TEST_F(AnimatorTest, PingPongSectorRampRunsBothWaysForEver) {
  sector.face_light = 0.2f;
  Animator* a = animator_sector_ramp(&sector, 0.8f, 2.0f, ANIM_MODE_LOOP);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind, ANIM_SECTOR_REAL | ANIM_RAMP | ANIM_MODE_LOOP);
  // The change of 0.6 over 2 seconds gives 0.3 a second. A leg is about 20 frames of 100 ms, so
  // 200 frames make about ten legs and reach each end about five times.
  EXPECT_FLOAT_EQ(a->rate, 0.3f);
  // 100 ms frames for 20 seconds: 0.03 a frame between the ends, turning at each.
  float last = sector.face_light;
  int at_top = 0, at_bottom = 0;
  for (int i = 0; i < 200; ++i) {
    Step(100);
    float v = sector.face_light;
    ASSERT_GE(v, 0.2f - 1e-6f);
    ASSERT_LE(v, 0.8f + 1e-6f);
    if (std::fabs(v - 0.8f) < 1e-5f) ++at_top;
    if (std::fabs(v - 0.2f) < 1e-5f) ++at_bottom;
    // Only values between the ends are compared with the one before, since a step that meets an
    // end is cut short there.
    if (std::fabs(v - 0.8f) > 1e-5f && std::fabs(v - 0.2f) > 1e-5f)
      EXPECT_NEAR(std::fabs(v - last), 0.03f, 1e-4f) << "frame " << i;
    last = v;
  }
  EXPECT_GE(at_top, 4);
  EXPECT_GE(at_bottom, 4);
  EXPECT_EQ(animator_find(a->handle), a);
  // At a turn the start and the limit change places and the rate changes its sign, so its size is
  // still 0.3 after many turns.
  EXPECT_FLOAT_EQ(a->rate, 0.3f * (a->limit > a->start ? 1.0f : -1.0f));
}

TEST_F(AnimatorTest, RampsRefuseTheirCurrentValueAndEndWhenDone) {
  EXPECT_EQ(animator_face_ramp(&face, 0.5f, 1.0f), nullptr);
  sector.face_light = 0.4f;
  EXPECT_EQ(animator_sector_ramp(&sector, 0.4f, 1.0f, 0), nullptr);
  object.light_radius = 3.0f;
  EXPECT_EQ(animator_object_ramp(&object, 3.0f, 1.0f, 0), nullptr);
  // A duration that is no positive number of seconds gives no rate.
  for (float seconds : {0.0f, -1.0f, INFINITY, NAN}) EXPECT_EQ(animator_face_ramp(&face, 1.0f, seconds), nullptr);
  // A highest index of -1 means that no record is in use: the refused requests above took nothing
  // from the pool.
  EXPECT_EQ(animator_pool.highest, -1);

  Animator* a = animator_face_ramp(&face, 0.0f, 0.5f);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind, ANIM_FACE | ANIM_RAMP);
  Step(250);
  EXPECT_NEAR(face.mesh_face.base_level, 0.25f, 1e-6f);
  // The rate is -1 a second, so this step would go from 0.25 to -0.15. It is held at the target,
  // and the record is released in the same update.
  Step(400);
  EXPECT_EQ(face.mesh_face.base_level, 0.0f);
  EXPECT_EQ(a->kind, 0u);
  EXPECT_EQ(animator_pool.highest, -1);
}

TEST_F(AnimatorTest, FaceRampPingPongsWithTheLoopBit) {
  Animator* a = animator_face_ramp(&face, 1.0f, 1.0f);
  ASSERT_NE(a, nullptr);
  // A face ramp is requested without a mode, so the loop bit is set on the record itself.
  a->kind |= ANIM_MODE_LOOP;
  // A step that passes the limit stops on it and turns.
  for (float want : {0.75f, 1.0f, 1.0f, 0.75f, 0.5f, 0.5f, 0.75f}) {
    // Each step is worth 0.25. Landing exactly on 1.0 does not turn the ramp yet; the next step
    // passes it, is held there and turns. Each end therefore shows twice, as 1.0, 1.0 and 0.5,
    // 0.5.
    Step(500);
    EXPECT_NEAR(face.mesh_face.base_level, want, 1e-6f);
  }
  EXPECT_NE(a->kind, 0u);
}

TEST_F(AnimatorTest, ObjectRampGivesLightAndStopsWhenItsSlotIsReused) {
  object.light_radius = 1.0f;
  Animator* a = animator_object_ramp(&object, 5.0f, 4.0f, ANIM_MODE_LOOP);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(object.flags & OBJ_LIGHT);
  Step(1000);
  EXPECT_NEAR(object.light_radius, 2.0f, 1e-5f);
  object.serial = 8;  // removed, and the slot taken by another object
  // The record ends without writing, so the radius of the slot's new owner stays at 2.
  Step(1000);
  EXPECT_NEAR(object.light_radius, 2.0f, 1e-5f);
  EXPECT_EQ(a->kind, 0u);

  object.light_radius = 1.0f;
  a = animator_object_ramp(&object, 5.0f, 4.0f, 0);
  ASSERT_NE(a, nullptr);
  // A freed object ends the ramp even though its serial is still the same.
  object.klass = OBJ_CLASS_FREE;
  Step(1000);
  EXPECT_EQ(a->kind, 0u);
}

// Frames shown by a looping face animation at 10 frames a second.
struct FrameCase {
  uint32_t frames;
  uint32_t mode;
  // Expected in the record straight after the request; shown lists what the face displays after
  // each later step.
  uint32_t first;
  std::vector<int32_t> shown;
};

TEST_F(AnimatorTest, FrameRunsWrapToTheirBaseAndShortSetsHold) {
  // A run wraps to its base frame, not always to 0: with four frames and base 1 it goes 2, 3, 1.
  // When the set is too short to have the base frame, the run holds the last frame there is, so
  // two frames with base 2 stay on 1 and a single frame stays on 0.
  const FrameCase cases[] = {
      {4, ANIM_MODE_LOOP, 0, {1, 2, 3, 0, 1}},
      {4, ANIM_MODE_LOOP | ANIM_MODE_FROM_1, 1, {2, 3, 1, 2, 3, 1}},
      {4, ANIM_MODE_LOOP | ANIM_MODE_FROM_2, 2, {3, 2, 3, 2}},
      {1, ANIM_MODE_LOOP | ANIM_MODE_FROM_1, 0, {0, 0, 0}},
      {1, ANIM_MODE_LOOP | ANIM_MODE_FROM_2, 0, {0, 0, 0}},
      {2, ANIM_MODE_LOOP | ANIM_MODE_FROM_2, 1, {1, 1, 1}},
      {2, ANIM_MODE_LOOP | ANIM_MODE_FROM_1, 1, {1, 1, 1}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, mode " << c.mode);
    animator_reset();
    clock_game_ms = 0;
    set.frame_count = c.frames;
    Animator* a = animator_face_frames(&face, 10.0f, c.mode);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, ANIM_FACE | ANIM_FRAMES | c.mode);
    EXPECT_EQ(a->period, 100u);
    EXPECT_EQ(a->frame, c.first);
    for (int32_t want : c.shown) {
      Step(100);
      EXPECT_EQ(face.mesh_face.frame_index, want);
    }
    EXPECT_TRUE(face.face_flags & FACE_CHANGED);
  }
}

TEST_F(AnimatorTest, FrameStepsCatchUpAfterAPauseAndKeepTheirPhase) {
  set.frame_count = 16;
  Animator* a = animator_texset_frames(&set, 10.0f, ANIM_MODE_LOOP);
  ASSERT_NE(a, nullptr);
  Step(50);
  EXPECT_EQ(set.current_frame, 0);
  Step(50);  // t = 100
  EXPECT_EQ(set.current_frame, 1);
  Step(430);  // t = 530: frames due at 200, 300, 400 and 500
  EXPECT_EQ(set.current_frame, 5);
  // The next due time counts on from the last due time and not from the clock: 500 + 100 = 600,
  // where 530 + 100 would let the run drift. The step of 70 then lands exactly on it.
  EXPECT_EQ(a->next_time, 600u);
  Step(70);
  EXPECT_EQ(set.current_frame, 6);
}

TEST_F(AnimatorTest, NonLoopingFramesEndOnTheLastOrOnFrameZero) {
  for (uint32_t mode : {0u, ANIM_MODE_END_ON_0}) {
    animator_reset();
    clock_game_ms = 0;
    Animator* a = animator_texset_frames(&set, 10.0f, mode);
    ASSERT_NE(a, nullptr);
    // Three steps reach the last of the four frames with the record still running. The last frame
    // is thus shown for a full period before the fourth step ends the run.
    for (int i = 0; i < 3; ++i) Step(100);
    EXPECT_EQ(set.current_frame, 3);
    EXPECT_NE(a->kind, 0u);
    Step(100);
    EXPECT_EQ(set.current_frame, mode ? 0 : 3);
    EXPECT_EQ(a->kind, 0u);
  }
}

TEST_F(AnimatorTest, FrameRequestsRefused) {
  for (float rate : {0.0f, -2.0f, INFINITY, NAN}) {
    EXPECT_EQ(animator_texset_frames(&set, rate, 0), nullptr) << rate;
    EXPECT_EQ(animator_object_frames(&object, rate, 0), nullptr) << rate;
  }
  // At 2000 frames a second the period is half a millisecond, which becomes 0 in whole
  // milliseconds. Adding such a period would never move the due time on.
  EXPECT_EQ(animator_texset_frames(&set, 2000.0f, 0), nullptr);  // a period of 0 ms
  set.frame_count = 0;
  EXPECT_EQ(animator_texset_frames(&set, 10.0f, 0), nullptr);
  face.mesh_face.texture_set = nullptr;
  EXPECT_EQ(animator_face_frames(&face, 10.0f, 0), nullptr);
  EXPECT_EQ(animator_pool.highest, -1);
  EXPECT_EQ(animator_pool.free_count, ANIMATOR_POOL_SIZE);
}

TEST_F(AnimatorTest, ObjectFramesStepTheSpritesInstanceFrame) {
  SpriteDef sprite{};
  sprite.face.texture_set = &set;
  object.visual.type = G3D_INST_SPRITE;
  object.visual.resource = &sprite;
  object.visual.frame_index = 3;
  Animator* a = animator_object_frames(&object, 20.0f, ANIM_MODE_LOOP | ANIM_MODE_FROM_1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind, ANIM_OBJECT_FRAMES | ANIM_FRAMES | ANIM_MODE_LOOP | ANIM_MODE_FROM_1);
  EXPECT_EQ(a->texture_set, &set);
  // The request puts the instance on frame 0 although the run counts from 1, so the first step
  // shows frame 2.
  EXPECT_EQ(object.visual.frame_index, 0);
  EXPECT_EQ(a->period, 50u);
  Step(50);
  EXPECT_EQ(object.visual.frame_index, 2);
}

TEST_F(AnimatorTest, PoolHandlesFreeStackAndHighestIndex) {
  player_current_index = 0;
  Animator* list[ANIMATOR_POOL_SIZE];
  for (int i = 0; i < ANIMATOR_POOL_SIZE; ++i) {
    list[i] = animator_sky_scroll(ANIM_SKY_LAYER1, 1.0f, 0.0f);
    ASSERT_NE(list[i], nullptr);
    // The low 16 bits hold the index and the bits above count the uses of the record, so index 9
    // in its first use has the handle 0x10009. A handle with another use count finds nothing.
    EXPECT_EQ(list[i]->handle, uint32_t(i) | 1u << 16);
  }
  EXPECT_EQ(animator_sky_scroll(ANIM_SKY_LAYER1, 1.0f, 0.0f), nullptr);
  EXPECT_EQ(animator_find(list[9]->handle), list[9]);
  EXPECT_EQ(animator_find(list[9]->handle + (1u << 16)), nullptr);

  animator_reset();
  Animator* a = animator_sky_scroll(ANIM_SKY_LAYER2, 1.0f, 0.0f);
  Animator* b = animator_sky_scroll(ANIM_SKY_LAYER2, 1.0f, 0.0f);
  Animator* c = animator_sky_scroll(ANIM_SKY_LAYER2, 1.0f, 0.0f);
  ASSERT_EQ(c - a, 2);
  // Freeing the middle record leaves the highest index at 2. Freeing the last one then brings it
  // down to 0, past the gap at 1, and not merely to the next lower index.
  animator_free(b);
  EXPECT_EQ(animator_pool.highest, 2);
  animator_free(c);
  EXPECT_EQ(animator_pool.highest, 0);
  EXPECT_EQ(animator_find(c->handle), nullptr);
  // Free records are kept as a stack, so the one freed last is handed out first.
  EXPECT_EQ(animator_sky_scroll(ANIM_SKY_LAYER2, 1.0f, 0.0f), c);
  animator_free(a);
  animator_free(c);
  EXPECT_EQ(animator_pool.highest, -1);

  // Another layer kind leaves a record that never runs and is never returned.
  Animator* odd = animator_sky_scroll(7, 1.0f, 1.0f);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->kind, 0u);
  // The record stays out of the free stack although its kind is 0, so the pool is one smaller
  // until it is reset.
  EXPECT_EQ(animator_pool.free_count, ANIMATOR_POOL_SIZE - 1);
}

TEST_F(AnimatorTest, SkyScrollMovesTheLayersOffsets) {
  ASSERT_NE(animator_sky_scroll(ANIM_SKY_LAYER1, 2.0f, -1.0f), nullptr);
  ASSERT_NE(animator_sky_scroll(ANIM_SKY_LAYER2, 0.5f, 0.0f), nullptr);
  // Half a second applies half of each rate: 2 gives 1, -1 gives -0.5, and 0.5 gives 0.25 on the
  // other layer.
  Step(500);
  EXPECT_FLOAT_EQ(world.header.sky_scroll1[0], 1.0f);
  EXPECT_FLOAT_EQ(world.header.sky_scroll1[1], -0.5f);
  EXPECT_FLOAT_EQ(world.header.sky_scroll2[0], 0.25f);
}

TEST_F(AnimatorTest, FaceScrollRatesFollowTheEdgeAndTexelScale) {
  // The first edge runs along +x and +u: a vector along +x scrolls -u.
  const struct {
    uint32_t flags;
    float scale;
  } scales[] = {{0, 320}, {0x10, 640}, {0x20, 160}, {0x40, 40}, {0x30, 160}, {0x50, 640}, {0x70, 160}};
  // When several scale bits are set, 0x20 wins over 0x10, and 0x10 wins over 0x40. So 0x30 and
  // 0x70 both give 160, and 0x50 gives 640.
  for (const auto& s : scales) {
    SCOPED_TRACE(s.flags);
    animator_reset();
    face.face_flags = s.flags;
    Vec3 v{1, 0, 0};
    Animator* a = animator_face_scroll(&face, &v);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, ANIM_FACE | ANIM_SCROLL);
    EXPECT_NEAR(a->rate_u, -s.scale, 1e-3f);
    EXPECT_NEAR(a->rate_v, 0.0f, 1e-3f);
  }
  // Texture coordinates turned a quarter: the edge runs along +v.
  texcoords[1] = WorldTexCoord{0, 1};
  face.face_flags = 0;
  animator_reset();
  Vec3 v{0.5f, 0, 0};
  Animator* a = animator_face_scroll(&face, &v);
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->rate_u, 0.0f, 1e-3f);
  EXPECT_NEAR(a->rate_v, -160.0f, 1e-3f);
}

TEST_F(AnimatorTest, FaceScrollSkipsZeroLengthEdges) {
  // An edge without length has no direction to measure the vector's angle from, so the search
  // moves on to the next edge.
  vertices[0] = vertices[1];  // the first edge has no length; the second runs +y
  Vec3 v{0, 1, 0};
  Animator* a = animator_face_scroll(&face, &v);
  ASSERT_NE(a, nullptr);
  // Edge 1 -> 2 runs along +y and in texture space along +v: angle 90 from the
  // edge, so a vector along the edge moves v.
  EXPECT_NEAR(a->rate_u, 0.0f, 1e-3f);
  EXPECT_NEAR(a->rate_v, -320.0f, 1e-3f);
}

TEST_F(AnimatorTest, FaceScrollMovesOffsetsCarriesObjectsAndEnds) {
  set.flags = 0;
  Vec3 v{1, 0, 0};
  EXPECT_EQ(animator_face_scroll(&face, &v), nullptr);  // no per-corner texture coordinates
  set.flags = G3D_TEXSET_UVS;
  v = Vec3{0.01f, 0, 0};
  Animator* a = animator_face_scroll(&face, &v);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(face.face_flags & FACE_MOVING);
  EXPECT_EQ(animator_find_by_face(&face), a);
  EXPECT_EQ(animator_find_face_scroll(&face), 0);
  Vec3 carried;
  obj_entries.face_scroll_get(&face, &carried);
  // Callers get the vector as it was requested, not the texture rate of 3.2 a second made from it
  // by the scale of 320.
  EXPECT_EQ(carried.x, 0.01f);
  Step(1000);
  EXPECT_NEAR(face.mesh_face.uv_offset[0], -3.2f, 1e-4f);
  // The offsets stay within the period over a long run.
  for (int i = 0; i < 1000; ++i) {
    ++eng_frame_counter;
    Step(1000);
  }
  // Without wrapping, the offset would be near -3203 after 1001 seconds. The bound leaves room for
  // 16 steps beyond 512, so the wrap need not happen in every frame.
  EXPECT_LT(std::fabs(face.mesh_face.uv_offset[0]), 512.0f + 16 * 3.2f);

  Face other{};
  animator_face_scroll_get(&other, &carried);
  EXPECT_EQ(carried.x, 0.0f);
  EXPECT_EQ(animator_find_face_scroll(&other), -1);
  // Ending the scroll has to clear the moving flag as well, and the face then reports a zero
  // vector like one that never scrolled.
  EXPECT_EQ(animator_end(a), 1);
  EXPECT_FALSE(face.face_flags & FACE_MOVING);
  animator_face_scroll_get(&face, &carried);
  EXPECT_EQ(carried.x, 0.0f);
}

TEST_F(AnimatorTest, VectorAngleIsExactOnTheAxes) {
  EXPECT_EQ(animator_vector_angle(0, 0), 0.0f);
  // The angle is measured from the second argument's axis towards the first, in degrees from -90
  // on one side to 90 on the other and 180 behind. The axes are compared exactly and only the
  // diagonal gets a tolerance; a zero vector gives 0.
  EXPECT_EQ(animator_vector_angle(0, 1), 0.0f);
  EXPECT_EQ(animator_vector_angle(1, 0), 90.0f);
  EXPECT_EQ(animator_vector_angle(0, -1), 180.0f);
  EXPECT_EQ(animator_vector_angle(-1, 0), -90.0f);
  EXPECT_NEAR(animator_vector_angle(1, 1), 45.0f, 1e-5f);
}

}  // namespace
