// Physics steps, ground drops, impulses, alignment, damping and the physics
// keys on tests/worlds/query_rooms.wdl (the hall, sector 0, floor at z = 0
// with face flag 0x1, ceiling at 3).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "coll_fixture.h"
#include "engine/move_slide.h"
#include "engine/object_keys.h"
#include "src/tuning.h"

namespace {

constexpr int kHall = 0;
constexpr float kDt = 1.0f / 30.0f;

// Loads the test world afresh for each test. With gravity 10 and a frame of 1/30 s, a free body
// gains about 0.333 of downward speed in a frame, the figure behind most expectations below.
class PhysTest : public CollWorldTest {
 protected:
  void SetUp() override {
    CollWorldTest::SetUp();
    ASSERT_NE(LoadFixture("query_rooms.wdl"), nullptr) << AllReports();
    // Set after loading, because the header belongs to the world that has just been loaded.
    world_current->header.gravity = 10;
  }
  static Face* Floor() { return FaceOf(kHall, {0, 0, 1}); }
  static bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
  // Covers the orientation rows too, since normalizing a zero-length vector would put NaN there
  // before it reached the velocity.
  static bool Finite(const GameObject* o) {
    const Matrix34& m = o->orientation;
    return Finite(o->phys.velocity) && Finite(o->phys.step_move) && Finite(m.x_row) && Finite(m.y_row) &&
           Finite(m.z_row);
  }
};

// Each case prepares a fresh body, runs a single phys_update and checks the result. The hall is
// shared between the cases, so the loop restores what they change in it.
TEST_F(PhysTest, StepEdgeCases) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> setup;
    std::function<void(GameObject*)> check;
  };
  const Case cases[] = {
      {"mass 0 feels neither gravity nor flow",
       [](GameObject* o) {
         o->phys.mass = 0;
         SectorAt(kHall)->sector_flags |= SECTOR_FLOW;
         SectorAt(kHall)->extra[0] = 5;
       },
       [](GameObject* o) {
         EXPECT_EQ(o->phys.velocity.x, 0.0f);
         EXPECT_EQ(o->phys.velocity.z, 0.0f);
         Vec3 j{0, 0, 10};
         // An impulse must leave a massless body alone as well; dividing by its mass would give
         // infinity.
         phys_apply_impulse(o, &j);
         EXPECT_EQ(o->phys.velocity.z, 0.0f);
       }},
      {"no-gravity sector keeps vertical speed, flow still acts",
       [](GameObject* o) {
         o->phys.velocity.z = 2;
         SectorAt(kHall)->sector_flags |= SECTOR_NO_GRAVITY | SECTOR_FLOW;
         SectorAt(kHall)->extra[0] = 3;
       },
       [](GameObject* o) {
         EXPECT_EQ(o->phys.velocity.z, 2.0f);
         // The flow acts like an acceleration: 3 over 1/30 s gives 0.1.
         EXPECT_NEAR(o->phys.velocity.x, 3 * kDt, 1e-6f);
       }},
      {"gravity takes g dt and is remembered", [](GameObject*) {},
       [](GameObject* o) {
         EXPECT_NEAR(o->phys.velocity.z, -10 * kDt, 1e-6f);
         EXPECT_NEAR(o->phys.gravity_step.z, -10 * kDt, 1e-6f);
         // The step uses the velocity after gravity was added, -0.333 / 30, or about -0.011. With
         // the velocity from before the update it would be 0.
         EXPECT_NEAR(o->phys.step_move.z, -10 * kDt * kDt, 1e-7f);
       }},
      {"on a 0.1-grip face friction acts with 0.25, the turn carries 0.1",
       [](GameObject* o) {
         Floor()->face_flags |= 0x2000;
         obj_stand_on_face(o, Floor(), 1);
         o->position.z = 0.25f + kPhysGroundReachOffset - 0.05f;
         o->phys.ground_friction = 3;
         o->phys.velocity = {1, 0, 0};
         o->phys.angular_velocity = {0, 90 / kDt, 0};  // a quarter turn this frame
         o->phys.physics_flags |= PHYS_ALIGNED;
       },
       [](GameObject* o) {
         // Turned: 0.1 of (0, 1) + 0.9 of (1, 0), then damped by 3 x 0.25 x dt.
         float keep = 1 - 3 * 0.25f * kDt;
         // With keep = 1 - 0.75 / 30 = 0.975, x ends at 0.8775 and y at 0.0975 in size. The sign
         // of y depends on the direction of the turn, so the next check drops it.
         EXPECT_NEAR(o->phys.velocity.x, 0.9f * keep, 1e-3f);
         EXPECT_NEAR(std::fabs(o->phys.velocity.y), 0.1f * keep, 1e-3f);
       }},
      {"an upward flow stronger than gravity lifts a standing body",
       [](GameObject* o) {
         obj_stand_on_face(o, Floor(), 1);
         SectorAt(kHall)->sector_flags |= SECTOR_FLOW;
         SectorAt(kHall)->extra[2] = 30;
       },
       [](GameObject* o) {
         // The contact must go first, because a body still held to the floor could not gain the
         // net (30 - 10) / 30 of upward speed.
         EXPECT_EQ(o->contact_kind, 0u);
         EXPECT_NEAR(o->phys.velocity.z, (30 - 10) * kDt, 1e-5f);
       }},
      {"a tipped body with align rate 0 snaps upright",
       [](GameObject* o) {
         Vec3 angles{60, 0, 0};
         g3d_matrix_from_euler(&o->orientation, &angles);
         obj_stand_on_face(o, Floor(), 1);
         o->phys.physics_flags |= PHYS_UPRIGHT;
       },
       [](GameObject* o) {
         // A tip of 60 degrees starts with an up component of cos 60 = 0.5, and rate 0 brings it
         // to 1 in one update.
         EXPECT_NEAR(o->orientation.z_row.z, 1.0f, 1e-5f);
         EXPECT_TRUE(o->phys.physics_flags & PHYS_ALIGNED);
       }},
      {"with a rate it turns part of the way",
       [](GameObject* o) {
         Vec3 angles{60, 0, 0};
         g3d_matrix_from_euler(&o->orientation, &angles);
         obj_stand_on_face(o, Floor(), 1);
         o->phys.physics_flags |= PHYS_UPRIGHT;
         o->phys.align_rate = 1;
       },
       [](GameObject* o) {
         // Between the starting 0.5 and upright: the body has turned but not arrived, so
         // PHYS_ALIGNED must stay unset.
         EXPECT_GT(o->orientation.z_row.z, 0.5f);
         EXPECT_LT(o->orientation.z_row.z, 0.99f);
         EXPECT_FALSE(o->phys.physics_flags & PHYS_ALIGNED);
       }},
      {"zero friction keeps the spin",
       [](GameObject* o) {
         // Assigned rather than added, which also takes away the gravity flag the loop gave the
         // body.
         o->phys.physics_flags = PHYS_SPINS;
         o->phys.max_turn_rate = 100;
         o->phys.angular_velocity = {0, 50, 0};
       },
       [](GameObject* o) { EXPECT_EQ(o->phys.angular_velocity.y, 50.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = Body(OBJ_CLASS_PROP, {2, 2, 1}, kHall, 1, PHYS_GRAVITY);
    // Undoes the face bit, sector flags and flow vector that earlier cases set; a leftover flow
    // would push the bodies that follow.
    Floor()->face_flags &= ~0x3000u;
    SectorAt(kHall)->sector_flags &= ~(SECTOR_FLOW | SECTOR_NO_GRAVITY);
    for (float& e : SectorAt(kHall)->extra) e = 0;
    c.setup(o);
    phys_update(o, kDt);
    c.check(o);
    EXPECT_TRUE(Finite(o));
    obj_release(o);
  }
}

// The starting speed is 5. A rate of 40 would take 40 / 30 of it in one frame and reverse the
// motion, so the loss is capped at all of it. A negative rate would add speed and is ignored. With
// a minimum speed of 6, the body stops even at rate 0.
TEST_F(PhysTest, DampingStopsAtRateOneAndIgnoresNegativeRates) {
  Vec3 v{3, 4, 0};
  phys_damp(&v, 40, 0, kDt);
  EXPECT_EQ(v.x, 0.0f);
  v = {3, 4, 0};
  phys_damp(&v, -2, 0, kDt);
  EXPECT_EQ(v.x, 3.0f);
  phys_damp(&v, 0, 6, kDt);  // below the minimum speed
  EXPECT_EQ(v.y, 0.0f);
}

// A player's time is cut into steps of kPhysSubstepLength and the remainder is kept in
// substep_time for the next frame.
TEST_F(PhysTest, ThePlayerStepsInFixedSubSteps) {
  GameObject* p = Body(OBJ_CLASS_PLAYER, {2, 2, 2}, kHall, 1, PHYS_GRAVITY);
  int seen[3] = {0, 0, 0};
  float carried = 0;
  for (int frame = 0; frame < 6; ++frame) {
    float before = p->phys.velocity.z;
    phys_update(p, kDt);
    // The number of sub-steps is read from the speed lost, as each takes gravity times the
    // sub-step length. The two ASSERTs below also keep the index into seen within bounds.
    int steps = int(std::lround((before - p->phys.velocity.z) / (10 * kPhysSubstepLength)));
    ASSERT_GE(steps, 1);
    ASSERT_LE(steps, 2);
    ++seen[steps];
    carried = p->phys.substep_time;
    EXPECT_GE(carried, 0.0f);
    EXPECT_LT(carried, kPhysSubstepLength);
  }
  // Both counts must occur: the remainders add up until a frame has time for a second sub-step.
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  p->phys.substep_time = 0;
  phys_update(p, 0.01f);  // shorter than a sub-step: carried over, no move
  // The step of the frame before has to be cleared, otherwise the player would repeat that move in
  // a frame without a sub-step.
  EXPECT_EQ(p->phys.step_move.z, 0.0f);
  EXPECT_NEAR(p->phys.substep_time, 0.01f, 1e-6f);
}

TEST_F(PhysTest, TheGroundDrop) {
  GameObject* crate = Body(OBJ_CLASS_PROP, {2, 2, 0.3f}, kHall, 1, PHYS_DROP_TO_GROUND);
  phys_drop_to_ground(crate, 1);
  EXPECT_EQ(crate->contact_kind, OBJ_ON_FACE);
  EXPECT_EQ(crate->carrier, Floor());
  // Standing on a sphere-shaped class-7 object: a drop leaves the contact as it is.
  GameObject* post = Place(OBJ_CLASS_BLOCKER, {1, 1, 0.5f}, kHall, 0.5f, 0.5f);
  post->flags |= 0x40;
  GameObject* bird = Body(OBJ_CLASS_PROP, {1, 1, 1.2f}, kHall, 1, PHYS_DROP_TO_GROUND);
  // This contact is a ride on an object and not a stand on a face, and the drop must not replace
  // it with the floor below.
  obj_ride(bird, post);
  phys_drop_to_ground(bird, 1);
  EXPECT_EQ(bird->contact_kind, OBJ_RIDES);
  EXPECT_EQ(bird->carrier, post);
  // Nothing within reach: a body that stood is detached.
  crate->position.z = 2;
  // The crate still holds its floor contact from the first drop, so this checks that a drop that
  // finds nothing also ends an old contact.
  phys_drop_to_ground(crate, 1);
  EXPECT_EQ(crate->contact_kind, 0u);
}

// A wall's normal is at right angles to the upright direction and the tipped polygon's is opposite
// to it. Both are directions in which aligning can meet a zero-length vector, so the test asks for
// finite numbers and not for a certain pose.
TEST_F(PhysTest, UprightBodiesOnWallsAndTippedCarriersStayFinite) {
  Face* wall = FaceOf(kHall, {0, 1, 0});
  ASSERT_NE(wall, nullptr);
  GameObject* o = Body(OBJ_CLASS_PROP, {2, 0.3f, 1}, kHall, 1, PHYS_GRAVITY | PHYS_UPRIGHT);
  o->phys.velocity = {1, 0, -1};
  obj_stand_on_face(o, wall, 1);
  phys_update(o, kDt);
  EXPECT_TRUE(Finite(o));
  // A carrier tipped over: its polygon normal points down.
  GameObject* carrier = Place(OBJ_CLASS_BLOCKER, {3, 3, 1.5f}, kHall);
  Vec3 flip{180, 0, 0};
  g3d_matrix_from_euler(&carrier->orientation, &flip);
  // Static together with its corner and index, because the rider is not released here and its
  // contact may go on referring to them.
  static MeshFace top{};
  top.normal = {0, 0, 1};
  static Vec3 corner{0, 0, 0.25f};
  static int32_t index = 0;
  top.vertex_indices = &index;
  top.corner_count = 1;
  GameObject* rider = Body(OBJ_CLASS_PROP, {3, 3, 1}, kHall, 1, PHYS_GRAVITY | PHYS_UPRIGHT);
  obj_stand_on_object(rider, carrier, &top, &corner, 1);
  phys_update(rider, kDt);
  EXPECT_TRUE(Finite(rider));
}

// Covers starts with no obvious way to turn: forward lying along the normal leaves nothing to
// project onto the plane, and a full flip has no single axis of rotation.
TEST_F(PhysTest, AlignmentMends) {
  GameObject* o = Body(OBJ_CLASS_PROP, {2, 2, 1}, kHall, 1, 0);
  const Vec3 up{0, 0, 1};
  struct Case {
    const char* name;
    Vec3 angles;
    float rate;
  } cases[] = {
      {"forward along the normal, rate 0", {90, 0, 0}, 0},
      {"a 90-degree tip with a rate", {0, 0, 90}, 0.5f},
      {"a full flip with a rate", {180, 0, 0}, 1.0f / kPhysAlignGain},
      {"a full flip, slower", {180, 0, 0}, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g3d_matrix_from_euler(&o->orientation, &c.angles);
    // Clears PHYS_ALIGNED from the previous case, which would end the loop below before its first
    // step.
    o->phys.physics_flags = 0;
    // Rate 0 needs one call, the others several. The limit of 60 ends the loop if alignment never
    // comes, and the check on the up component then fails.
    for (int i = 0; i < 60 && !(o->phys.physics_flags & PHYS_ALIGNED); ++i) phys_align_to_normal(o, &up, c.rate);
    EXPECT_TRUE(Finite(o));
    EXPECT_NEAR(o->orientation.z_row.z, 1.0f, 1e-3f);
    Matrix34& m = o->orientation;
    // Many small turns must not stretch or skew the matrix: x keeps unit length and stays at right
    // angles to y.
    EXPECT_NEAR(g3d_vec3_length(&m.x_row), 1.0f, 1e-4f);
    EXPECT_NEAR(m.x_row.x * m.y_row.x + m.x_row.y * m.y_row.y + m.x_row.z * m.y_row.z, 0.0f, 1e-4f);
  }
}

TEST_F(PhysTest, PhysicsKeys) {
  GameObject* o = Body(OBJ_CLASS_PROP, {2, 2, 1}, kHall, 1, 0);
  // Placed without physics, so keys that are valid for the other object must be refused for this
  // one.
  GameObject* still = Place(OBJ_CLASS_PROP, {1, 1, 1}, kHall);
  struct Case {
    GameObject* object;
    int32_t key;
    const char* value;
    int accepted;
  } cases[] = {
      {o, OBJ_KEY_MASS, "2.5", 1},         {o, OBJ_KEY_MASS, "-1", 0},
      {o, OBJ_KEY_MASS, "nan", 0},         {o, OBJ_KEY_MASS, "inf", 0},
      {o, OBJ_KEY_FRICTION, "1e39", 0},    {o, OBJ_KEY_GROUND_FRICTION, "0", 1},
      {o, OBJ_KEY_REST, "0.5", 1},         {o, OBJ_KEY_GROUND_RADIUS, "-0.1", 0},
      {o, OBJ_KEY_PHYSICS_FLAGS, "0x41", 1}, {o, OBJ_KEY_PHYSICS_FLAGS, "1.5", 0},
      {o, OBJ_KEY_MAX_TURN, "90", 1},      {still, OBJ_KEY_MAX_TURN, "90", 0},
      {still, OBJ_KEY_ALIGN, "1", 0},      {still, OBJ_KEY_REFERENCE_SPEED, "1", 0},
      {o, OBJ_KEY_VELOCITY, "1,2,3", 1},   {o, OBJ_KEY_VELOCITY, "1,nan,3", 0},
      {o, OBJ_KEY_VELOCITY, "1,2", 0},     {o, OBJ_KEY_SPIN, "0,inf,0", 0},
      {o, OBJ_KEY_LIQUID_GRAVITY, "-0.5", 1}, {o, OBJ_KEY_LIQUID_GRAVITY, "-inf", 0},
      {o, OBJ_KEY_HEALTH, "5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.value);
    // A refused value must leave the whole block untouched. For "1,nan,3" that means all three
    // numbers are checked before the 1 is stored. "1e39" is refused because it is beyond the range
    // of a float.
    ObjPhysics before = c.object->phys;
    EXPECT_EQ(phys_parse_property(c.value, c.object, c.key), c.accepted);
    if (!c.accepted) EXPECT_EQ(std::memcmp(&before, &c.object->phys, sizeof before), 0);
  }
  // The accepted values have outlived the refused ones that came after them: mass is still 2.5
  // after "-1", "nan" and "inf". Unlike mass, liquid gravity may be negative.
  EXPECT_EQ(o->phys.mass, 2.5f);
  EXPECT_EQ(o->phys.physics_flags, 0x41u);
  EXPECT_EQ(o->phys.velocity.z, 3.0f);
  EXPECT_EQ(o->phys.liquid_gravity, -0.5f);
}

}  // namespace
