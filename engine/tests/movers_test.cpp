/*
 * Drives one door object through the mover module: waypoint keys, going to and following
 * waypoints, free turns, swings about a pivot, blocking and pausing. Each test sets a path or a
 * turn, then Run steps mover_update until mover_mode drops to 0 or the frames run out. Moves pass
 * through held_move, which can stop the door short, and script events land in record_event, which
 * can stop the mover from inside the event. Both are steered by globals that SetUp puts back
 * before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "coll_fixture.h"
#include "engine/move_slide.h"
#include "engine/movers.h"
#include "engine/object_entries.h"
#include "engine/object_keys.h"
#include "engine/script_hooks.h"
#include "g3d/matrix.h"
#include "src/tuning.h"

namespace {

// Script events in the order they were raised; tests count them to see that a stop is told once.
std::vector<int32_t> events;
bool stop_when_blocked = false;
float travel_limit = -1.0f;  // below 0: every move goes its whole length

// The real move, held to the limit: an obstacle that never gives way.
float held_move(GameObject* object, const Vec3* direction, float length, int32_t mode) {
  // With no limit, or a move within it, the real collision move does the work and its result is
  // passed on.
  if (travel_limit < 0.0f || length <= travel_limit) return coll_move_and_slide(object, direction, length, mode);
  // A limit of 0 returns 0 without calling the real move, so the door does not shift at all. A
  // limit of 0.2 on a move of 0.5 would go 0.2 at most.
  float travelled = travel_limit > 0.0f ? coll_move_and_slide(object, direction, travel_limit, mode) : 0.0f;
  return travelled;
}

// The event is stored before mover_stop is called, so the stop event that this raises comes after
// the blocked one in the list.
void record_event(GameObject* object, GameObject*, int32_t event) {
  events.push_back(event);
  if (event == kEventMoverBlocked && stop_when_blocked) mover_stop(object);
}

class Movers : public CollWorldTest {
 protected:
  // The door starts at (2, 2, 1) in sector 0, and the tests' waypoints and pivots are placed
  // around that point. The move entry is swapped after mover_install and the world load, so that
  // held_move is the one left in place.
  void SetUp() override {
    CollWorldTest::SetUp();
    mover_install();
    ASSERT_NE(LoadFixture("two_sectors.wdl"), nullptr);
    events.clear();
    stop_when_blocked = false;
    travel_limit = -1.0f;
    obj_entries.move_and_slide = held_move;
    ScriptHooks hooks{};
    hooks.object_event = record_event;
    script_hooks_install(hooks);
    door = Place(OBJ_CLASS_PROP, {2.0f, 2.0f, 1.0f}, 0, 0.1f, 0.1f);
    ASSERT_NE(door, nullptr);
    door->motion_kind = OBJ_MOTION_MOVER;
    door->flags |= OBJ_SCRIPTED;
  }
  void TearDown() override {
    script_hooks_reset();
    CollWorldTest::TearDown();
  }
  // A list of waypoints along x from 1.0 in steps of 0.5, at the door's height.
  void Line(int count) {
    // The count key must come first, as it makes the list that the waypoint keys append to.
    // Line(3) gives x 1.0, 1.5 and 2.0 with headings 0, 10 and 20.
    ASSERT_EQ(mover_parse_keys(std::to_string(count).c_str(), door, OBJ_KEY_WAYPOINTS), 1);
    for (int i = 0; i < count; ++i) {
      std::string v = std::to_string(1.0f + 0.5f * i) + ",2,1,0," + std::to_string(10 * i) + ",0";
      ASSERT_EQ(mover_parse_keys(v.c_str(), door, OBJ_KEY_WAYPOINT), 1);
    }
  }
  // Stops early once the mover is idle, so a generous frame count costs nothing. At the default
  // step 20 frames make one second.
  void Run(int frames, float dt = 0.05f) {
    for (int i = 0; i < frames && door->mover.mover_mode; ++i) mover_update(door, dt);
  }
  // Something that never gives way in the door's path: nothing moves further.
  void Block() { travel_limit = 0.0f; }
  int Stops() const { return static_cast<int>(std::count(events.begin(), events.end(), kEventMoverStopped)); }
  GameObject* door = nullptr;
};

// The result depends on the list's state: three numbers are accepted while there is no list,
// refused while it has room, and even junk is accepted once it is full, because then the value is
// not read.
TEST_F(Movers, KeysAllocateAppendAndRefuse) {
  EXPECT_EQ(mover_parse_keys("0", door, OBJ_KEY_WAYPOINTS), 0);
  EXPECT_EQ(mover_parse_keys("257", door, OBJ_KEY_WAYPOINTS), 0);  // more than any level needs
  EXPECT_EQ(mover_parse_keys("1,2,3", door, OBJ_KEY_WAYPOINT), 1);  // no list: accepted, ignored
  ASSERT_EQ(mover_parse_keys("2", door, OBJ_KEY_WAYPOINTS), 1);
  EXPECT_EQ(mover_parse_keys("2", door, OBJ_KEY_WAYPOINTS), 0);  // a list exists
  EXPECT_EQ(mover_parse_keys("1,2,3", door, OBJ_KEY_WAYPOINT), 0);
  EXPECT_EQ(mover_parse_keys("1,2,3,0,90,0", door, OBJ_KEY_WAYPOINT), 1);
  EXPECT_EQ(mover_parse_keys("4,5,6,0,0,0", door, OBJ_KEY_WAYPOINT), 1);
  EXPECT_EQ(mover_parse_keys("junk", door, OBJ_KEY_WAYPOINT), 1);  // full: ignored
  EXPECT_EQ(door->mover.waypoint_count, 2u);
  EXPECT_EQ(door->mover.waypoints[0].angles.y, 90.0f);
  // A key that is not one of the mover's own is refused.
  EXPECT_EQ(mover_parse_keys("1", door, OBJ_KEY_HEALTH), 0);
  GameObject copy{};
  Vec3 offset{0.0f, 1.0f, 0.0f};
  mover_copy_waypoints(&copy, door, &offset);
  // The copy needs an array of its own, or freeing one object's waypoints would leave the other
  // with a dangling pointer.
  ASSERT_NE(copy.mover.waypoints, door->mover.waypoints);
  EXPECT_EQ(copy.mover.waypoint_count, 2u);
  EXPECT_EQ(copy.mover.waypoint_capacity, 2u);
  // The source waypoint is at y 5 and the offset adds 1. Its angles are all zero, so the offset is
  // not turned on the way.
  EXPECT_NEAR(copy.mover.waypoints[1].position.y, 6.0f, 1e-5f);  // offset turned by (0, 0, 0)
  copy.motion_kind = OBJ_MOTION_MOVER;
  mover_free_waypoints(&copy);
  EXPECT_EQ(copy.mover.waypoints, nullptr);
}

// The door already stands at (2, 2, 1), so there is no distance to cover: the stop event comes
// from within the goto call, and later frames must not raise it again.
TEST_F(Movers, GotoTheWaypointItStandsOnStopsAtOnce) {
  ASSERT_EQ(mover_parse_keys("1", door, OBJ_KEY_WAYPOINTS), 1);
  ASSERT_EQ(mover_parse_keys("2,2,1,0,0,0", door, OBJ_KEY_WAYPOINT), 1);
  mover_goto_waypoint(door, 0, 1.0f);
  EXPECT_EQ(door->mover.mover_mode, 0u);
  EXPECT_EQ(door->mover.current_waypoint, 0);
  EXPECT_EQ(Stops(), 1);
  Run(5);
  EXPECT_EQ(Stops(), 1);
}

TEST_F(Movers, GotoAndFollowRefuseBadWaypointsAndSpeeds) {
  Line(3);
  // -1 means that the door is at no waypoint.
  door->mover.current_waypoint = -1;
  // Three waypoints make 0 to 2 the valid range, so 3 is the first index past the end. A speed of
  // zero or below is refused even for a good index.
  for (auto [n, speed] : {std::pair{-1, 1.0f}, {3, 1.0f}, {1, 0.0f}, {1, -2.0f}}) {
    mover_goto_waypoint(door, n, speed);
    mover_follow_to(door, n, speed);
    EXPECT_EQ(door->mover.mover_mode, 0u);
  }
  mover_goto_waypoint(door, 2, 2.0f);
  Run(100);
  EXPECT_EQ(door->mover.current_waypoint, 2);
  EXPECT_NEAR(door->position.x, 2.0f, 1e-3f);
  Vec3 angles{};
  g3d_matrix_to_euler(&door->orientation, &angles);
  // Waypoint 2 has heading 20, yet the door keeps 0; turning to the waypoint's angles belongs to
  // following.
  EXPECT_NEAR(angles.y, 0.0f, 1e-3f);  // goto does not turn
}

TEST_F(Movers, FollowingVisitsEachWaypointBetweenAndEndsOnItsAngles) {
  Line(6);
  door->position = {2.0f, 2.0f, 1.0f};  // waypoint 2
  door->mover.current_waypoint = 2;
  std::vector<int32_t> visited;
  // Notes next_waypoint before each update and keeps it when it changes, which gives the legs in
  // order. The frame cap turns a mover that never finishes into a failed expectation instead of a
  // hang.
  auto follow = [&](int32_t target) {
    visited.clear();
    mover_follow_to(door, target, 2.0f);
    for (int i = 0; i < 400 && door->mover.mover_mode; ++i) {
      if (visited.empty() || visited.back() != door->mover.next_waypoint) visited.push_back(door->mover.next_waypoint);
      mover_update(door, 0.02f);
    }
  };
  follow(5);
  EXPECT_EQ(visited, (std::vector<int32_t>{3, 4, 5}));
  EXPECT_EQ(door->mover.current_waypoint, 5);
  Vec3 angles{};
  g3d_matrix_to_euler(&door->orientation, &angles);
  // Waypoint 5 was written with heading 10 * 5.
  EXPECT_NEAR(angles.y, 50.0f, 1e-3f);
  follow(2);
  EXPECT_EQ(visited, (std::vector<int32_t>{4, 3, 2}));
  // With no current waypoint there is no chain to walk along, so the door goes straight to the
  // target in one leg.
  door->mover.current_waypoint = -1;
  follow(0);
  EXPECT_EQ(visited, (std::vector<int32_t>{0}));
  EXPECT_NEAR(door->position.x, 1.0f, 1e-3f);
}

TEST_F(Movers, FreeTurnsScaleByTheConstant) {
  const float k = kMoverTurnConstant;
  Vec3 back{-90.0f, 0.0f, 0.0f};
  mover_turn_by(door, &back);
  EXPECT_NEAR(door->mover.swing_angles.x, -k, 1e-4f);
  EXPECT_EQ(door->mover.swing_angles.y, 0.0f);
  // The first turn is ended and its events dropped, so that the single stop counted below belongs
  // to the second turn.
  mover_stop(door);
  events.clear();
  Vec3 mixed{90.0f, -10.0f, 0.0f};
  mover_turn_by(door, &mixed);
  EXPECT_NEAR(door->mover.swing_angles.x, k, 1e-4f);
  // The angles keep their ratio: 90 becomes k, so -10 becomes -10 / 90 of k.
  EXPECT_NEAR(door->mover.swing_angles.y, -k / 9.0f, 1e-4f);
  Vec3 start = door->position;
  Run(100);
  EXPECT_EQ(door->mover.mover_mode, 0u);
  EXPECT_EQ(Stops(), 1);
  EXPECT_EQ(door->mover.current_waypoint, -1);
  EXPECT_EQ(door->position.x, start.x);  // a turn does not move it
  // A turn by nothing must leave the mover idle rather than start a swing with no end to reach.
  Vec3 none{0.0f, 0.0f, 0.0f};
  mover_turn_by(door, &none);
  EXPECT_EQ(door->mover.mover_mode, 0u);
}

// The door is one unit along x from the pivot, so the circle has radius 1. The last argument is
// the swing's time in seconds: 20 frames of 0.05 s are 1 s of 2, hence progress 0.5.
TEST_F(Movers, PivotSwingFollowsAQuarterCircle) {
  Vec3 pivot{1.0f, 2.0f, 1.0f};
  Vec3 angles{0.0f, 90.0f, 0.0f};  // heading
  mover_swing_about(door, &pivot, &angles, 2.0f);
  Run(20);  // 1 s: half way
  float radius = std::hypot(door->position.x - 1.0f, door->position.y - 2.0f);
  EXPECT_NEAR(radius, 1.0f, 1e-3f);
  EXPECT_NEAR(door->mover.swing_progress, 0.5f, 1e-4f);
  Run(40);
  EXPECT_EQ(door->mover.mover_mode, 0u);
  EXPECT_NEAR(std::hypot(door->position.x - 1.0f, door->position.y - 2.0f), 1.0f, 1e-3f);
  // After 90 degrees the offset from the pivot lies wholly along y, whichever way the door went
  // round.
  EXPECT_NEAR(std::fabs(door->position.x - 1.0f), 0.0f, 1e-3f);  // a quarter turn round
  EXPECT_EQ(door->mover.current_waypoint, -1);
  EXPECT_EQ(Stops(), 1);
}

// The handler calls mover_stop while the mover is still inside its update. The update must notice
// this and not report a second block or a second stop, and the door still counts as standing at
// waypoint 0.
TEST_F(Movers, BlockedLiftStoppedByItsHandlerGetsOneStop) {
  ASSERT_EQ(mover_parse_keys("2", door, OBJ_KEY_WAYPOINTS), 1);
  ASSERT_EQ(mover_parse_keys("2,2,1,0,0,0", door, OBJ_KEY_WAYPOINT), 1);
  ASSERT_EQ(mover_parse_keys("0.5,2,1,0,0,0", door, OBJ_KEY_WAYPOINT), 1);
  Block();
  door->mover.current_waypoint = 0;
  stop_when_blocked = true;
  mover_goto_waypoint(door, 1, 2.0f);
  Run(200);
  EXPECT_EQ(door->mover.mover_mode, 0u);
  EXPECT_EQ(std::count(events.begin(), events.end(), kEventMoverBlocked), 1);
  EXPECT_EQ(Stops(), 1);
  EXPECT_EQ(door->mover.current_waypoint, 0);
  EXPECT_EQ(door->position.x, 2.0f);  // held where it stood
}

// Nobody stops this mover, so it keeps its leg and tries again. The bound of 30 events in 40
// frames leaves some frames before the first report.
TEST_F(Movers, BlockedForGoodKeepsHearingEventFive) {
  ASSERT_EQ(mover_parse_keys("1", door, OBJ_KEY_WAYPOINTS), 1);
  ASSERT_EQ(mover_parse_keys("0.5,2,1,0,0,0", door, OBJ_KEY_WAYPOINT), 1);
  Block();
  mover_goto_waypoint(door, 0, 2.0f);
  Run(40);
  EXPECT_NE(door->mover.mover_mode & MOVER_LEG, 0u);
  EXPECT_GE(std::count(events.begin(), events.end(), kEventMoverBlocked), 30);
  EXPECT_EQ(Stops(), 0);
}

TEST_F(Movers, PauseAndResumeKeepThePath) {
  Line(2);
  door->mover.current_waypoint = -1;
  mover_goto_waypoint(door, 0, 1.0f);
  Run(5);
  float x = door->position.x;
  EXPECT_EQ(mover_pause(door), 1);
  Run(5);
  // Updates go on during the pause, but the door must not drift.
  EXPECT_EQ(door->position.x, x);
  EXPECT_EQ(mover_resume(door), 1);
  // A second resume finds nothing paused and says so with 0.
  EXPECT_EQ(mover_resume(door), 0);
  Run(100);
  EXPECT_EQ(door->mover.current_waypoint, 0);
  EXPECT_NEAR(door->position.x, 1.0f, 1e-3f);
  EXPECT_EQ(mover_pause(door), 0);  // idle
}

}  // namespace
