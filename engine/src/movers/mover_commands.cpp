// Starting, stopping, pausing and resuming movers, and their legs and turns.
#include <cmath>
#include <initializer_list>

#include "engine/game_object.h"
#include "engine/movers.h"
#include "engine/object_entries.h"
#include "engine/script_hooks.h"
#include "engine/sound_sets.h"
#include "g3d/matrix.h"
#include "src/tuning.h"

namespace {

Vec3 minus(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }

bool scripts_hear(const GameObject* object) {
  return (object->flags & OBJ_SCRIPTED) && !(object->flags & OBJ_INACTIVE_PLAYER);
}

void start_sounds(GameObject* object) {
  sfx_set_play_first(object, MOVER_SOUND_START);
  sfx_set_play_first(object, MOVER_SOUND_MOVING);
}

// The sign is tested before the cast, which would turn -1 into a huge unsigned number.
bool valid_waypoint(const GameObject* object, int32_t n) {
  return n >= 0 && static_cast<uint32_t>(n) < object->mover.waypoint_count && object->mover.waypoints;
}

// The orientation without its translation.
Matrix34 rotation_of(const GameObject* object) {
  Matrix34 m = object->orientation;
  m.translation = Vec3{0, 0, 0};
  return m;
}

}  // namespace

// Starts a straight leg and returns its time: 10 units at speed 4 take 2.5 seconds. When no leg
// can start, because the waypoint is invalid, too near or the speed is not positive, leg_time
// keeps its old value. Callers therefore zero it first and read 0 as no leg.
float mover_leg_setup(GameObject* object, int32_t waypoint) {
  ObjMover& m = object->mover;
  if (!valid_waypoint(object, waypoint)) return m.leg_time;
  Vec3 d = minus(m.waypoints[waypoint].position, object->position);
  float length = g3d_vec3_normalize_to(&m.leg_direction, &d);
  if (length > kMoverEpsilon && m.leg_speed > 0.0f) {
    m.blocked_frames = 0;
    m.mover_mode |= MOVER_LEG;
    m.leg_time = length / m.leg_speed;
  }
  return m.leg_time;
}

void mover_turn_setup(GameObject* object, const Vec3* angles, float seconds) {
  ObjMover& m = object->mover;
  Vec3 current{};
  g3d_matrix_to_euler(&object->orientation, &current);
  Vec3 diff{g3d_angle_difference(current.x, angles->x), g3d_angle_difference(current.y, angles->y),
            g3d_angle_difference(current.z, angles->z)};
  for (float* c : {&diff.x, &diff.y, &diff.z})
    if (std::fabs(*c) < kMoverTurnLimit) *c = 0.0f;
  // Already facing the right way: the mode is left alone, so no swing starts.
  if (diff.x == 0.0f && diff.y == 0.0f && diff.z == 0.0f) return;
  // The rate is the share of the turn done per second, 0.4 for 2.5 seconds. With no leg time the
  // turn is made almost at once instead of dividing by zero.
  m.swing_rate = seconds > 0.0f ? 1.0f / seconds : 1.0f / kMoverEpsilon;
  m.swing_start = rotation_of(object);
  m.swing_angles = diff;
  m.final_angles = *angles;
  m.mover_mode = (m.mover_mode & ~MOVER_PIVOT) | MOVER_SWING;
  m.swing_progress = 0.0f;
}

// The leg toward waypoint n, then the turn toward its angles over the leg.
static void leg_and_turn(GameObject* object, int32_t n) {
  float seconds = mover_leg_setup(object, n);
  mover_turn_setup(object, &object->mover.waypoints[n].angles, seconds);
}

void mover_next_leg(GameObject* object) {
  ObjMover& m = object->mover;
  int32_t c = m.current_waypoint;
  int32_t t = m.target_waypoint;
  // Checked on every leg, since a bad target would otherwise be used to index the list.
  if (!valid_waypoint(object, t)) {
    mover_stop(object);
    return;
  }
  if (c == t) {
    m.next_waypoint = t;
    m.leg_time = 0.0f;
    // The mover counts as at the target but may have been moved away from it. A zero time means it
    // is in place, so it stops; otherwise it travels back.
    if (mover_leg_setup(object, t) == 0.0f) {
      mover_stop(object);
      return;
    }
    mover_turn_setup(object, &m.waypoints[t].angles, m.leg_time);
    return;
  }
  // Steps one waypoint toward the target: from 2 to 5 goes to 3, from 5 to 2 goes to 4. A current
  // waypoint of -1 belongs to no place in the list, so the mover heads straight for the target.
  int32_t next = c < 0 ? t : t >= c ? c + 1 : c - 1;
  m.next_waypoint = next;
  m.leg_time = 0.0f;
  leg_and_turn(object, next);
}

// Goes directly to waypoint n, passing none in between and setting up no turn. Clearing
// MOVER_FOLLOW makes mover_leg_done stop there. The negated speed test also refuses NaN.
void mover_goto_waypoint(GameObject* object, int32_t n, float speed) {
  if (!object || !valid_waypoint(object, n) || !(speed > 0.0f)) return;
  ObjMover& m = object->mover;
  m.target_waypoint = m.next_waypoint = n;
  m.mover_mode &= ~MOVER_FOLLOW;
  m.leg_speed = speed;
  start_sounds(object);
  m.leg_time = 0.0f;
  // Already there: the leg is done at once (one stop, current waypoint n).
  if (mover_leg_setup(object, n) == 0.0f && !(m.mover_mode & (MOVER_LEG | MOVER_SWING))) mover_leg_done(object);
}

void mover_follow_to(GameObject* object, int32_t n, float speed) {
  if (!object || !valid_waypoint(object, n) || !(speed > 0.0f)) return;
  ObjMover& m = object->mover;
  m.mover_mode |= MOVER_FOLLOW;
  m.leg_speed = speed;
  m.target_waypoint = n;
  // Sounds start before the leg is set up, because mover_next_leg may stop the mover at once and
  // must then silence the moving sound.
  start_sounds(object);
  mover_next_leg(object);
}

void mover_swing_about(GameObject* object, const Vec3* pivot, const Vec3* angles, float seconds) {
  if (!object || !(seconds > 0.0f)) return;
  ObjMover& m = object->mover;
  m.mover_mode |= MOVER_SWING | MOVER_PIVOT;
  start_sounds(object);
  m.swing_pivot = *pivot;
  m.swing_start = object->orientation;
  // The start position is kept relative to the pivot, not to the world.
  m.swing_start.translation = minus(object->position, *pivot);
  m.swing_rate = 1.0f / seconds;
  m.swing_angles = *angles;
  // A swing leaves the waypoint path, so a later mover_follow_to begins with a direct leg to its
  // target.
  m.current_waypoint = m.next_waypoint = -1;
  m.swing_progress = 0.0f;
  m.blocked_frames = 0;
}

void mover_turn_by(GameObject* object, const Vec3* angles) {
  if (!object) return;
  // f: the largest positive K / angle; with no positive component, the largest
  // K / |angle|, so that a turn the negative way runs too.
  float f = 0.0f;
  float f_magnitude = 0.0f;
  for (float a : {angles->x, angles->y, angles->z}) {
    if (a == 0.0f) continue;
    f = std::fmax(f, kMoverTurnConstant / a);
    f_magnitude = std::fmax(f_magnitude, kMoverTurnConstant / std::fabs(a));
  }
  if (!(f > 0.0f)) f = f_magnitude;
  if (!(f > 0.0f) || !std::isfinite(f)) return;
  ObjMover& m = object->mover;
  // Angles and rate are scaled inversely, so their product is still the angles passed in. For (0,
  // 2, 0), f is K / 2, which gives a swing of K about y at a rate of 2 / K.
  m.swing_angles = Vec3{angles->x * f, angles->y * f, angles->z * f};
  m.swing_rate = 1.0f / f;
  m.mover_mode |= MOVER_SWING | MOVER_FREE_TURN;
  m.swing_start = rotation_of(object);
  m.swing_progress = 0.0f;
  m.blocked_frames = 0;
  m.current_waypoint = m.next_waypoint = -1;
}

void mover_leg_done(GameObject* object) {
  ObjMover& m = object->mover;
  // The arrival is recorded first, because mover_next_leg steps on from current_waypoint.
  m.current_waypoint = m.next_waypoint;
  if ((m.mover_mode & MOVER_FOLLOW) && m.current_waypoint != m.target_waypoint) mover_next_leg(object);
  else mover_stop(object);
}

// current_waypoint is kept, so a later mover_follow_to continues from where the mover stands. The
// event is sent last, when the state is already reset, so nothing here can overwrite a move its
// handler starts.
void mover_stop(GameObject* object) {
  ObjMover& m = object->mover;
  m.mover_mode &= ~(MOVER_LEG | MOVER_SWING | MOVER_FOLLOW | MOVER_PIVOT);
  m.leg_speed = 0.0f;
  m.target_waypoint = m.next_waypoint = 0;
  m.blocked_frames = 0;
  sfx_set_stop(object, MOVER_SOUND_MOVING);
  sfx_set_play_first(object, MOVER_SOUND_STOP);
  if (scripts_hear(object)) script_hooks.object_event(object, nullptr, kEventMoverStopped);
}

void mover_blocked(GameObject* object) {
  if (scripts_hear(object)) script_hooks.object_event(object, nullptr, kEventMoverBlocked);
}

int mover_pause(GameObject* object) {
  ObjMover& m = object->mover;
  if (!(m.mover_mode & (MOVER_LEG | MOVER_SWING))) return 0;
  sfx_set_stop(object, MOVER_SOUND_MOVING);
  // The leg and swing bits stay set, so mover_resume only has to clear this one. Returns 0 when
  // nothing is under way.
  m.mover_mode |= MOVER_PAUSED;
  return 1;
}

int mover_resume(GameObject* object) {
  ObjMover& m = object->mover;
  if (!(m.mover_mode & MOVER_PAUSED)) return 0;
  sfx_set_play_first(object, MOVER_SOUND_MOVING);
  m.mover_mode &= ~MOVER_PAUSED;
  return 1;
}
