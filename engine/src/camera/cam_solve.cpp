// Solving a camera slot: its placement and sector from the objects it
// follows, by kind, then the position, the angles and the shake's decay.
#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "engine/collision.h"
#include "engine/world.h"
#include "g3d/matrix.h"
#include "g3d/scene_instance.h"
#include "src/camera/cam_private.h"
#include "src/tuning.h"

namespace {

// Turns a slot's target into a placement matrix and a sector, with one solver for each camera
// kind, chosen by cam_update. The follow, framing and orbit solvers build a wanted point and let
// cam_clip_to_walls pull it in, while first person and debug orbit only look up the sector their
// point lies in. cam_update then reads position and angles back from the matrix and fades the
// shake. The framing base, orbit direction and shake are globals shared by the slots, so a change
// made in one update carries into the next.
bool is_current_player(const GameObject* o) { return world_current && world_current->player == o; }

// The sector holding the camera point, walked from the target's sector.
Sector* sector_from_target(const GameObject* t, const Vec3& point) {
  Vec3 b = point;
  return coll_find_sector(t->sector, &t->position, &b, 0.0f);
}

void solve_first_person(CameraSlot* k, const GameObject* t) {
  k->placement = t->orientation;
  // A mover with node matrices lends its first one unchanged, so no aim, bank or shake is applied
  // on this path.
  if (t->motion_kind == OBJ_MOTION_MOVER && t->visual.node_matrices) {
    k->placement = t->visual.node_matrices[0];
  } else {
    Vec3 look = {};
    if (cam_is_actor(t)) look = {t->actor.aim_angles[0], t->actor.aim_angles[1], t->actor.aim_angles[2]};
    if (t->motion_kind == OBJ_MOTION_PHYSICS) {
      const Vec3& v = t->phys.velocity;
      const Vec3& right = t->orientation.x_row;
      // The sideways part of the velocity becomes a roll angle. A product of 12 is held at 8,
      // while -3 passes unchanged.
      look.z = std::clamp((v.x * right.x + v.y * right.y + v.z * right.z) * kCamBankFactor, -8.0f, 8.0f);
    }
    bool player = is_current_player(t);
    if (player) g3d_vec3_add(&look, &cam_shake_state.angles);
    g3d_matrix_rotate_local(&k->placement, &look);
    // The position is set after the turn, so the local moves below run along the axes of the
    // turned view. cam_eye_frame differs here: it adds the same use_offset in world axes.
    k->placement.translation = t->position;
    if (cam_is_actor(t)) g3d_matrix_translate_local(&k->placement, &t->actor.use_offset);
    if (player) g3d_matrix_translate_local(&k->placement, &cam_shake_state.position);
    g3d_matrix_orthonormalize(&k->placement);
  }
  k->sector = sector_from_target(t, k->placement.translation);
}

void solve_follow(CameraSlot* k, const GameObject* t) {
  Matrix34 eye;
  cam_eye_frame(t, &eye);
  // The eye offset may reach through a wall, so the eye itself is first pulled in from the
  // target's position. The second clip then starts from a point and a sector that belong together.
  k->sector = cam_clip_to_walls(nullptr, t->sector, &t->position, &eye.translation, kCamQueryRadius, 0x2200);
  Matrix34 camera = eye, look = eye;
  g3d_matrix_translate_local(&camera, &k->offset);
  g3d_matrix_translate_local(&look, &kCamFollowLookahead);
  Vec3 from = camera.translation;
  g3d_matrix_look_at(&k->placement, &from, &look.translation, 0.0f);
  // Only the translation is clipped, so the view keeps the direction worked out from the unclipped
  // point.
  k->sector = cam_clip_to_walls(nullptr, k->sector, &eye.translation, &k->placement.translation,
                                kCamQueryRadius, 0x2200);
}

void solve_fixed(CameraSlot* k, const GameObject* t) {
  const GameObject* s = k->second;
  // With a second object the camera stands on it and uses its sector. Without one it stays at the
  // slot's last position, turns to the target and keeps its sector.
  if (s) {
    g3d_matrix_look_at(&k->placement, &s->position, &t->position, 0.0f);
    k->sector = s->sector;
  } else {
    Vec3 from = k->position;
    g3d_matrix_look_at(&k->placement, &from, &t->position, 0.0f);
  }
}

void solve_framing(CameraSlot* k, const GameObject* t) {
  Vec3 eye_offset;
  g3d_matrix_rotate_vec(&eye_offset, &cam_framing_offset, &cam_framing_base);
  const GameObject* s = k->second;
  Vec3 look = t->position;
  if (s && s != t) {
    look = {(t->position.x + s->position.x) * kCamHalfDistance, (t->position.y + s->position.y) * kCamHalfDistance,
            (t->position.z + s->position.z) * kCamHalfDistance};
  }
  look.z -= kCamFramingDrop;
  Vec3 eye = {look.x + eye_offset.x, look.y + eye_offset.y, look.z + eye_offset.z};
  g3d_matrix_look_at(&k->placement, &eye, &look, 0.0f);
  // The clip starts at the first target even when the view is centred between two, because that is
  // the point whose sector is known.
  k->sector = cam_clip_to_walls(nullptr, t->sector, &t->position, &k->placement.translation,
                                kCamQueryRadius, 0);
  // Scaling by the frame time keeps the circling speed independent of the frame rate: a rate of 30
  // over 0.02 s adds 0.6. The turn comes after the solve, so it shows from the next update.
  const Vec3 turn = {0.0f, clock_delta_s * kCamFramingTurnRate, 0.0f};
  g3d_matrix_rotate_parent(&cam_framing_base, &turn);
  // The base is turned again on every solve, and rounding errors would otherwise build up and skew
  // it.
  g3d_matrix_orthonormalize(&cam_framing_base);
}

void solve_orbit(CameraSlot* k, const GameObject* t) {
  // The shared direction is normalized in place, so that the camera stands exactly
  // kCamOrbitDistance away before clipping.
  g3d_vec3_normalize(&cam_orbit_direction);
  cam_orbit_matrix(&k->placement, &cam_orbit_direction, kCamOrbitDistance);
  g3d_vec3_add(&k->placement.translation, &t->position);
  k->sector = cam_clip_to_walls(nullptr, t->sector, &t->position, &k->placement.translation,
                                kCamQueryRadius, 0);
}

void solve_debug_orbit(CameraSlot* k, const GameObject* t) {
  k->placement = cam_debug_placement;
  g3d_vec3_add(&k->placement.translation, &t->position);
  k->sector = sector_from_target(t, k->placement.translation);
}

// v moves toward 0 by step without crossing it.
float decay(float v, float step) {
  // With a step of 0.2, 0.5 goes to 0.3, then 0.1, then 0. Without the test the last step would
  // overshoot to -0.1 and the value would swing around 0.
  if (v > 0.0f) return v > step ? v - step : 0.0f;
  if (v < 0.0f) return -v > step ? v + step : 0.0f;
  return 0.0f;
}

void decay_shake() {
  float p = cam_shake_state.position_rate * clock_delta_s;
  float a = cam_shake_state.angle_rate * clock_delta_s;
  Vec3& pos = cam_shake_state.position;
  Vec3& ang = cam_shake_state.angles;
  pos = {decay(pos.x, p), decay(pos.y, p), decay(pos.z, p)};
  ang = {decay(ang.x, a), decay(ang.y, a), decay(ang.z, a)};
}

}  // namespace

// Reads of the actor fields in these solvers sit behind this test.
bool cam_is_actor(const GameObject* o) { return o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER; }

void cam_eye_frame(const GameObject* t, Matrix34* eye) {
  *eye = t->orientation;
  if (cam_is_actor(t)) {
    const Vec3 aim = {t->actor.aim_angles[0], t->actor.aim_angles[1], t->actor.aim_angles[2]};
    g3d_matrix_rotate_local(eye, &aim);
  }
  eye->translation = t->position;
  if (cam_is_actor(t)) g3d_vec3_add(&eye->translation, &t->actor.use_offset);
  g3d_matrix_orthonormalize(eye);
}

void cam_orbit_matrix(Matrix34* m, const Vec3* direction, float distance) {
  const Vec3& d = *direction;
  // The direction points from the centre to the camera, so the view looks back along it. With up
  // (0,0,1), direction (0,-1,0) gives forward (0,1,0), right (1,0,0) and top (0,0,1). It must not
  // be parallel to up, or the cross product is zero.
  Vec3 forward = {-d.x, -d.y, -d.z};
  const Vec3& up = kCamWorldUp;
  Vec3 right = {forward.y * up.z - forward.z * up.y, forward.z * up.x - forward.x * up.z,
                forward.x * up.y - forward.y * up.x};
  Vec3 top = {right.y * forward.z - right.z * forward.y, right.z * forward.x - right.x * forward.z,
              right.x * forward.y - right.y * forward.x};
  m->x_row = right;
  m->y_row = forward;
  m->z_row = top;
  g3d_matrix_orthonormalize(m);
  // The translation is relative to the origin, and solve_orbit adds the target's position
  // afterwards.
  m->translation = {d.x * distance, d.y * distance, d.z * distance};
}

void cam_update(int32_t slot) {
  if (slot < 0 || slot >= CAM_SLOT_COUNT) return;
  CameraSlot* k = &cam_slots[slot];
  const GameObject* t = k->target;
  // Without a target the old placement stands, but position and angles are still read from it and
  // the shake still fades.
  if (t) {
    switch (k->type) {
      case CAM_FIRST_PERSON: solve_first_person(k, t); break;
      case CAM_FOLLOW: solve_follow(k, t); break;
      case CAM_FIXED: solve_fixed(k, t); break;
      case CAM_FRAMING: solve_framing(k, t); break;
      case CAM_ORBIT: solve_orbit(k, t); break;
      case CAM_DEBUG_ORBIT: solve_debug_orbit(k, t); break;
      case CAM_CHASE: cam_chase_place(k); break;
      default: break;
    }
  }
  k->position = k->placement.translation;
  g3d_matrix_to_euler(&k->placement, &k->angles);
  decay_shake();
}
