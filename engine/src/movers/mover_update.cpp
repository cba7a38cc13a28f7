// The per-frame motion of a mover: its swing, then its leg.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/game_object.h"
#include "engine/move_slide.h"
#include "engine/movers.h"
#include "engine/object_entries.h"
#include "g3d/matrix.h"
#include "src/tuning.h"

namespace {

Vec3 minus(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }

// Move-and-slide (the object module's entry) with riders carried, portals only.
constexpr int32_t kMoveFlags = 0x44;

// swing_start, then the swing's rotation scaled by u in the parent frame.
Matrix34 swing_placement(const ObjMover& m, float u) {
  Matrix34 placement = m.swing_start;
  Vec3 angles{m.swing_angles.x * u, m.swing_angles.y * u, m.swing_angles.z * u};
  g3d_matrix_rotate_parent(&placement, &angles);
  return placement;
}

// One frame of the swing; true when it ended this frame.
bool swing_step(GameObject* object, float dt) {
  ObjMover& m = object->mover;
  float step = m.swing_rate * dt;
  float u = m.swing_progress + step;
  if (u > 1.0f) {
    step = 1.0f - m.swing_progress;
    u = 1.0f;
  }
  Matrix34 placement = swing_placement(m, u);
  if (m.mover_mode & MOVER_PIVOT) {
    Vec3 wanted = m.swing_pivot;
    g3d_vec3_add(&wanted, &placement.translation);
    Vec3 d = minus(wanted, object->position);
    Vec3 direction{};
    float distance = g3d_vec3_normalize_to(&direction, &d);
    if (distance > kMoverEpsilon) {
      float travelled = obj_entries.move_and_slide(object, &direction, distance, kMoveFlags);
      if (travelled < distance) {
        u = m.swing_progress + step * std::max(travelled, 0.0f) / distance;
        placement = swing_placement(m, u);
      }
    }
  }
  m.swing_progress = u;
  placement.translation = object->position;
  object->orientation.translation = Vec3{0, 0, 0};
  coll_move_rotating(object, &placement);
  if (u < 1.0f) return false;
  if (!(m.mover_mode & (MOVER_PIVOT | MOVER_FREE_TURN))) {
    Matrix34 exact{};
    g3d_matrix_from_euler(&exact, &m.final_angles);
    exact.translation = object->position;
    coll_move_rotating(object, &exact);
  }
  m.mover_mode &= ~(MOVER_SWING | MOVER_PIVOT | MOVER_FREE_TURN);
  return true;
}

// One frame of the leg; true when it ended this frame.
bool leg_step(GameObject* object, float dt) {
  ObjMover& m = object->mover;
  float t = std::min(dt, m.leg_time);
  float d = m.leg_speed * t;
  if (std::fabs(d) <= kMoverEpsilon) d = 0.0f;
  if (d != 0.0f) {
    float travelled = obj_entries.move_and_slide(object, &m.leg_direction, d, kMoveFlags);
    if (travelled < d) {
      ++m.blocked_frames;
      t = travelled <= kMoverEpsilon ? 0.0f : t * travelled / d;
    }
  }
  m.leg_time -= t;
  if (m.leg_time <= kMoverEpsilon) {
    m.leg_time = 0.0f;
    m.mover_mode &= ~MOVER_LEG;
    return true;
  }
  if (m.blocked_frames > 2) mover_blocked(object);
  return false;
}

}  // namespace

void mover_update(GameObject* object, float seconds) {
  ObjMover& m = object->mover;
  if (seconds == 0.0f || m.mover_mode == 0 || (m.mover_mode & MOVER_PAUSED)) return;
  bool finished = false;
  if (m.mover_mode & MOVER_SWING) finished |= swing_step(object, seconds);
  if (m.mover_mode & MOVER_LEG) {
    uint32_t before = m.mover_mode;
    finished |= leg_step(object, seconds);
    // A blocked-event handler that changed the mode (stopped, sent elsewhere)
    // has decided the mover's course: this update ends here.
    if (m.mover_mode != before && !finished) return;
  }
  if (finished && !(m.mover_mode & (MOVER_LEG | MOVER_SWING))) mover_leg_done(object);
}
