#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/clock.h"
#include "engine/objects.h"
#include "render_fixture.h"
#include "src/camera/cam_private.h"
#include "src/tuning.h"

namespace {

// Room 0: 8 x 8 x 3; room 1, east of it, 0.3 x 0.3 x 0.3 behind a closed door.
const char* kRooms =
    "colormap demo.cmp\n"
    "sector big\n corners 0 0 8 0 8 8 0 8\n heights 0 3\nend\n"
    "sector box\n corners 8 4 8.3 4 8.3 4.3 8 4.3\n heights 0 0.3\nend\n"
    "portal big 1 box 3 along=4,4.3 span=0,0.3 closed blocking\n";

class CameraTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    g3d_camera_free(&slot->camera);
    ASSERT_EQ(cam_init(), 1);
    ASSERT_EQ(cam_attach_display(&viewport, 1.0f), 1);
    ASSERT_TRUE(Level(kRooms));
    clock_delta_s = 0.1f;
  }
  void TearDown() override {
    cam_shutdown();
    cam_shake_state = {};
    clock_delta_s = 0.0f;
    RenderTest::TearDown();
  }
  static bool Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
  }
};

TEST_F(CameraTest, SwitchingRules) {
  EXPECT_EQ(cam_switch_to(CAM_SLOT_UNUSED), 0);
  EXPECT_EQ(cam_switch_to(CAM_SLOT_COUNT), 0);
  EXPECT_EQ(cam_switch_to(-1), 0);
  EXPECT_EQ(cam_current, nullptr);
  EXPECT_EQ(cam_switch_to(CAM_SLOT_ORBIT), 1);  // equal priorities switch
  cam_slots[CAM_SLOT_ORBIT].priority = 5;
  EXPECT_EQ(cam_switch_to(CAM_SLOT_FIXED), 0);  // lower than the current one
  EXPECT_EQ(cam_current, &cam_slots[CAM_SLOT_ORBIT]);
  cam_slots[CAM_SLOT_FIXED].priority = 5;
  EXPECT_EQ(cam_switch_to(CAM_SLOT_FIXED), 1);
  EXPECT_EQ(g3d_current_camera, &cam_slots[CAM_SLOT_FIXED].camera);
}

TEST_F(CameraTest, ShakeDecaysToExactlyZero) {
  const Vec3 p = {-0.1f, 0.5f, 0.0f}, a = {0.25f, -0.5f, 0.0f};
  cam_shake(&p, &a, 3.0f, 3.0f);  // steps of 0.3 at 0.1 s
  cam_update(CAM_SLOT_FIXED);
  EXPECT_EQ(cam_shake_state.position.x, 0.0f);
  EXPECT_FLOAT_EQ(cam_shake_state.position.y, 0.2f);
  EXPECT_EQ(cam_shake_state.angles.x, 0.0f);
  EXPECT_FLOAT_EQ(cam_shake_state.angles.y, -0.2f);
  cam_update(CAM_SLOT_FIXED);
  EXPECT_EQ(cam_shake_state.position.y, 0.0f);
  EXPECT_EQ(cam_shake_state.angles.y, 0.0f);
}

TEST_F(CameraTest, SolvesByKind) {
  GameObject* t = Place(OBJ_CLASS_PROP, {4, 4, 1}, 0);
  ASSERT_NE(t, nullptr);
  // Fixed: a re-switch re-solves toward where the target went.
  cam_slots[CAM_SLOT_FIXED].position = {1, 4, 1};
  cam_set_targets(CAM_SLOT_FIXED, t, nullptr);
  ASSERT_EQ(cam_switch_to(CAM_SLOT_FIXED), 1);
  cam_slots[CAM_SLOT_FIXED].position = {1, 4, 1};
  cam_slots[CAM_SLOT_FIXED].sector = SectorAt(0);
  t->position = {1, 7, 1};
  ASSERT_EQ(cam_switch_to(CAM_SLOT_FIXED), 1);
  EXPECT_TRUE(Near(cam_slots[CAM_SLOT_FIXED].placement.y_row, {0, 1, 0}));
  // First person on an object moved by its animation: the root node as it stands.
  Matrix34 nodes[1];
  const Vec3 turn = {10, 30, 5}, at = {2, 3, 1};
  g3d_matrix_from_euler_pos(&nodes[0], &turn, &at);
  t->motion_kind = OBJ_MOTION_MOVER;
  t->visual.node_matrices = nodes;
  cam_set_targets(CAM_SLOT_FIRST_PERSON, t, nullptr);
  cam_update(CAM_SLOT_FIRST_PERSON);
  EXPECT_EQ(std::memcmp(&cam_slots[CAM_SLOT_FIRST_PERSON].placement, &nodes[0], sizeof(Matrix34)), 0);
  EXPECT_EQ(cam_slots[CAM_SLOT_FIRST_PERSON].sector, SectorAt(0));
  t->visual.node_matrices = nullptr;
  // Follow: the camera point behind the target is pulled to the wall behind it.
  t->position = {4, 0.1f, 1};
  t->motion_kind = OBJ_MOTION_NONE;
  cam_set_targets(CAM_SLOT_FOLLOW, t, nullptr);
  cam_update(CAM_SLOT_FOLLOW);
  const Vec3& follow = cam_slots[CAM_SLOT_FOLLOW].position;
  EXPECT_GE(follow.y, 0.0f);
  EXPECT_LT(follow.y, 0.1f);
  EXPECT_EQ(cam_slots[CAM_SLOT_FOLLOW].sector, SectorAt(0));
}

TEST_F(CameraTest, FollowIsNotPulledByPickUpsOrProjectiles) {
  GameObject* t = Place(OBJ_CLASS_PROP, {4, 1, 1}, 0);
  GameObject* between = Place(OBJ_CLASS_PICKUP, {4, 0.9f, 1.06f}, 0, 0.05f, 0.05f);
  cam_set_targets(CAM_SLOT_FOLLOW, t, nullptr);
  cam_update(CAM_SLOT_FOLLOW);
  EXPECT_NEAR(cam_slots[CAM_SLOT_FOLLOW].position.y, 0.8f, 1e-4f);
  between->klass = OBJ_CLASS_BLOCKER;  // the follow camera meets blockers only
  cam_update(CAM_SLOT_FOLLOW);
  EXPECT_GT(cam_slots[CAM_SLOT_FOLLOW].position.y, 0.82f);
}

TEST_F(CameraTest, WallPullInStopsOnTheWayToTheWantedPoint) {
  struct Case {
    Vec3 from, wanted, expected;
  } cases[] = {
      {{4, 0.1f, 1}, {4, -0.1f, 1}, {4, 0.02f, 1}},  // 0.2 units, a wall at 0.1
      {{4, 3, 1}, {4, 0, 1}, {4, 0.02f, 1}},         // 3 units
      {{4, 3, 1}, {4, 1, 1}, {4, 1, 1}},             // nothing on the way
      {{4, 3, 1}, {4, 3, 1}, {4, 3, 1}},             // no length
  };
  for (const Case& c : cases) {
    Vec3 wanted = c.wanted;
    EXPECT_EQ(cam_clip_to_walls(nullptr, SectorAt(0), &c.from, &wanted, kCamQueryRadius, 0), SectorAt(0));
    EXPECT_TRUE(Near(wanted, c.expected)) << wanted.x << " " << wanted.y << " " << wanted.z;
  }
}

TEST_F(CameraTest, SolvesWithoutATargetChangeNothing) {
  for (int32_t i : {CAM_SLOT_FIRST_PERSON, CAM_SLOT_FOLLOW, CAM_SLOT_FIXED, CAM_SLOT_FRAMING, CAM_SLOT_ORBIT,
                    CAM_SLOT_DEBUG_ORBIT, CAM_SLOT_CHASE}) {
    CameraSlot* k = &cam_slots[i];
    const Vec3 angles = {5, 10, 0}, at = {1, 2, 1};
    g3d_matrix_from_euler_pos(&k->placement, &angles, &at);
    k->sector = SectorAt(0);
    Matrix34 kept = k->placement;
    cam_update(i);
    EXPECT_EQ(std::memcmp(&k->placement, &kept, sizeof(Matrix34)), 0) << "slot " << i;
    EXPECT_EQ(k->sector, SectorAt(0));
  }
  // A fixed camera switched to without a target keeps the view it copied.
  ASSERT_EQ(cam_switch_to(CAM_SLOT_ORBIT), 1);
  ASSERT_EQ(cam_switch_to(CAM_SLOT_FIXED), 1);
  EXPECT_TRUE(Near(cam_slots[CAM_SLOT_FIXED].position, {1, 2, 1}));
  EXPECT_TRUE(Near(cam_slots[CAM_SLOT_FIXED].angles, cam_slots[CAM_SLOT_ORBIT].angles, 1e-3f));
}

class ChaseTest : public CameraTest {
 protected:
  GameObject* t = nullptr;
  CameraSlot* chase = &cam_slots[CAM_SLOT_CHASE];
  void Follow(Vec3 at, int sector = 0) {
    t = Place(OBJ_CLASS_PROP, at, sector, 0.1f, 0.25f);  // no model: D = 2 x height
    ASSERT_NE(t, nullptr);
    cam_set_targets(CAM_SLOT_CHASE, t, nullptr);
    ASSERT_EQ(cam_switch_to(CAM_SLOT_CHASE), 1);
  }
  // The point the probe wants for the angles: D behind the target.
  Vec3 Behind(float pitch, float heading, float d) const {
    Matrix34 r = t->orientation;
    const Vec3 a = {pitch, heading, 0};
    g3d_matrix_rotate_local(&r, &a);
    return {t->position.x - d * r.y_row.x, t->position.y - d * r.y_row.y, t->position.z - d * r.y_row.z};
  }
};

TEST_F(ChaseTest, OpenSpaceSettlesBehindAndAboveAtTheFirstDirection) {
  Follow({4, 4, 1});
  EXPECT_TRUE(Near(chase->position, Behind(kCamChasePitches[0], kCamChaseHeadings[0], 0.5f)));
  EXPECT_GT(chase->position.z, 1.0f);
  EXPECT_LT(chase->position.y, 4.0f);
  Vec3 kept = chase->position;
  cam_update(CAM_SLOT_CHASE);  // already on its candidate: zero travel
  EXPECT_EQ(chase->position.x, kept.x);
  EXPECT_EQ(chase->position.y, kept.y);
  EXPECT_EQ(chase->position.z, kept.z);
  // Switching to the current chase camera does not start it again.
  t->position = {4, 6, 1};
  ASSERT_EQ(cam_switch_to(CAM_SLOT_CHASE), 1);
  EXPECT_LT(chase->position.y, 6.0f - 0.5f);  // one smooth step toward the new point
}

// Facing north with walls 0.05 behind and to one side (D = 0.5, near 0.2): every
// direction whose back vector leans south or into the side wall fails, so the
// search ends on the first heading that turns the camera along the open wall,
// in the first pass (its headings turn positive) or in the mirrored one.
TEST_F(ChaseTest, WallBehindTakesTheFirstHeadingThatClears) {
  struct Case {
    const char* name;
    Vec3 at;
    float heading;
  } cases[] = {{"south-east corner: the mirrored pass", {7.95f, 0.05f, 1}, -90.0f},
               {"south-west corner: the first pass", {0.05f, 0.05f, 1}, 90.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cam_switch_to(CAM_SLOT_FIXED);
    Follow(c.at);
    EXPECT_FLOAT_EQ(cam_chase_last.x, kCamChasePitches[0]);
    EXPECT_FLOAT_EQ(cam_chase_last.y, c.heading);
    // The first placement reaches its candidate: D behind along that direction.
    EXPECT_TRUE(Near(chase->position, Behind(kCamChasePitches[0], c.heading, 0.5f), 1e-3f));
    EXPECT_GT(chase->position.y, c.at.y - 1e-3f) << "never behind the wall";
    EXPECT_EQ(chase->sector, SectorAt(0));
    obj_release(t);
  }
}

TEST_F(ChaseTest, EveryDirectionFailingSitsBehindPulledInFrontOfTheWall) {
  Follow({8.15f, 4.15f, 0.15f}, 1);  // the box: every candidate nearer than the near distance
  const Vec3& p = chase->position;
  EXPECT_GT(p.x, 8.0f);
  EXPECT_LT(p.x, 8.3f);
  EXPECT_GT(p.y, 4.0f);
  EXPECT_LT(p.y, 4.3f);
  EXPECT_EQ(chase->sector, SectorAt(1));
}

TEST_F(ChaseTest, NoTargetLeavesTheCamera) {
  chase->position = {1, 1, 1};
  chase->placement.translation = {1, 1, 1};
  ASSERT_EQ(cam_switch_to(CAM_SLOT_CHASE), 1);
  EXPECT_TRUE(Near(chase->position, {1, 1, 1}));
  Draw();  // the renderer has no camera sector: nothing drawn
  EXPECT_TRUE(g3d_recording.polygons.empty());
}

}  // namespace
