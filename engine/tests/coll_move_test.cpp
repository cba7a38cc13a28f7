// Move-and-slide and the contact responses on tests/worlds/query_rooms.wdl
// (the hall, sector 0, is 4 x 4 x 3 with an open doorway east into sector 1).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "coll_fixture.h"
#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/move_slide.h"
#include "engine/script_hooks.h"
#include "src/tuning.h"

namespace {

// Moves bodies, riders and carriers through the hall and checks where they end, what velocity they
// keep and which events they raise. Most tests place an object, set its velocity by hand and call
// Move, which goes through coll_move_and_slide; others call a single response directly. SetUp
// routes sounds, damage and script events into the fixture's log, so a test compares Calls() with
// the expected text. The engine clock, the frame counter and the first plane are globals that
// tests set themselves before the calls that read them.
constexpr int kHall = 0, kEast = 1;

class CollMoveTest : public CollWorldTest {
 protected:
  void SetUp() override {
    CollWorldTest::SetUp();
    ASSERT_NE(LoadFixture("query_rooms.wdl"), nullptr) << AllReports();
    // Without gravity, a change of velocity in these tests comes from a contact and not from
    // falling.
    world_current->header.gravity = 0;
    obj_entries.sound_slot = [](GameObject*, int32_t slot) { Log("slot " + std::to_string(slot)); };
    // Each class gets the same recorder, so a test can use whichever class it needs. It logs -1
    // for a missing source and returns 0.
    for (auto& k : obj_entries.klass)
      k.damage = [](GameObject* o, GameObject* source, float amount, int32_t kind) {
        char text[96];
        std::snprintf(text, sizeof text, "damage %d from %d: %.3g kind %d", o->index, source ? source->index : -1,
                      amount, kind);
        Log(text);
        return 0.0f;
      };
    ScriptHooks hooks{};
    hooks.face_event = [](Face* f, GameObject*, int32_t event) {
      Log("face " + std::to_string(f->index) + " event " + std::to_string(event));
    };
    hooks.object_event = [](GameObject* o, GameObject*, int32_t event) {
      Log("object " + std::to_string(o->index) + " event " + std::to_string(event));
    };
    script_hooks_install(hooks);
  }
  void TearDown() override {
    // The hooks were installed after the base SetUp, so they are taken out before the base
    // TearDown.
    script_hooks_reset();
    CollWorldTest::TearDown();
  }
  // Scales d to unit length, so callers may pass an unnormalised direction, but not a zero one,
  // which would divide by zero. The result is the distance the object got.
  static float Move(GameObject* o, Vec3 d, float length, uint32_t flags = 0) {
    float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    Vec3 u{d.x / n, d.y / n, d.z / n};
    return coll_move_and_slide(o, &u, length, flags);
  }
  static Face* Floor(int sector) { return FaceOf(sector, {0, 0, 1}); }
};

// The ball's centre is 0.5 up with a radius of 0.25, so it meets the floor after 0.25 of the move.
// A bouncy body leaves with nine tenths of its speed, 4 x 0.9 = 3.6, and a plain one loses the
// part into the floor. The speed along the floor stays 1 in both cases.
TEST_F(CollMoveTest, BouncyAndPlainBodiesHittingTheFloor) {
  struct Case {
    uint32_t flags;
    float vz_after;
  } cases[] = {{PHYS_BOUNCY, 3.6f}, {0, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    GameObject* ball = Body(OBJ_CLASS_PROP, {2, 2, 0.5f}, kHall, 1, c.flags);
    ball->phys.velocity = {1, 0, -4};
    Move(ball, {0, 0, -1}, 1);
    EXPECT_NEAR(ball->phys.velocity.z, c.vz_after, 1e-3f);
    EXPECT_EQ(ball->phys.velocity.x, 1.0f);
    EXPECT_GE(ball->position.z, 0.25f - 1e-5f);
    obj_release(ball);
  }
}

TEST_F(CollMoveTest, FallingDamageAboveOne) {
  GameObject* o = Body(OBJ_CLASS_CREATURE, {2, 2, 1}, kHall, 1, 0);
  // The damage is the square of the speed above the threshold, times the factor, so this speed
  // gives exactly 1. That must stay silent; only an amount above 1 is dealt.
  float exact = kCollFallThreshold + std::sqrt(1.0f / kCollFallFactor);
  coll_falling_damage(o, exact);
  EXPECT_EQ(Calls(), "");
  coll_falling_damage(o, exact + 0.01f);
  // The source is the falling object itself, index 0; a null source would have been logged as -1.
  EXPECT_EQ(Calls(), "slot 53 damage 0 from 0: 1.01 kind 64");
}

TEST_F(CollMoveTest, ATouchSensitiveFaceHearsOneTouchPer500Ms) {
  Face* floor = Floor(kHall);
  // The face needs this flag for its touches to reach the script hook.
  floor->face_flags |= FACE_HOOKED;
  GameObject* o = Body(OBJ_CLASS_PROP, {2, 2, 0.3f}, kHall, 1, 0);
  // The touch at 600 is heard, the one at 900 comes 300 ms later and is dropped, and the one at
  // 1100 is exactly 500 ms after the first and is heard again.
  const uint32_t times[] = {600, 900, 1100};
  for (uint32_t t : times) {
    clock_last_ms = t;
    // Each round starts from the same height and speed, because the previous contact changed both.
    o->position = {2, 2, 0.3f};
    o->phys.velocity = {0, 0, -0.5f};
    Move(o, {0, 0, -1}, 0.2f);
  }
  std::string event = "face " + std::to_string(floor->index) + " event 14";
  EXPECT_EQ(Calls(), event + " " + event);
  // The clock is a global that would carry over into later tests.
  clock_last_ms = 0;
}

TEST_F(CollMoveTest, ACreaseBetweenOppositePlanesStaysFinite) {
  GameObject* o = Body(OBJ_CLASS_PROP, {2, 2, 1}, kHall, 1, 0);
  o->phys.velocity = {2, 0, 1};
  o->frame_move = {1, 0, 0.5f};
  // The floor is recorded as the plane met first; the second plane then faces straight down. Their
  // cross product is zero, so a crease direction normalised from it would not be finite. The
  // expected result drops only the vertical part and leaves the stored plane alone.
  coll_first_plane = {1, {0, 0, 1}};
  Vec3 down{0, 0, -1};
  EXPECT_EQ(coll_impact_velocity(o, &down, 0, 1), 1);
  EXPECT_EQ(o->frame_move.x, 1.0f);
  EXPECT_EQ(o->frame_move.z, 0.0f);
  EXPECT_EQ(o->phys.velocity.x, 2.0f);
  EXPECT_EQ(o->phys.velocity.z, 0.0f);
  EXPECT_EQ(coll_first_plane.normal.z, 1.0f);
  // A true crease: floor, then a wall facing +x; both cut, the crease kept.
  o->phys.velocity = {-2, 1, -1};
  o->frame_move = {-1, 0.5f, -0.5f};
  coll_first_plane = {1, {0, 0, 1}};
  // The floor's +z and the wall's +x cross along y, so only the y part of (-2, 1, -1) survives.
  Vec3 wall{1, 0, 0};
  EXPECT_EQ(coll_impact_velocity(o, &wall, 0, 1), 1);
  EXPECT_NEAR(o->phys.velocity.x, 0, 1e-6f);
  EXPECT_NEAR(o->phys.velocity.z, 0, 1e-6f);
  EXPECT_EQ(o->phys.velocity.y, 1.0f);
}

TEST_F(CollMoveTest, AFloorSeamIsPassedOverWhenStanding) {
  for (bool standing : {true, false}) {
    SCOPED_TRACE(standing);
    // The centre is at the height of the radius, so the sphere just rests on the floor, and the
    // tiny downward part of the move presses it against the next floor at x = 4.
    GameObject* o = Body(OBJ_CLASS_PROP, {3.9f, 2, 0.25f}, kHall, 1, 0);
    if (standing) obj_stand_on_face(o, Floor(kHall), 1);
    Move(o, {1, 0, -1e-5f}, 0.5f, COLL_CARRIED);
    if (standing) {
      // The full 0.5 is travelled, 3.9 + 0.5 = 4.4, and the body changes sector on the way.
      EXPECT_NEAR(o->position.x, 4.4f, 1e-4f);
      EXPECT_EQ(o->sector, SectorAt(kEast));
    } else {
      EXPECT_LT(o->position.x, 4.39f);  // the edge of the east floor deflects it
    }
    obj_release(o);
  }
}

TEST_F(CollMoveTest, ABodyEndingOutsideItsSectorIsPutBackOrDestroyed) {
  for (uint32_t lifetime : {0u, 5000u}) {
    GameObject* o = Body(OBJ_CLASS_PROP, {5, 2, 1}, kEast, 1, 0);
    // Unlinks the body by hand, which is right only while it heads the sector's list. It is then
    // entered into the hall although it stands at x = 5 in the east room, so its move must end
    // outside its own sector.
    o->sector->first_object = o->sector_next;  // left in the hall's list by hand below
    o->sector = nullptr;
    obj_enter_sector(o, SectorAt(kHall), 1, 1);
    o->lifetime = lifetime;
    Move(o, {0, 1, 0}, 0.5f);
    EXPECT_EQ(o->position.y, 2.0f);
    EXPECT_EQ(o->sector, SectorAt(kHall));
    // Both bodies go back to y = 2, but the one with a lifetime is also marked as dying.
    EXPECT_EQ((o->flags & OBJ_DYING) != 0, lifetime != 0);
    obj_release(o);
  }
}

TEST_F(CollMoveTest, GroupZeroPassesWallsAndCrossesDoorways) {
  Face* doorway = FaceOf(kHall, {-1, 0, 0}, 1);
  doorway->face_flags |= FACE_HOOKED;
  // Group 0 is not stopped by solid faces, yet it must still change sector and raise the doorway's
  // crossing event.
  GameObject* ghost = Place(OBJ_CLASS_PROP, {3, 2, 1}, kHall, 0.25f, 0.25f, 0);
  EXPECT_NEAR(Move(ghost, {1, 0, 0}, 2), 2.0f, 1e-5f);
  EXPECT_EQ(ghost->sector, SectorAt(kEast));
  EXPECT_EQ(Calls(), "face " + std::to_string(doorway->index) + " event 8");
  ghost->position = {5, 0.5f, 1};
  EXPECT_NEAR(Move(ghost, {0, -1, 0}, 1), 1.0f, 1e-5f);  // through the wall y = 0
  EXPECT_NEAR(ghost->position.y, -0.5f, 1e-5f);
}

TEST_F(CollMoveTest, FourBlockedPassesStopABody) {
  // The handler returns 1 and leaves the velocity alone, so the stop does not come from the
  // handler but from running out of passes against the same wall.
  coll_set_touch_handler(OBJ_CLASS_PROP, [](GameObject*, Face*, Contact*) { return 1; });
  GameObject* o = Body(OBJ_CLASS_PROP, {0.5f, 0.5f, 1}, kHall, 1, 0);
  o->phys.velocity = {-3, 0, 0};
  Move(o, {-1, 0, 0}, 1);
  EXPECT_EQ(o->phys.velocity.x, 0.0f);
  // The wall is x = 0, so the centre stops one radius away from it.
  EXPECT_NEAR(o->position.x, 0.25f, 1e-5f);
}

TEST_F(CollMoveTest, ARiderUnderTheCeilingHoldsItsCarrierBackAndIsCrushed) {
  // The flag 0x800 on the carrier suppresses only the damage; the lift is held back either way.
  for (uint32_t carrier_flags : {0u, 0x800u}) {
    calls.clear();
    GameObject* lift = Place(OBJ_CLASS_PROP, {2, 2, 1.5f}, kHall);
    lift->flags |= carrier_flags;
    GameObject* rider = Body(OBJ_CLASS_PROP, {2, 2, 2.5f}, kHall, 1, 0);
    obj_ride(rider, lift);
    // The rider's top is at 2.5 + 0.25 = 2.75 under a ceiling at 3, so the lift gets 0.25 of the 1
    // it asked for.
    EXPECT_NEAR(Move(lift, {0, 0, 1}, 1), 0.25f, 1e-3f);
    EXPECT_NEAR(rider->position.z, 2.75f, 1e-3f);
    std::string crush = "damage " + std::to_string(rider->index) + " from " + std::to_string(lift->index) +
                        ": 7.5 kind 1";
    EXPECT_EQ(Calls(), carrier_flags ? "" : crush);
    obj_release(rider);
    obj_release(lift);
  }
}

TEST_F(CollMoveTest, RidersTurnWithTheirCarrier) {
  GameObject* mover = Place(OBJ_CLASS_PROP, {2, 2, 1}, kHall);
  mover->motion_kind = OBJ_MOTION_MOVER;
  Matrix34 skewed = g3d_matrix_identity;
  skewed.x_row = {1.01f, 0, 0};
  // Without riders: kept as given but on every eighth frame by index.
  eng_frame_counter = uint32_t(8 - (mover->index & 7)) + 1;
  coll_move_rotating(mover, &skewed);
  EXPECT_EQ(mover->orientation.x_row.x, 1.01f);
  eng_frame_counter -= 1;
  coll_move_rotating(mover, &skewed);
  EXPECT_NEAR(mover->orientation.x_row.x, 1.0f, 1e-6f);
  // With a rider: always; the rider turns about the carrier and in itself.
  GameObject* rider = Place(OBJ_CLASS_PROP, {3, 2, 1}, kHall);
  obj_ride(rider, mover);
  // Moves off the eighth frame again, so the straightening below is due to the rider.
  eng_frame_counter += 1;
  Matrix34 quarter;
  Vec3 angles{0, 90, 0};
  g3d_matrix_from_euler(&quarter, &angles);
  quarter.x_row.x *= 1.01f;
  quarter.translation = mover->position;
  coll_move_rotating(mover, &quarter);
  EXPECT_NEAR(g3d_vec3_length(&mover->orientation.x_row), 1.0f, 1e-5f);
  Vec3 offset{rider->position.x - 2, rider->position.y - 2, 0};
  // A quarter turn takes the offset (1, 0) to (0, 1) or (0, -1); the absolute values accept either
  // sense of rotation.
  EXPECT_NEAR(std::fabs(offset.x) + std::fabs(offset.y), 1.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(offset.x), 0.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(rider->orientation.x_row.x), 0.0f, 1e-4f);
  eng_frame_counter = 0;
}

TEST_F(CollMoveTest, ImpulsesBetweenTwoBodiesAndHeavyImpacts) {
  GameObject* a = Body(OBJ_CLASS_PROP, {1, 2, 1}, kHall, 2, 0);
  GameObject* b = Body(OBJ_CLASS_PROP, {1.5f, 2, 1}, kHall, 2, PHYS_BOUNCY);
  a->phys.velocity = {1, 0, 0};
  a->frame_move = {0.1f, 0, 0};
  // The normal points from b back toward a, against a's motion.
  Contact c{CONTACT_OBJECT, b, nullptr, nullptr, nullptr, {-1, 0, 0}, 0.5f, 0};
  EXPECT_EQ(coll_object_response(a, b, &c, 0), 1);
  // r = 1, soft once (b is bouncy): 0.5 x 2 = 1 of impulse, 0.5 of speed each way.
  EXPECT_NEAR(b->phys.velocity.x, 0.5f, 1e-5f);
  EXPECT_TRUE(b->phys.physics_flags & PHYS_IMPULSE);

  GameObject* heavy = Body(OBJ_CLASS_TEMPORARY, {1, 1, 1}, kHall, 3, 0);
  GameObject* victim = Place(OBJ_CLASS_CREATURE, {2, 1, 1}, kHall);
  heavy->phys.velocity = {10, 0, 0};
  heavy->frame_move = {1, 0, 0};
  // The response above may have logged something, so the log starts empty for the impact.
  calls.clear();
  EXPECT_EQ(coll_heavy_impact(heavy, victim, &c, 0), 1);
  char text[64];
  std::snprintf(text, sizeof text, "damage %d from %d: %.3g kind 1", victim->index, heavy->index,
                10.0f * 3.0f * kCollHeavyFactor);
  EXPECT_NE(Calls().find(text), std::string::npos) << Calls();
}

}  // namespace

namespace {

TEST_F(CollMoveTest, ACycleOfRidersEnds) {
  GameObject* a = Place(OBJ_CLASS_PROP, {1, 2, 1}, kHall);
  GameObject* b = Place(OBJ_CLASS_PROP, {2, 2, 1}, kHall);
  obj_ride(b, a);
  // a rides b too, by hand: the chain a -> b -> a.
  a->contact_kind = OBJ_RIDES;
  a->carrier = b;
  // Makes a the sole entry in b's list of riders, which closes the loop.
  a->rider_next = nullptr;
  b->first_rider = a;
  EXPECT_NEAR(Move(a, {0, 1, 0}, 0.5f), 0.5f, 1e-5f);
  // The rider moved by 0.5 once; going round the loop again would have carried it further, or
  // never returned.
  EXPECT_NEAR(b->position.y, 2.5f, 1e-5f);
  Matrix34 turn;
  Vec3 angles{0, 10, 0};
  g3d_matrix_from_euler(&turn, &angles);
  coll_carry_children(a, &turn);
  coll_move_rotating(a, &turn);
  EXPECT_NEAR(a->orientation.x_row.x, std::cos(10 * 3.14159265f / 180), 1e-4f);
  // The loop is undone by hand, so that teardown finds an ordinary chain with b riding a.
  a->contact_kind = 0;
  a->carrier = nullptr;
  b->first_rider = nullptr;
}

}  // namespace
