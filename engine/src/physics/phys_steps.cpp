// The per-frame step of a physics body: the spin, then the free, player,
// liquid or standing integration into `step_move`.
#include <cmath>

#include "../collision/coll_math.h"
#include "engine/engine_state.h"
#include "engine/move_slide.h"
#include "engine/objects.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "phys_private.h"

namespace {

// Moves a physics body by one time step, leaving the displacement in step_move and the changed
// speed in velocity. phys_update clears the step's results and picks one integrator: contact
// first, then player, then liquid, then free. Each integrator runs phys_spin before it touches the
// velocity, then adds friction, thrust, flow and gravity, and takes the displacement from the new
// velocity. Because step_move is written just when something moves, or is added to, the
// integrators rely on phys_update having cleared it and having checked that the object has a
// sector.
uint32_t no_ability() { return 0; }

constexpr uint32_t kActorNoThrust = 0x40000;

Vec3 world_thrust(const GameObject* o, const Vec3& local) {
  Vec3 out;
  g3d_matrix_rotate_vec(&out, &local, &o->orientation);
  return out;
}

// Gravity of a free body over the time, into change and gravity_step.
void add_gravity(GameObject* o, float seconds, float factor, Vec3* change) {
  ObjPhysics& p = o->phys;
  // Reads o->sector without a test, so callers must come through phys_update, which returns early
  // for an object without one.
  if (p.mass == 0.0f || !(p.physics_flags & PHYS_GRAVITY) || (o->sector->sector_flags & SECTOR_NO_GRAVITY)) return;
  float g = phys_gravity() * seconds * factor;
  change->z -= g;
  p.gravity_step = Vec3{0.0f, 0.0f, -g};
}

void turn_velocity(GameObject* o, const Matrix34& r) {
  Vec3 v = o->phys.velocity;
  g3d_matrix_rotate_vec(&o->phys.velocity, &v, &r);
}

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// Starts at a function that returns 0, so phys_step_contact can call it without a null test; 0
// means no slope ability.
uint32_t (*phys_player_ability)() = no_ability;

float phys_gravity() { return world_current ? world_current->header.gravity : 0.0f; }

Vec3 phys_flow(const GameObject* o) {
  const Sector* s = o->sector;
  if (o->phys.mass == 0.0f || !s || !(s->sector_flags & SECTOR_FLOW) || (o->phys.physics_flags & PHYS_NO_FLOW))
    return Vec3{0, 0, 0};
  return Vec3{s->extra[0], s->extra[1], s->extra[2]};
}

bool phys_in_liquid_sector(const GameObject* o) { return o->sector && (o->sector->sector_flags & SECTOR_LIQUID); }

bool phys_spin(GameObject* o, float seconds, bool standing, Matrix34* rotation) {
  ObjPhysics& p = o->phys;
  Vec3& w = p.angular_velocity;
  if (p.physics_flags & PHYS_SPINS) {
    float friction = standing ? p.ground_friction : p.friction;
    if (!coll_is_zero(w)) phys_damp(&w, friction - kPhysSpinDampOffset, 0.0f, seconds);
    // A standing body gains speed about its y axis alone. The x and z parts stay stored and are
    // still damped and limited, but they do not turn it until it is free again.
    if (standing) {
      w.y += p.angular_acceleration.y * seconds;
    } else {
      w = coll_madd(w, p.angular_acceleration, seconds);
    }
    float limit = p.max_turn_rate;
    // The limit holds per axis, not for the length of the vector. With a max_turn_rate of 0 the
    // clamp yields 0, so a body with PHYS_SPINS cannot turn.
    w = coll_snap(Vec3{clamp(w.x, -limit, limit), clamp(w.y, -limit, limit), clamp(w.z, -limit, limit)});
  }
  Vec3 angles = standing ? Vec3{0.0f, w.y * seconds, 0.0f} : coll_scale(w, seconds);
  // On false the rotation has not been written, so callers must test the result before they use
  // the matrix.
  if (standing ? w.y == 0.0f : coll_is_zero(w)) return false;
  g3d_matrix_from_euler(rotation, &angles);
  coll_carry_children(o, rotation);
  // Repeated small turns let rounding skew the matrix, so it is squared up again on one frame in
  // eight. Adding the index spreads the work over the frames: index 3 gets its turn when the
  // counter's low three bits are 5, as 3 + 5 = 8.
  if (((uint32_t(o->index) + eng_frame_counter) & 7u) == 0) g3d_matrix_orthonormalize(&o->orientation);
  return true;
}

void phys_free_motion(GameObject* o, float seconds) {
  ObjPhysics& p = o->phys;
  if (p.friction != 0.0f) phys_damp(&p.velocity, p.friction, 0.0f, seconds);
  Vec3 change{0, 0, 0};
  if (p.physics_flags & PHYS_THRUST) {
    // The thrust fades by a fixed factor per call, not scaled by seconds, unless
    // PHYS_VELOCITY_TURNS is set. The faded value is kept for the next step.
    if (!(p.physics_flags & PHYS_VELOCITY_TURNS)) p.thrust = coll_scale(p.thrust, kPhysThrustDecay);
    change = world_thrust(o, coll_scale(p.thrust, seconds));
  }
  change = coll_madd(change, phys_flow(o), seconds);
  add_gravity(o, seconds, (p.physics_flags & PHYS_LOW_GRAVITY) ? kPhysLowGravity : 1.0f, &change);
  p.velocity = coll_snap(coll_add(p.velocity, change));
  // The displacement uses the velocity after this step's changes. A body that has come to rest
  // keeps the zero step_move from phys_update.
  if (!coll_is_zero(p.velocity)) p.step_move = coll_scale(p.velocity, seconds);
}

void phys_update(GameObject* o, float seconds) {
  if (!o->sector) return;
  ObjPhysics& p = o->phys;
  p.step_move = Vec3{0, 0, 0};
  p.gravity_step = Vec3{0, 0, 0};
  if ((o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER) && (o->actor.actor_flags & kActorNoThrust))
    p.thrust = Vec3{0, 0, 0};
  // A body that left the liquid must lose this flag here, since the other integrators do not clear
  // it and obj_jump and obj_air_update act on it.
  if (!phys_in_liquid_sector(o)) p.physics_flags &= ~PHYS_FLOATING;
  // Contact wins over class and sector: a player standing in liquid takes the contact step, and a
  // swimming player takes the player step, not the liquid one.
  if (o->contact_kind & (OBJ_ON_FACE | OBJ_ON_OBJECT)) phys_step_contact(o, seconds);
  else if (o->klass == OBJ_CLASS_PLAYER) phys_step_player(o, seconds);
  else if (phys_in_liquid_sector(o)) phys_step_liquid(o, seconds);
  else phys_step_normal(o, seconds);
}

void phys_step_normal(GameObject* o, float seconds) {
  Matrix34 r;
  if (phys_spin(o, seconds, false, &r) && (o->phys.physics_flags & PHYS_VELOCITY_TURNS)) turn_velocity(o, r);
  phys_free_motion(o, seconds);
}

void phys_step_player(GameObject* o, float seconds) {
  ObjPhysics& p = o->phys;
  Matrix34 r;
  if (phys_spin(o, seconds, false, &r) && (p.physics_flags & PHYS_VELOCITY_TURNS)) turn_velocity(o, r);
  if (!(p.physics_flags & PHYS_VELOCITY_TURNS)) p.thrust = coll_scale(p.thrust, kPhysThrustDecay);
  float total = p.substep_time + seconds;
  // The player moves in whole substeps and carries the rest over in substep_time. With a rate of
  // 40 and a length of 0.025, a total of 0.06 gives 2 steps and carries 0.01. A short frame can
  // give 0 steps and no movement. Rate and length must stay reciprocal, or the carried time
  // drifts.
  int steps = int(std::floor(total * kPhysSubstepRate));
  p.substep_time = total - float(steps) * kPhysSubstepLength;
  bool liquid = phys_in_liquid_sector(o);
  for (int i = 0; i < steps; ++i) {
    if (p.friction != 0.0f) {
      if (liquid) phys_damp(&p.velocity, p.friction * kPhysPlayerLiquidFriction, 0.0f, total);
      else phys_damp(&p.velocity, p.friction, 0.0f, kPhysPlayerFrictionTime);
    }
    Vec3 change{0, 0, 0};
    if (p.physics_flags & PHYS_THRUST) change = world_thrust(o, coll_scale(p.thrust, kPhysSubstepLength));
    change = coll_madd(change, phys_flow(o), kPhysSubstepLength);
    bool low = (p.physics_flags & PHYS_LOW_GRAVITY) || liquid;
    add_gravity(o, kPhysSubstepLength, low ? kPhysLowGravity : 1.0f, &change);
    p.velocity = coll_add(p.velocity, change);
    // Adds up over the substeps, so it depends on step_move being zero at the start of the frame.
    p.step_move = coll_madd(p.step_move, p.velocity, kPhysSubstepLength);
  }
}

void phys_step_liquid(GameObject* o, float seconds) {
  ObjPhysics& p = o->phys;
  Matrix34 r;
  // The result is ignored: in liquid a turn changes the orientation but does not bend the
  // velocity.
  phys_spin(o, seconds, false, &r);
  if (p.friction != 0.0f) phys_damp(&p.velocity, p.friction * kPhysLiquidFriction, 0.0f, seconds);
  Vec3 change{0, 0, 0};
  if (p.physics_flags & PHYS_THRUST) {
    p.thrust = coll_scale(p.thrust, kPhysLiquidThrustDecay);
    change = world_thrust(o, coll_scale(p.thrust, seconds));
  }
  change = coll_madd(change, phys_flow(o), seconds);
  float surface = phys_surface_height(o);  // above the position
  // The surface is measured from the body's position, so a height of 2 floats with the surface at
  // 1.5 and is submerged with it at 3.
  if (o->height >= surface) p.physics_flags |= PHYS_FLOATING;
  else p.physics_flags &= ~PHYS_FLOATING;
  // A floating body is not pulled down unless it is dead, which lets corpses sink.
  if ((p.physics_flags & PHYS_GRAVITY) && (!(p.physics_flags & PHYS_FLOATING) || (o->flags & OBJ_DEAD))) {
    float g = phys_gravity() * seconds * p.liquid_gravity;
    change.z -= g;
    p.gravity_step.z -= g;
  }
  p.velocity = coll_snap(coll_add(p.velocity, change));
  if (!coll_is_zero(p.velocity)) p.step_move = coll_scale(p.velocity, seconds);
  if ((p.physics_flags & PHYS_FLOATING) && p.thrust.z >= 0.0f) {
    float lim = seconds * kPhysSurfacingRate;
    // Near the surface, upward drift smaller than the limit is dropped and replaced by a
    // controlled rise towards the surface offset. With a limit of 0.2, a gap of 0.5 lifts the body
    // by 0.2 and a gap of 0.1 by 0.1. Downward thrust skips this, so a diver is not held up.
    if (p.step_move.z > 0.0f && p.step_move.z < lim) p.step_move.z = 0.0f;
    float f = surface - kPhysSurfaceOffset;
    if (f > 0.0f) p.step_move.z += f < lim ? f : lim;
  }
}

void phys_step_contact(GameObject* o, float seconds) {
  ObjPhysics& p = o->phys;
  p.physics_flags &= ~PHYS_STEPPED;
  Vec3 n = kPhysUp;
  float h = 0.0f, grip = 1.0f;
  if (o->contact_kind & OBJ_ON_FACE) {
    const Face* face = static_cast<const Face*>(o->carrier);
    n = face->mesh_face.normal;
    h = coll_dot(coll_sub(o->position, o->contact_point), n);
    if (face->face_flags & 0x2000) grip = 0.1f;
    else if (face->face_flags & 0x1000) grip = 0.3f;
  } else {
    const GameObject* carrier = static_cast<const GameObject*>(o->carrier);
    // Contacts on an object are stored in the carrier's own space, so normal and point are rotated
    // into the world here, while a face's are used as they are. Without a contact face the normal
    // stays straight up.
    if (o->contact_face_or_link) g3d_matrix_rotate_vec(&n, &o->contact_face_or_link->normal, &carrier->orientation);
    Vec3 ground;
    g3d_matrix_rotate_vec(&ground, &o->contact_point, &carrier->orientation);
    ground = coll_add(ground, carrier->position);
    h = coll_dot(coll_sub(o->position, ground), n);
  }
  float s = 1.0f;
  if (p.physics_flags & PHYS_UPRIGHT) {
    s = coll_dot(n, kPhysUp);
    // Only a slope that faces up measures heights vertically.
    if (s < 1.0f && s > kCollSnapEpsilon) h /= s;
  }
  if (!(p.physics_flags & PHYS_ALIGNED)) {
    if (p.physics_flags & PHYS_ALIGN_GROUND) phys_align_to_normal(o, &n, seconds * p.align_rate);
    else if (p.physics_flags & PHYS_UPRIGHT) phys_align_to_normal(o, &kPhysUp, seconds * p.align_rate);
    else p.physics_flags |= PHYS_ALIGNED;
  }
  Matrix34 r;
  if (phys_spin(o, seconds, true, &r)) {
    Vec3 turned;
    g3d_matrix_rotate_vec(&turned, &p.velocity, &r);
    // On slippery ground the velocity follows the turn in part: at grip 0.3 it is 30 percent
    // turned and 70 percent old direction.
    p.velocity = grip >= 1.0f ? turned : coll_add(coll_scale(turned, grip), coll_scale(p.velocity, 1.0f - grip));
  }
  // Placed after the blend above, which needs the raw grip; friction, thrust and slope pull below
  // use the raised value.
  if (grip < kPhysGripLowerLimit) grip = 0.25f;
  if (grip > 1.0f) grip = 1.0f;
  Vec3 flow = phys_flow(o);
  if (!coll_is_zero(p.velocity) && p.ground_friction != 0.0f) {
    // A fresh impulse skips friction for one step, and the flag is used up by doing so.
    if (p.physics_flags & PHYS_IMPULSE) {
      p.physics_flags &= ~PHYS_IMPULSE;
    } else {
      float rate = p.ground_friction * grip;
      if (o->klass == OBJ_CLASS_PLAYER && phys_in_liquid_sector(o)) rate *= kPhysPlayerLiquidFriction;
      bool resting = coll_is_zero(p.thrust) && !(o->sector->sector_flags & SECTOR_FLOW) && grip > kPhysRestGripLimit;
      phys_damp(&p.velocity, rate, resting ? grip * p.rest_speed : 0.0f, seconds);
    }
  }
  Vec3 change{0, 0, 0};
  if ((p.physics_flags & PHYS_THRUST) && !coll_is_zero(p.thrust))
    change = world_thrust(o, coll_snap(coll_scale(p.thrust, grip * seconds)));
  if (p.mass != 0.0f) {
    // Upward flow stronger than gravity lifts the body off. The thrust gathered in change is
    // dropped, because phys_free_motion works out its own.
    if (phys_gravity() < flow.z) {
      obj_detach(o);
      phys_free_motion(o, seconds);
      return;
    }
    change = coll_madd(change, flow, seconds);
  }
  p.velocity = coll_add(p.velocity, change);
  // s stays 1 without PHYS_UPRIGHT, so this pull acts on upright players on a slope. Less grip
  // pulls harder: grip 0.3 gives 0.7 before the clamp. Without the ability a steep slope pulls in
  // full; with it, slopes up to the climb limit do not pull.
  if (o->klass == OBJ_CLASS_PLAYER && (p.physics_flags & PHYS_GRAVITY) && s < 1.0f) {
    float factor = clamp(1.0f - grip, kPhysSlopeGravityMin, kPhysSlopeGravityMax);
    if (!(phys_player_ability() & kPhysSlopeAbilityMask)) {
      if (s < kPhysSlopeSteep) factor = 1.0f;
    } else if (s >= kPhysSlopeClimb) {
      factor = 0.0f;
    }
    p.velocity.z -= phys_gravity() * seconds * factor;
  }
  // Removes the part of the velocity along the normal, so the body neither digs in nor lifts off.
  // With n = (0.6, 0, 0.8), a velocity of (0, 0, -1) becomes (0.48, 0, -0.36), a slide downhill.
  // It must follow the slope pull, which points straight down.
  p.velocity = coll_madd(p.velocity, n, -coll_snap(coll_dot(p.velocity, n)));
  p.velocity = coll_snap(p.velocity);
  if (!coll_is_zero(p.velocity)) p.step_move = coll_scale(p.velocity, seconds);
  float e = coll_snap(h - phys_radius(o));
  if (e != 0.0f) {
    float lim = seconds * kPhysLowGravity;
    // Brings the body back to its radius above the ground by a limited amount per step. The
    // correction goes into step_move and not velocity, so it does not build up speed.
    e = clamp(e, -lim, lim);
    p.step_move = coll_madd(p.step_move, n, -e);
  }
}
