// The object natives: identity and flags, placement, the motion of physics
// bodies and movers, contacts, health and light, spawning and removal, the
// scripts and timers of objects, the visual and its animation, the items of
// player objects and class-specific values. Each checks its handles and the
// object's class or motion kind, then reads or writes one field or calls one
// engine operation.
#include <cmath>
#include <cstring>

#include "engine/anim_sets.h"
#include "engine/beams.h"
#include "engine/animators.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/collision.h"
#include "engine/defs_sprite.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/movers.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/pickups.h"
#include "engine/script_hooks.h"
#include "engine/player.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/matrix.h"
#include "g3d/model.h"
#include "g3d/sprite.h"
#include "platform/rounding.h"
#include "platform/tokenizer.h"
#include "script/events.h"
#include "script/native_table.h"
#include "script/program.h"
#include "script/system.h"
#include "script/vm.h"
#include "src/natives/native_constants.h"
#include "src/natives/native_support.h"
#include "script/host_commands.h"
#include "src/system/object_access.h"
#include "src/system/script_print.h"

namespace {

// Implements the script operations on game objects and lists them in a table for registration. A
// native takes its arguments off the instance's stack last to first, checks them, and then touches
// a field or hands over to an engine call. A refused call pushes the failure value its row states,
// or nothing. Objects are pushed as their index, with -1 for none. Small predicates and
// pointer-to-member helpers carry the shared checks, and several script names may lead to one
// function.
constexpr Vec3 kZero = {0.0f, 0.0f, 0.0f};

// Maps a null pointer to -1, so the results of engine calls and list links can be pushed without a
// separate test.
int32_t index_of(const GameObject* o) { return o ? o->index : -1; }
// Gates health, lamp and actor template access, which belong to creatures and players.
bool is_actor(const GameObject* o) { return o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER; }
bool is_body(const GameObject* o) { return o->motion_kind == OBJ_MOTION_PHYSICS; }
bool is_mover(const GameObject* o) { return o->motion_kind == OBJ_MOTION_MOVER; }
// Needs a non-null object, so callers test that first. The motion kind is checked before the mover
// part is read, and then n must lie in 0 to count - 1.
bool waypoint_ok(const GameObject* o, int32_t n) {
  return is_mover(o) && o->mover.waypoints && n >= 0 && static_cast<uint32_t>(n) < o->mover.waypoint_count;
}
// The range of item kinds, tested before n is handed to the attr_ calls that take it as an index.
bool item(int32_t n) { return n >= 0 && n < ITEM_KIND_COUNT; }
// The zero test is made on the scaled value, so a script speed of 0 selects the fallback speed and
// does not leave a mover with no speed. A negative speed passes through scaled.
float mover_speed(float speed) {
  float scaled = speed * kNatMoverSpeedScale;
  return scaled == 0.0f ? kNatMoverFallbackSpeed : scaled;
}
// The classes for which class_flags may be read or changed. For other classes the getter pushes -1
// and the setters do nothing.
bool has_class_flags(const GameObject* o) {
  switch (o->klass) {
    case OBJ_CLASS_CREATURE: case OBJ_CLASS_PROJECTILE: case OBJ_CLASS_PICKUP:
    case OBJ_CLASS_EXPLOSION: case OBJ_CLASS_PLAYER: case OBJ_CLASS_CLOUD:
      return true;
    default:
      return false;
  }
}
// Checks the visual's type before casting its resource, since the same pointer serves other kinds
// of visual. The result may be null, and callers test it.
Model* visual_model(const GameObject* o) {
  return o->visual.type == G3D_INST_MODEL ? static_cast<Model*>(o->visual.resource) : nullptr;
}

// --- identity, class, flags and links

void nat_obj_get_class(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o ? o->klass : -1);
}

void nat_obj_get_sector(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o && o->sector ? o->sector->index : -1);
}

// Pushes whatever obj_root_parent finds at the top of the parent chain, as an index.
void nat_obj_get_root(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o ? index_of(obj_root_parent(o)) : -1);
}

// The flags are pushed as a signed int, so an object with all 32 bits set would read the same as
// the failure value -1.
void nat_obj_get_flags(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o ? static_cast<int32_t>(o->flags) : -1);
}

// The mask is the last argument and comes off first. Popping it before the handle is tested keeps
// the stack balanced when the handle is invalid; the other setters follow the same order.
void nat_obj_set_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  if (GameObject* o = vm_pop_object(in)) o->flags |= bits;
}

// Clears just the bits given: flags 7 with a mask of 2 become 5.
void nat_obj_clear_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  if (GameObject* o = vm_pop_object(in)) o->flags &= ~bits;
}

// Writes the klass field alone. The class-specific parts of the object are not set up for the new
// class, and its flags and sector stay as they were.
void nat_obj_set_class(ScriptInstance* in) {
  int32_t klass = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (o && klass >= 0 && klass < OBJ_CLASS_COUNT) o->klass = klass;
}

void nat_obj_get_group(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o ? o->group : -1);
}

// A group outside 0..3 is ignored and the old one kept.
void nat_obj_set_group(ScriptInstance* in) {
  int32_t group = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (o && group >= 0 && group <= 3) o->group = group;
}

// Starts a walk over a sector's objects; obj_next_in_sector continues it until -1.
void nat_sector_first_object(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_int(in, s ? index_of(s->first_object) : -1);
}

// The link is read at the moment of the call. A script that moves or destroys objects during a
// walk should fetch the next index before it touches the current object.
void nat_obj_next_in_sector(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o ? index_of(o->sector_next) : -1);
}

void nat_obj_prev_in_sector(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o ? index_of(o->sector_prev) : -1);
}

void nat_obj_was_drawn(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  // At frame 100, an object last drawn in frame 99 or 100 counts as drawn (99 + 1 >= 100), and one
  // last drawn in frame 98 does not.
  vm_push_int(in, o && o->last_drawn_frame + 1 >= eng_frame_counter ? 1 : 0);
}

// Pushes -1 both for an invalid handle and for an object that has no template.
void nat_obj_get_template(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o && o->template_ ? o->template_->index : -1);
}

// The index names a slot in the level's object array while the serial tells successive users of
// that slot apart, so a script can keep both to recognise an object later.
void nat_obj_get_serial(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o ? static_cast<int32_t>(o->serial) : -1);
}

void nat_obj_get_class_flags(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o && has_class_flags(o) ? static_cast<int32_t>(o->class_flags) : -1);
}

// Adds bits to those already set; for a class without class flags nothing is written.
void nat_obj_set_class_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  GameObject* o = vm_pop_object(in);
  if (o && has_class_flags(o)) o->class_flags |= bits;
}

void nat_obj_clear_class_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  GameObject* o = vm_pop_object(in);
  if (o && has_class_flags(o)) o->class_flags &= ~bits;
}

// --- placement and orientation

void push_vector_or_zero(ScriptInstance* in, const GameObject* o, Vec3 GameObject::*field) {
  // The field is given as a pointer to member, so one body serves any Vec3 field of the object. An
  // invalid handle gives the zero vector, which a script can't tell from a real zero.
  vm_push_vector(in, o ? o->*field : kZero);
}

void nat_obj_get_position(ScriptInstance* in) { push_vector_or_zero(in, vm_pop_object(in), &GameObject::position); }

// Moves the position only; contacts and sector keep their old values. obj_place_at is the native
// that updates those as well.
void nat_obj_set_position(ScriptInstance* in) {
  Vec3 p;
  vm_pop_vector(in, &p);
  GameObject* o = vm_pop_object(in);
  if (o) o->position = p;
  vm_push_int(in, o ? 1 : 0);
}

// In the orientation matrix the y row points forward, the z row up and the x row right. This
// native and the next two each push one row.
void nat_obj_get_forward(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_vector(in, o ? o->orientation.y_row : kZero);
}

void nat_obj_get_up(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_vector(in, o ? o->orientation.z_row : kZero);
}

void nat_obj_get_right(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_vector(in, o ? o->orientation.x_row : kZero);
}

// Puts the first object where the second one is, with the same orientation and sector. Both
// handles must be valid or nothing changes.
void nat_obj_place_at(ScriptInstance* in) {
  GameObject* other = vm_pop_object(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !other) return;
  // Ended first, so the old contact does not hold the object once it has moved.
  obj_detach(o);
  o->orientation = other->orientation;
  o->position = other->position;
  // The position is written before the sector changes, so the sector call sees the object at its
  // new place.
  obj_set_sector(o, other->sector, 1);
  // Bodies flagged to rest on the ground are dropped only now, when both the new position and the
  // new sector are known.
  if (is_body(o) && (o->phys.physics_flags & PHYS_DROP_TO_GROUND)) phys_drop_to_ground(o, 1);
  // Moving the current player's object also moves the view, so the camera is updated at once. The
  // subtraction of the two pointers turns the current camera into its slot number.
  if (o == player_current_object && cam_current) cam_update(static_cast<int32_t>(cam_current - cam_slots));
}

// Turns the object to look along a direction. When no vector was given the orientation stays as it
// is.
void nat_obj_face_direction(ScriptInstance* in) {
  Vec3 d;
  bool given = vm_pop_vector(in, &d);
  GameObject* o = vm_pop_object(in);
  if (!o || !given) return;
  // The direction may have any length; it is brought to length 1 before the matrix is built from
  // it.
  g3d_vec3_normalize(&d);
  g3d_matrix_from_direction(&o->orientation, &d);
  // The object's place is held in position, so the orientation matrix is kept without a
  // translation.
  o->orientation.translation = kZero;
}

void nat_obj_get_eye_offset(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_vector(in, o ? o->actor.actor_eye_offset : kZero);
}

void nat_obj_set_eye_offset(ScriptInstance* in) {
  Vec3 v;
  vm_pop_vector(in, &v);
  if (GameObject* o = vm_pop_object(in)) o->actor.actor_eye_offset = v;
}

// unit(B - A) x sqrt(L^2 b / a); the zero vector when that is not finite.
void nat_obj_launch_vector(ScriptInstance* in) {
  // The arguments are a, from, to, b in script order, hence b comes off first and a last.
  float b = vm_pop_real(in);
  GameObject* to = vm_pop_object(in);
  GameObject* from = vm_pop_object(in);
  float a = vm_pop_real(in);
  Vec3 result = kZero;
  if (from && to) {
    Vec3 d{to->position.x - from->position.x, to->position.y - from->position.y, to->position.z - from->position.z};
    float length = g3d_vec3_length(&d);
    // With d = (3, 4, 0), a = 2 and b = 8 the length is 5, the speed sqrt(25 * 8 / 2) = 10 and the
    // result (6, 8, 0).
    float speed = std::sqrt(length * length * b / a);
    // The division has already been made at this point: a zero a gives infinity or NaN, and a
    // negative quotient gives a NaN root. Either way the result stays the zero vector.
    if (a != 0.0f && std::isfinite(speed)) {
      g3d_vec3_normalize(&d);
      result = Vec3{d.x * speed, d.y * speed, d.z * speed};
    }
  }
  vm_push_vector(in, result);
}

// --- motion: physics bodies and movers

void nat_obj_set_at_waypoint(ScriptInstance* in) {
  // Sets a mover directly at one of its waypoints in the given sector, with no travel between.
  Sector* sector = vm_pop_sector(in);
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // The object is tested before waypoint_ok, which reads from it.
  if (!o || !sector || !waypoint_ok(o, n)) return;
  const Waypoint& w = o->mover.waypoints[n];
  // The old sector is left only if it differs from the new one. Otherwise the object stays linked,
  // and the entry at the end is skipped because its sector is still set.
  if (o->sector && o->sector != sector) obj_leave_sector(o);
  obj_detach(o);
  g3d_matrix_from_euler(&o->orientation, &w.angles);
  o->orientation.translation = kZero;
  o->position = w.position;
  // Entering comes last, after orientation and position have their final values.
  if (!o->sector) obj_enter_sector(o, sector, 1, 1);
}

// Takes the speed in script units; mover_speed scales it and replaces a zero. obj_goto_waypoint
// makes the same checks and differs in the mover operation it starts.
void nat_obj_follow_waypoints(ScriptInstance* in) {
  float speed = vm_pop_real(in);
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (o && waypoint_ok(o, n)) mover_follow_to(o, n, mover_speed(speed));
}

void nat_obj_goto_waypoint(ScriptInstance* in) {
  float speed = vm_pop_real(in);
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (o && waypoint_ok(o, n)) mover_goto_waypoint(o, n, mover_speed(speed));
}

// Time 0 counts as 1; a negative time turns toward the negated angles.
void nat_obj_move_to_waypoint(ScriptInstance* in) {
  // The third argument is a duration in seconds, not a speed as in the two natives before.
  float seconds = vm_pop_real(in);
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !waypoint_ok(o, n)) return;
  const Waypoint& w = o->mover.waypoints[n];
  // A copy, because the angles may be negated below and the waypoint's own must stay unchanged.
  Vec3 angles = w.angles;
  if (seconds == 0.0f) seconds = 1.0f;
  // A time of -2 with waypoint angles (0, 90, 0) becomes a 2 second move toward (0, -90, 0). The
  // position is the same for either sign.
  if (seconds < 0.0f) {
    seconds = -seconds;
    angles = Vec3{-angles.x, -angles.y, -angles.z};
  }
  mover_swing_about(o, &w.position, &angles, seconds);
}

// Objects that are not movers are left alone, since the turn is carried out by the mover code.
void nat_obj_turn_by(ScriptInstance* in) {
  Vec3 angles;
  vm_pop_vector(in, &angles);
  GameObject* o = vm_pop_object(in);
  if (o && is_mover(o)) mover_turn_by(o, &angles);
}

// A moving or turning mover makes the running instance wait until its mode
// bits clear; wake_time holds the object's index.
void nat_obj_wait_mover(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  // With no mode bits set there is nothing to wait for, and the script runs on. Waiting without
  // this test would suspend it for a mover that is already at rest.
  if (!o || script_object_mover_bits(o) == 0) return;
  in->state = kStateWaiting;
  in->wake_time = o->index;
  // Reported only for instances that have tracing switched on.
  if (in->flags & kScriptTrace) script_printf("script %s: waits for the mover of object %d", in->name, o->index);
}

// A result of 0 can mean waypoint 0 or an object that is no mover, so a script that needs the
// difference must know the object beforehand.
void nat_obj_get_waypoint(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o && is_mover(o) ? o->mover.current_waypoint : 0);
}

void nat_obj_get_target_waypoint(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o && is_mover(o) ? o->mover.target_waypoint : 0);
}

// The motion kind has one value, so at most one of the two stop calls runs; an object with another
// kind of motion is left alone.
void nat_obj_stop(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  if (!o) return;
  if (is_body(o)) phys_stop(o);
  if (is_mover(o)) mover_stop(o);
}

// Yields 0 or 1 for a body but 0 to 3 for a mover, so scripts should test for non-zero and not for
// 1. An object whose slot is free counts as not moving.
void nat_obj_is_moving(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  int32_t moving = 0;
  if (o && o->klass != OBJ_CLASS_FREE && is_body(o)) {
    const Vec3& v = o->phys.velocity;
    // An exact comparison: a body creeping at the smallest speed still counts as moving.
    moving = v.x != 0.0f || v.y != 0.0f || v.z != 0.0f ? 1 : 0;
  } else if (o && o->klass != OBJ_CLASS_FREE && is_mover(o)) {
    moving = static_cast<int32_t>(o->mover.mover_mode & 3);
  }
  vm_push_int(in, moving);
}

// For a body this is the stored velocity. A mover keeps direction and speed of its current leg
// apart, so they are multiplied: direction (0, 1, 0) at speed 12 gives (0, 12, 0). Other motion
// gives zero.
void nat_obj_get_velocity(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  Vec3 v = kZero;
  if (o && is_body(o)) v = o->phys.velocity;
  if (o && is_mover(o)) {
    const Vec3& d = o->mover.leg_direction;
    float s = o->mover.leg_speed;
    v = Vec3{d.x * s, d.y * s, d.z * s};
  }
  vm_push_vector(in, v);
}

// Replaces the whole velocity, where obj_add_velocity adds to it. Movers are refused, although
// obj_get_velocity reports one for them.
void nat_obj_set_velocity(ScriptInstance* in) {
  Vec3 v;
  vm_pop_vector(in, &v);
  GameObject* o = vm_pop_object(in);
  if (o && is_body(o)) o->phys.velocity = v;
}

// Goes through phys_apply_impulse and does not write the velocity itself, so the effect of the
// vector is up to the physics code.
void nat_obj_push(ScriptInstance* in) {
  Vec3 v;
  vm_pop_vector(in, &v);
  GameObject* o = vm_pop_object(in);
  if (o && is_body(o)) phys_apply_impulse(o, &v);
}

void nat_obj_add_velocity(ScriptInstance* in) {
  Vec3 v;
  vm_pop_vector(in, &v);
  GameObject* o = vm_pop_object(in);
  if (o && is_body(o)) g3d_vec3_add(&o->phys.velocity, &v);
}

// Pushes the object's own index when the mover code reports success with 1. Any other answer, or
// an object that is no mover, gives -1; obj_resume_mover answers the same way.
void nat_obj_pause_mover(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o && is_mover(o) && mover_pause(o) == 1 ? o->index : -1);
}

void nat_obj_resume_mover(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o && is_mover(o) && mover_resume(o) == 1 ? o->index : -1);
}

// Exchanges the thrust: the script gets the former value and can restore it later. A refused call
// pushes nothing, so the stack then has one result fewer than after a successful one.
void nat_obj_set_thrust(ScriptInstance* in) {
  Vec3 v;
  bool given = vm_pop_vector(in, &v);
  GameObject* o = vm_pop_object(in);
  if (!o || !is_body(o) || !given) return;
  // The old thrust must be pushed before the next line overwrites it.
  vm_push_vector(in, o->phys.thrust);
  o->phys.thrust = v;
}

// Pushes nothing for an object that is not a physics body, unlike obj_get_spin, which gives the
// zero vector.
void nat_obj_get_thrust(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  if (o && is_body(o)) vm_push_vector(in, o->phys.thrust);
}

// Reads -1 for other than physics bodies; the two natives below ignore those objects.
void nat_obj_get_physics_flags(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o && is_body(o) ? static_cast<int32_t>(o->phys.physics_flags) : -1);
}

void nat_obj_set_physics_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  GameObject* o = vm_pop_object(in);
  if (o && is_body(o)) o->phys.physics_flags |= bits;
}

void nat_obj_clear_physics_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  GameObject* o = vm_pop_object(in);
  if (o && is_body(o)) o->phys.physics_flags &= ~bits;
}

// Replaces the angular velocity and leaves the linear velocity as it is.
void nat_obj_set_spin(ScriptInstance* in) {
  Vec3 v;
  vm_pop_vector(in, &v);
  GameObject* o = vm_pop_object(in);
  if (o && is_body(o)) o->phys.angular_velocity = v;
}

void nat_obj_get_spin(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_vector(in, o && is_body(o) ? o->phys.angular_velocity : kZero);
}

// There are three outcomes: the mass of a body, 0.0 for an object with other motion, and no result
// at all for an invalid handle.
void nat_obj_get_mass(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  if (o) vm_push_real(in, is_body(o) ? o->phys.mass : 0.0f);
}

void nat_obj_set_mass(ScriptInstance* in) {
  float mass = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  if (o && is_body(o)) o->phys.mass = mass;
}

// --- contacts and carriers

void nat_obj_detach(ScriptInstance* in) {
  if (GameObject* o = vm_pop_object(in)) obj_detach(o);
}

// The contact kind is a set of bits, as the natives below that set and clear some of them show. 0
// means no contact.
void nat_obj_get_contact(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o ? static_cast<int32_t>(o->contact_kind) : -1);
}

void nat_obj_stand_on_face(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  GameObject* o = vm_pop_object(in);
  if (o && f) obj_stand_on_face(o, f, 1);
}

// An object is kept from riding itself, which would make it its own carrier.
void nat_obj_ride(ScriptInstance* in) {
  GameObject* carrier = vm_pop_object(in);
  GameObject* o = vm_pop_object(in);
  if (o && carrier && o != carrier) obj_ride(o, carrier);
}

// The carrier link is made by obj_ride, under the same conditions as in that native.
void nat_obj_ride_with(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  GameObject* carrier = vm_pop_object(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !carrier || o == carrier) return;
  obj_ride(o, carrier);
  // The bits are added after obj_ride has run, so they join the contact it has made.
  o->contact_kind |= bits;
}

// Alters the contact bits directly, without making or ending a contact through the engine.
// obj_ride, obj_stand_on_face and obj_detach go through engine calls for that.
void nat_obj_set_contact_bits(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  if (GameObject* o = vm_pop_object(in)) o->contact_kind |= bits;
}

void nat_obj_clear_contact_bits(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  if (GameObject* o = vm_pop_object(in)) o->contact_kind &= ~bits;
}

// --- health, light and damage

// Pushes obj_damage's answer: the part of the amount not dealt.
void nat_obj_damage(ScriptInstance* in) {
  // Arguments are target, amount, kind and source. The source may be empty, but the target may
  // not.
  GameObject* source = vm_pop_object(in);
  int32_t kind = vm_pop_int(in);
  float amount = vm_pop_real(in);
  GameObject* target = vm_pop_object(in);
  // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
  if (!target || !(amount > 0.0f)) {
    vm_push_int(in, -1);
    return;
  }
  // Without a source the target counts as the source of its own damage, so obj_damage gets a
  // non-null one in either case.
  vm_push_real(in, obj_damage(target, source ? source : target, amount, kind));
}

void nat_obj_heal(ScriptInstance* in) {
  float amount = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  // Negative amounts and NaN are refused as well, so this native can't be used to take health away
  // by a negative number.
  if (!o || !is_actor(o) || !(amount > 0.0f)) return;
  // Health 90 with 25 added and a maximum of 100 ends at 100. A health above the maximum, which
  // obj_set_health can give, comes down to the maximum here.
  o->actor.health = std::fmin(o->actor.health + amount, o->actor.max_health);
}

void nat_obj_get_health(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_real(in, o && is_actor(o) ? o->actor.health : -1.0f);
}

// Writes the value as given. It makes no damage call, so what obj_damage does besides lowering
// health does not happen through this native.
void nat_obj_set_health(ScriptInstance* in) {
  float value = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  if (o && is_actor(o)) o->actor.health = value;
}

void nat_obj_get_light_radius(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_real(in, o ? o->light_radius : -1.0f);
}

// Two modes chosen by the last argument: a non-zero rate starts a ramp toward the radius and
// returns, and 0 writes the radius immediately. A negative or NaN radius is refused in both.
void nat_obj_set_light_radius(ScriptInstance* in) {
  float rate = vm_pop_real(in);
  float radius = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !(radius >= 0.0f)) return;
  if (rate != 0.0f) {
    animator_object_ramp(o, radius, rate, 0);
    return;
  }
  o->light_radius = radius;
  // A non-zero radius also switches the light flag on. Radius 0 leaves the flag as it is;
  // obj_clear_flags can take it off.
  if (radius != 0.0f) o->flags |= OBJ_LIGHT;
}

// Arguments are start, target and rate. Start may equal target but not exceed it, and the rate
// must be above 0; otherwise -1 is pushed and the present radius stays.
void nat_obj_ramp_light(ScriptInstance* in) {
  float rate = vm_pop_real(in);
  float target = vm_pop_real(in);
  float start = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !(target >= start) || !(rate > 0.0f)) {
    vm_push_int(in, -1);
    return;
  }
  // The ramp call is told only the target, so the starting radius has to be in the object
  // beforehand.
  o->light_radius = start;
  Animator* a = animator_object_ramp(o, target, rate * kNatLightRampScale, ANIM_MODE_LOOP);
  // The handle identifies the running animator; -1 here means that none could be made, though the
  // radius is already at start by then.
  vm_push_int(in, a ? static_cast<int32_t>(a->handle) : -1);
}

// Pushes the value just stored, so a successful call returns its own argument and a refused one
// returns -1.0.
void nat_obj_set_lamp(ScriptInstance* in) {
  float value = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !is_actor(o)) {
    vm_push_real(in, -1.0f);
    return;
  }
  o->actor.lamp_intensity = value;
  vm_push_real(in, value);
}

void nat_obj_get_lamp(ScriptInstance* in) {
  // The argument is discarded, but it must be popped to bring the object handle to the top of the
  // stack.
  vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  vm_push_real(in, o && is_actor(o) ? o->actor.lamp_intensity : -1.0f);
}

// --- spawning and removal

void nat_obj_spawn_at_mount(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  GameObject* templ = vm_pop_template(in);
  // The spawner must be in use and inside a sector. If any condition fails no spawn is tried, and
  // index_of turns the null into -1, as it does when the spawn itself fails.
  GameObject* spawned = templ && o && o->klass != OBJ_CLASS_FREE && o->sector ? obj_spawn_at_mount(templ, o) : nullptr;
  vm_push_int(in, index_of(spawned));
}

// The template visual's offset (a model's extra reals, a sprite's offset)
// turned by the rotation is added to the position.
void nat_obj_spawn(ScriptInstance* in) {
  // Arguments are template, sector, position and angles. The checks wait until all four are
  // popped, so a refused call still clears them from the stack.
  Vec3 angles, position;
  vm_pop_vector(in, &angles);
  vm_pop_vector(in, &position);
  Sector* sector = vm_pop_sector(in);
  GameObject* templ = vm_pop_template(in);
  if (!templ || !sector) {
    vm_push_int(in, -1);
    return;
  }
  Matrix34 r;
  g3d_matrix_from_euler(&r, &angles);
  Vec3 offset = kZero;
  // The offset comes from the visual of the template, since the new object does not exist yet. A
  // template with neither a model nor a sprite keeps the zero offset.
  if (const Model* m = visual_model(templ)) offset = Vec3{m->extra[0], m->extra[1], m->extra[2]};
  if (templ->visual.type == G3D_INST_SPRITE && templ->visual.resource)
    offset = static_cast<const SpriteDef*>(templ->visual.resource)->offset;
  Vec3 turned;
  // The offset is given in the object's own frame, so it is turned with the object before it is
  // added. Unrotated, an offset of (0, 0, 1) moves a position of (5, 5, 5) to (5, 5, 6).
  g3d_matrix_rotate_vec(&turned, &offset, &r);
  g3d_vec3_add(&position, &turned);
  vm_push_int(in, index_of(obj_spawn(templ, &position, &r, sector, nullptr)));
}

void nat_obj_destroy(ScriptInstance* in) {
  if (GameObject* o = vm_pop_object(in)) obj_destroy(o);
}

// Key and value pairs, applied as on an object line of the world file.
void nat_obj_apply_properties(ScriptInstance* in) {
  // Accepts the same keys as the world loader by handing each pair to obj_parse_property.
  const char* text = vm_pop_string(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !text) return;
  // The popped string is const, so the tokenizer gets a local, writable copy.
  char copy[kNatPropertyTextMax + 1];
  std::strncpy(copy, text, kNatPropertyTextMax);
  // strncpy writes no terminator when the text fills the limit, so one is set by hand. Text beyond
  // kNatPropertyTextMax characters is cut off, which may split the last pair.
  copy[kNatPropertyTextMax] = '\0';
  TokScope scope;
  tok_split(copy);
  const TokenPair* pairs = tok_pairs();
  for (int i = 0; i < tok_count(); ++i) {
    // A word that lacks a key or a value is passed over and the rest still apply. The pairs are
    // applied in order, so a later one acts on what earlier ones have set.
    if (pairs[i].key && pairs[i].value) obj_parse_property(pairs[i].key, pairs[i].value, o);
  }
}

// --- scripts, timers and queries

int32_t seconds_to_ms(float seconds) { return rnd_trunc(static_cast<double>(seconds) * kNatMsPerSecond); }

void nat_obj_set_periodic_timer(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  if (!o) return;
  if (seconds > 0.0f) {
    o->flags |= OBJ_TIMER_PERIODIC;
    o->timer_period = seconds_to_ms(seconds);
    o->timer_next = static_cast<int32_t>(clock_game_ms) + o->timer_period;
  } else {
    // Zero, a negative number and NaN all end here and switch the timer off.
    o->flags &= ~OBJ_TIMER_PERIODIC;
    o->timer_period = o->timer_next = 0;
  }
}

// Stores an absolute expiry time and no period. It has its own flag and field, so an object can
// run this timer and the periodic one side by side.
void nat_obj_set_oneshot_timer(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  if (!o) return;
  if (seconds > 0.0f) {
    o->flags |= OBJ_TIMER_ONESHOT;
    o->oneshot_time = static_cast<int32_t>(clock_game_ms) + seconds_to_ms(seconds);
  } else {
    o->flags &= ~OBJ_TIMER_ONESHOT;
    o->oneshot_time = 0;
  }
}

void nat_obj_attach_self(ScriptInstance* in) {
  if (GameObject* o = vm_pop_object(in)) {
    // The running instance becomes the object's second script. An earlier second script is
    // replaced, while the first one, set by obj_set_script, stays.
    o->script2 = in;
    // Marks the object as having a script; obj_detach_script2 removes the mark again under its own
    // conditions.
    o->flags |= OBJ_SCRIPTED;
  }
}

void nat_obj_detach_script2(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  if (!o) return;
  o->script2 = nullptr;
  // The mark must stay while the first script or a hook still needs it, so it goes only when none
  // of these is left.
  if (!o->script && !script_object_hooked(o)) o->flags &= ~OBJ_SCRIPTED;
}

void nat_obj_set_lifetime(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  // Stored in whole milliseconds, with any fraction cut off: 1.5 seconds become 1500. Negative
  // values and NaN leave the old lifetime.
  if (o && seconds >= 0.0f) o->lifetime = static_cast<uint32_t>(rnd_trunc(static_cast<double>(seconds) * kNatMsPerSecond));
}

void nat_obj_get_lifetime(ScriptInstance* in) {
  // Converts the stored milliseconds back to seconds. An invalid handle pushes nothing.
  if (GameObject* o = vm_pop_object(in)) vm_push_real(in, static_cast<float>(o->lifetime / kNatMsPerSecond));
}

void nat_obj_query(ScriptInstance* in) {
  float r2 = vm_pop_real(in);
  float r1 = vm_pop_real(in);
  GameObject* other = vm_pop_object(in);
  GameObject* o = vm_pop_object(in);
  // The question goes to the first object's first script; without one there is nobody to answer
  // and -1.0 is pushed.
  if (!o || !other || !o->script) {
    vm_push_real(in, -1.0f);
    return;
  }
  // The answer returned by the script's event is the result, so it may itself be -1.0. The two
  // reals are passed on in the order the caller gave them, and the other two are 0.
  vm_push_real(in, script_send_real(o->script, kEventObjectQuery, kScriptPartyObject, o->index, kScriptPartyObject,
                                    other->index, 0, r1, r2, 0.0f, 0.0f));
}

void nat_obj_get_script(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o && o->script ? o->script->handle : -1);
}

// An invalid instance leaves the present script in place, so this native can't be used to remove
// it. The object's flags are not touched, unlike in obj_attach_self.
void nat_obj_set_script(ScriptInstance* in) {
  ScriptInstance* script = vm_pop_instance(in);
  GameObject* o = vm_pop_object(in);
  if (o && script) o->script = script;
}

void nat_obj_get_script2(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o && o->script2 ? o->script2->handle : -1);
}

// Like obj_set_script but for the second script; removing that one is the task of
// obj_detach_script2.
void nat_obj_set_script2(ScriptInstance* in) {
  ScriptInstance* script = vm_pop_instance(in);
  GameObject* o = vm_pop_object(in);
  if (o && script) o->script2 = script;
}

void nat_obj_line_clear(ScriptInstance* in) {
  GameObject* other = vm_pop_object(in);
  GameObject* o = vm_pop_object(in);
  // Three results: 1 for a clear line, 0 for a blocked one and -1 when a handle is invalid. A
  // script that tests only for non-zero would take -1 for clear.
  vm_push_int(in, o && other ? (coll_line_clear(o, other, 0) ? 1 : 0) : -1);
}

// --- visual and animation

void nat_obj_get_model_extra(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  // An object whose visual is not a model gives the zero vector, as an invalid handle does.
  const Model* m = o ? visual_model(o) : nullptr;
  vm_push_vector(in, m ? Vec3{m->extra[0], m->extra[1], m->extra[2]} : kZero);
}

void nat_obj_play_action(ScriptInstance* in) {
  int32_t slot = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // Playing a slot needs the animation set, its state and a player on the visual. All are tested
  // here, with the slot limited to 0 to ASET_SLOTS - 1.
  bool ok = o && slot >= 0 && slot < ASET_SLOTS && o->animset && o->animstate && o->visual.player;
  vm_push_int(in, ok ? aset_play_slot(o, slot, nullptr) : -1);
}

// A mover's running move stops and its anchor takes its position.
void nat_obj_play_clip(ScriptInstance* in) {
  uint32_t flags = nat_pop_bits(in);
  int32_t priority = vm_pop_int(in);
  KeyframeAnimation* clip = vm_pop_anim_clip(in);
  GameObject* o = vm_pop_object(in);
  // The clip is given two priorities, the second 2 above the first: a priority of 5 passes 5 and
  // 7. With a missing clip, object or player, nothing is started.
  int32_t layer = o && clip && o->visual.player ? aset_start_clip(o->visual.player, clip, priority, priority + 2, flags, nullptr) : -1;
  if (layer < 0) {
    vm_push_int(in, -1);
    return;
  }
  vm_push_int(in, layer);
  // Reached only when the clip has started, so a refused call leaves the mover running.
  if (is_mover(o)) {
    mover_stop(o);
    o->mover.anchor = o->position;
  }
}

void nat_obj_stop_channel(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  int32_t layer = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // The layer is the number that obj_play_clip or obj_play_action pushed. Since those push -1 on
  // failure, passing such a result on does nothing.
  if (o && o->visual.player && layer >= 0 && layer <= 3 && seconds >= 0.0f) aset_stop_channel(o->visual.player, layer, seconds);
}

void nat_obj_set_model(ScriptInstance* in) {
  Model* model = vm_pop_model(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !model) {
    vm_push_int(in, -1);
    return;
  }
  const Model* old = visual_model(o);
  // Noted before obj_set_model runs, because that call replaces the model the index is read from.
  int32_t old_index = old ? old->registry_index : -1;
  // -1 stands for a failed change and also for a change from a visual that had no model.
  // obj_get_model afterwards tells the two apart.
  vm_push_int(in, obj_set_model(o, model) ? old_index : -1);
}

void nat_obj_get_model(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  const Model* m = o ? visual_model(o) : nullptr;
  vm_push_int(in, m ? m->registry_index : -1);
}

// Needs the animation state to exist; without it, or with a mode outside 0..2, the call is
// ignored.
void nat_obj_set_anim_mode(ScriptInstance* in) {
  int32_t mode = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (o && o->animstate && mode >= 0 && mode <= 2) aset_set_mode(o, mode);
}

// The value pushed is the slot_base of the animation state, and both the set and the state must
// exist for it to be read.
void nat_obj_get_anim_mode(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o && o->animset && o->animstate ? o->animstate->slot_base : -1);
}

// Shared by the setters of the visual's drawing settings, each of which names its field. The value
// is stored without a range check.
void set_visual_int(ScriptInstance* in, int32_t SceneInstance::*field) {
  int32_t value = vm_pop_int(in);
  if (GameObject* o = vm_pop_object(in)) o->visual.*field = value;
}

// The getter's counterpart pushes nothing for an invalid handle, since no integer is set aside to
// mean failure.
void get_visual_int(ScriptInstance* in, int32_t SceneInstance::*field) {
  if (GameObject* o = vm_pop_object(in)) vm_push_int(in, o->visual.*field);
}

// The want_ and max_ fields are separate settings of the visual; writing one does not adjust the
// other.
void nat_obj_set_want_draw_mode(ScriptInstance* in) { set_visual_int(in, &SceneInstance::want_draw_mode); }
void nat_obj_get_want_draw_mode(ScriptInstance* in) { get_visual_int(in, &SceneInstance::want_draw_mode); }
void nat_obj_set_want_shading(ScriptInstance* in) { set_visual_int(in, &SceneInstance::want_shading); }
void nat_obj_get_want_shading(ScriptInstance* in) { get_visual_int(in, &SceneInstance::want_shading); }
void nat_obj_set_want_texture_mode(ScriptInstance* in) { set_visual_int(in, &SceneInstance::want_texture_mode); }
void nat_obj_get_want_texture_mode(ScriptInstance* in) { get_visual_int(in, &SceneInstance::want_texture_mode); }
void nat_obj_set_max_draw_mode(ScriptInstance* in) { set_visual_int(in, &SceneInstance::max_draw_mode); }
void nat_obj_get_max_draw_mode(ScriptInstance* in) { get_visual_int(in, &SceneInstance::max_draw_mode); }
void nat_obj_set_max_shading(ScriptInstance* in) { set_visual_int(in, &SceneInstance::max_shading); }
void nat_obj_get_max_shading(ScriptInstance* in) { get_visual_int(in, &SceneInstance::max_shading); }
void nat_obj_set_max_texture_mode(ScriptInstance* in) { set_visual_int(in, &SceneInstance::max_texture_mode); }
void nat_obj_get_max_texture_mode(ScriptInstance* in) { get_visual_int(in, &SceneInstance::max_texture_mode); }

// The node that the animation set's mark n names is hidden when the visual has it.
void nat_obj_hide_node(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // Checked before the mark table is indexed with n.
  if (!o || !o->animset || n < 0 || n >= ASET_NODE_MARKS) return;
  int32_t node = o->animset->node_marks[n];
  const Model* m = visual_model(o);
  // The mark may be negative or belong to a different model than the one now shown. The node is
  // therefore checked against the current model's count before the hidden array, which has to
  // exist, is written.
  if (node >= 0 && m && static_cast<uint32_t>(node) < m->node_count && o->visual.hidden) o->visual.hidden[node] = 1;
}

// --- items of player objects (kinds 0..49)

void nat_attr_get(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // A count of 0.0 is also what a non-player, a player without a slot or an unknown kind gives.
  vm_push_real(in, nat_player_with_slot(o) && item(n) ? attr_get(o, n) : 0.0f);
}

}  // namespace

// Defined outside the unnamed namespace, like nat_attr_add, so it can be called by name from
// elsewhere as well as through its table row.
void nat_attr_set(ScriptInstance* in) {
  float value = vm_pop_real(in);
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (nat_player_with_slot(o) && item(n)) attr_set(o, n, value);
}

// The result is attr_add's answer, or 0.0 when the object or the kind is refused.
void nat_attr_add(ScriptInstance* in) {
  float delta = vm_pop_real(in);
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  vm_push_real(in, nat_player_with_slot(o) && item(n) ? attr_add(o, n, delta) : 0.0f);
}

namespace {

void nat_attr_get_script(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // The kind is looked up only for a player with a slot, and the null test below covers a failed
  // lookup.
  const ItemKind* kind = nat_player_with_slot(o) ? attr_kind(n) : nullptr;
  // The script pointer counts only when the kind is marked as defined.
  bool defined = kind && (kind->kind_flags & ITEM_DEFINED) && kind->kind_script;
  vm_push_int(in, defined ? kind->kind_script->handle : -1);
}

// Refused calls give -1.0 here and in attr_max, where attr_get gives 0.0.
void nat_attr_min(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  vm_push_real(in, nat_player_with_slot(o) && item(n) ? attr_min(o, n) : -1.0f);
}

void nat_attr_max(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  vm_push_real(in, nat_player_with_slot(o) && item(n) ? attr_max(o, n) : -1.0f);
}

// Checks the kind's range and leaves the rest of the decision to attr_set_weapon.
void nat_attr_set_weapon(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (o && item(n)) attr_set_weapon(o, n);
}

void nat_attr_get_weapon(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o ? attr_get_weapon(o) : -1);
}

// --- beams of the current world

int32_t beam_id(const Beam* beam) { return beam ? beam->beam_id : -1; }

void nat_beam_create(ScriptInstance* in) {
  float width = vm_pop_real(in);
  uint32_t colour = nat_pop_bits(in);
  GameObject* o = vm_pop_object(in);
  // The null argument stands for the missing target object; beam_create_between fills that place.
  vm_push_int(in, o ? beam_id(beam_create(world_current, o, nullptr, colour, width)) : -1);
}

void nat_beam_create_between(ScriptInstance* in) {
  float width = vm_pop_real(in);
  uint32_t colour = nat_pop_bits(in);
  GameObject* target = vm_pop_object(in);
  GameObject* source = vm_pop_object(in);
  // Both ends are required. An invalid target handle gives -1 and does not fall back to a beam
  // without a target.
  vm_push_int(in, source && target ? beam_id(beam_create(world_current, source, target, colour, width)) : -1);
}

void nat_beam_find(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o ? beam_id(beam_find_by_source(world_current, o)) : -1);
}

// The id is looked up anew on each call, so an id whose beam has ended finds nothing and the call
// does nothing. The world is tested first because the lookup needs one.
void nat_beam_clear(ScriptInstance* in) {
  int32_t id = vm_pop_int(in);
  if (Beam* beam = world_current ? beam_find_by_id(world_current, id) : nullptr) beam_clear(world_current, beam);
}

void nat_beam_get_colour(ScriptInstance* in) {
  int32_t id = vm_pop_int(in);
  const Beam* beam = world_current ? beam_find_by_id(world_current, id) : nullptr;
  // The colour is pushed as a signed int with its bits unchanged, so a colour with all 32 bits set
  // reads like the failure value.
  vm_push_int(in, beam ? static_cast<int32_t>(beam->beam_frame.color) : -1);
}

// --- other object values

void nat_pickup_take(ScriptInstance* in) {
  // The pick-up is the first argument and the taker the second, so the taker comes off first.
  // Taking goes through pickup_touch, the engine's own operation, so its rules decide what
  // happens.
  GameObject* taker = vm_pop_object(in);
  GameObject* pickup = vm_pop_object(in);
  if (pickup && taker && pickup->klass == OBJ_CLASS_PICKUP) pickup_touch(pickup, taker);
}

void nat_pickup_set_respawn(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  if (GameObject* o = vm_pop_object(in)) o->pickup.respawn_time = seconds;
}

// Pushes nothing unless the object is a pick-up.
void nat_pickup_get_respawn(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  if (o && o->klass == OBJ_CLASS_PICKUP) vm_push_real(in, o->pickup.respawn_time);
}

// n selects the template: 1 for the first, 2 for the second. Other numbers change nothing.
void nat_obj_set_actor_template(ScriptInstance* in) {
  GameObject* templ = vm_pop_template(in);
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !templ || !is_actor(o)) return;
  if (n == 1) o->actor.actor_template_a = templ;
  if (n == 2) o->actor.actor_template_b = templ;
}

// No result is pushed for an object that is neither creature nor player, while a wrong n or an
// unset template gives -1.
void nat_obj_get_actor_template(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !is_actor(o)) return;
  const GameObject* t = n == 1 ? o->actor.actor_template_a : n == 2 ? o->actor.actor_template_b : nullptr;
  vm_push_int(in, t ? t->index : -1);
}

// Accepts null, unlike the other class tests above, so the two helpers below need no test of their
// own.
bool is_cloud(const GameObject* o) { return o && o->klass == OBJ_CLASS_CLOUD; }

// One body for the three cloud getters; the member pointer is used only after the class test has
// passed.
void get_cloud(ScriptInstance* in, float ObjCloud::*field) {
  GameObject* o = vm_pop_object(in);
  vm_push_real(in, is_cloud(o) ? o->cloud.*field : -1.0f);
}

void set_cloud(ScriptInstance* in, float ObjCloud::*field) {
  float value = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  if (is_cloud(o)) o->cloud.*field = value;
}

void nat_cloud_get_a(ScriptInstance* in) { get_cloud(in, &ObjCloud::point_size); }
void nat_cloud_set_a(ScriptInstance* in) { set_cloud(in, &ObjCloud::point_size); }
void nat_cloud_get_b(ScriptInstance* in) { get_cloud(in, &ObjCloud::growth_rate); }
void nat_cloud_set_b(ScriptInstance* in) { set_cloud(in, &ObjCloud::growth_rate); }
void nat_cloud_get_c(ScriptInstance* in) { get_cloud(in, &ObjCloud::min_distance); }
void nat_cloud_set_c(ScriptInstance* in) { set_cloud(in, &ObjCloud::min_distance); }

// Serves fields that belong to objects of any class, so the handle is the only thing tested. A
// field that holds -1.0 reads like a failure.
void get_real(ScriptInstance* in, float GameObject::*field) {
  GameObject* o = vm_pop_object(in);
  vm_push_real(in, o ? o->*field : -1.0f);
}

// Stores the value without a range check.
void set_real(ScriptInstance* in, float GameObject::*field) {
  float value = vm_pop_real(in);
  if (GameObject* o = vm_pop_object(in)) o->*field = value;
}

void nat_obj_get_user_real(ScriptInstance* in) { get_real(in, &GameObject::user_real); }
void nat_obj_set_user_real(ScriptInstance* in) { set_real(in, &GameObject::user_real); }
void nat_obj_get_height(ScriptInstance* in) { get_real(in, &GameObject::height); }
void nat_obj_set_height(ScriptInstance* in) { set_real(in, &GameObject::height); }
void nat_obj_get_radius(ScriptInstance* in) { get_real(in, &GameObject::radius); }
void nat_obj_set_radius(ScriptInstance* in) { set_real(in, &GameObject::radius); }

// The three natives without effect still pop their argument, as leaving it would shift the stack
// for the rest of the script.
void nat_obj_noop(ScriptInstance* in) { vm_pop_object(in); }
void nat_obj_noop_b(ScriptInstance* in) { vm_pop_object(in); }
void nat_obj_noop_c(ScriptInstance* in) { vm_pop_object(in); }

// Expands to three rows for a name prefix and ends in a comma, so uses follow one another without
// separators. The prefix changes the script name only: creature_set_class_flags also accepts a
// projectile, because the shared functions test for the whole group of classes.
#define CLASS_FLAG_ROWS(prefix)                                                                                \
  {prefix "get_class_flags", nat_obj_get_class_flags, "object", "int", "-1",                                   \
   "classes 2, 3, 5, 6, 10 and 11 only", false},                                                                \
      {prefix "set_class_flags", nat_obj_set_class_flags, "object,int", "-", "", "", false},                   \
      {prefix "clear_class_flags", nat_obj_clear_class_flags, "object,int", "-", "", "", false},

// Row order is part of the interface: a row inserted or moved shifts the registration place of
// those after it, in this family and in the ones that follow. Rows with the same function are
// alternative names and need the same argument and result columns.
constexpr NativeRow kRows[] = {
    {"obj_wait_mover", nat_obj_wait_mover, "object", "-", "", "waits while the mover moves or turns", false},
    {"obj_stop", nat_obj_stop, "object", "-", "", "", false},
    {"obj_destroy", nat_obj_destroy, "object", "-", "", "", false},
    {"obj_get_health", nat_obj_get_health, "object", "real", "-1.0", "creatures and players only", false},
    {"obj_health", nat_obj_get_health, "object", "real", "-1.0", "", false},
    {"obj_heal", nat_obj_heal, "object,real", "-", "", "capped at the maximum health", false},
    {"obj_get_light_radius", nat_obj_get_light_radius, "object", "real", "-1.0", "", false},
    {"obj_set_light_radius", nat_obj_set_light_radius, "object,real,real", "-", "",
     "the rate is the ramp's duration in seconds; 0 sets at once", false},
    {"obj_light_to", nat_obj_set_light_radius, "object,real,real", "-", "", "", false},
    {"obj_ramp_light", nat_obj_ramp_light, "object,real,real,real", "int", "-1", "a looping ramp from start to target", false},
    {"obj_turn_by", nat_obj_turn_by, "object,vector", "-", "", "movers only", false},
    {"obj_spawn_at_mount", nat_obj_spawn_at_mount, "template,object", "int", "-1", "", false},
    {"obj_spawn_mounted", nat_obj_spawn_at_mount, "template,object", "int", "-1", "", false},
    {"obj_spawn", nat_obj_spawn, "template,sector,vector,vector", "int", "-1", "", false},
    {"obj_spawn_b", nat_obj_spawn, "template,sector,vector,vector", "int", "-1", "", false},
    {"obj_move_to_waypoint", nat_obj_move_to_waypoint, "object,int,real", "-", "",
     "movers, waypoints 0 .. count - 1; a negative time turns the other way", false},
    {"obj_attach_self", nat_obj_attach_self, "object", "-", "", "", false},
    {"obj_detach_script2", nat_obj_detach_script2, "object", "-", "", "", false},
    {"obj_set_velocity", nat_obj_set_velocity, "object,vector", "-", "", "physics bodies only", false},
    {"obj_add_velocity", nat_obj_add_velocity, "object,vector", "-", "", "physics bodies only", false},
    {"obj_push", nat_obj_push, "object,vector", "-", "", "physics bodies only", false},
    {"obj_detach", nat_obj_detach, "object", "-", "", "", false},
    {"obj_get_contact", nat_obj_get_contact, "object", "int", "-1", "", false},
    {"obj_contact", nat_obj_get_contact, "object", "int", "-1", "", false},
    {"obj_stand_on_face", nat_obj_stand_on_face, "object,face", "-", "", "", false},
    {"obj_ride", nat_obj_ride, "object,object", "-", "", "", false},
    {"obj_set_anim_mode", nat_obj_set_anim_mode, "object,int", "-", "", "modes 0..2", false},
    {"obj_set_flags", nat_obj_set_flags, "object,int", "-", "", "", false},
    {"obj_clear_flags", nat_obj_clear_flags, "object,int", "-", "", "", false},
    {"obj_place_at", nat_obj_place_at, "object,object", "-", "", "", false},
    {"obj_set_class", nat_obj_set_class, "object,int", "-", "", "classes 0..11", false},
    {"obj_set_group", nat_obj_set_group, "object,int", "-", "", "groups 0..3", false},
    {"obj_set_lamp", nat_obj_set_lamp, "object,real", "real", "-1.0", "creatures and players only", false},
    {"obj_get_want_draw_mode", nat_obj_get_want_draw_mode, "object", "int", "nothing", "", false},
    {"obj_set_want_draw_mode", nat_obj_set_want_draw_mode, "object,int", "-", "", "", false},
    {"obj_get_want_shading", nat_obj_get_want_shading, "object", "int", "nothing", "", false},
    {"obj_set_want_shading", nat_obj_set_want_shading, "object,int", "-", "", "", false},
    {"obj_get_want_texture_mode", nat_obj_get_want_texture_mode, "object", "int", "nothing", "", false},
    {"obj_set_want_texture_mode", nat_obj_set_want_texture_mode, "object,int", "-", "", "", false},
    {"obj_get_max_draw_mode", nat_obj_get_max_draw_mode, "object", "int", "nothing", "", false},
    {"obj_set_max_draw_mode", nat_obj_set_max_draw_mode, "object,int", "-", "", "", false},
    {"obj_get_max_shading", nat_obj_get_max_shading, "object", "int", "nothing", "", false},
    {"obj_set_max_shading", nat_obj_set_max_shading, "object,int", "-", "", "", false},
    {"obj_get_max_texture_mode", nat_obj_get_max_texture_mode, "object", "int", "nothing", "", false},
    {"obj_set_max_texture_mode", nat_obj_set_max_texture_mode, "object,int", "-", "", "", false},
    {"pickup_set_respawn", nat_pickup_set_respawn, "object,real", "-", "", "written for any class", false},
    {"obj_get_class", nat_obj_get_class, "object", "int", "-1", "", false},
    {"obj_is_moving", nat_obj_is_moving, "object", "int", "0", "a mover's mode bits & 3; 0 for other motion", false},
    {"obj_moving", nat_obj_is_moving, "object", "int", "0", "", false},
    {"obj_get_waypoint", nat_obj_get_waypoint, "object", "int", "0", "0 also for other than movers", false},
    {"obj_get_target_waypoint", nat_obj_get_target_waypoint, "object", "int", "0", "0 also for other than movers", false},
    {"obj_get_root", nat_obj_get_root, "object", "int", "-1", "", false},
    {"obj_get_sector", nat_obj_get_sector, "object", "int", "-1", "-1 also outside any sector", false},
    {"obj_get_position", nat_obj_get_position, "object", "vector", "(0, 0, 0)", "", false},
    {"obj_set_position", nat_obj_set_position, "object,vector", "int", "0", "pushes 1; the sector is not changed", false},
    {"obj_get_velocity", nat_obj_get_velocity, "object", "vector", "(0, 0, 0)", "", false},
    {"obj_get_up", nat_obj_get_up, "object", "vector", "(0, 0, 0)", "", false},
    {"obj_get_forward", nat_obj_get_forward, "object", "vector", "(0, 0, 0)", "", false},
    {"obj_get_right", nat_obj_get_right, "object", "vector", "(0, 0, 0)", "", false},
    {"obj_get_flags", nat_obj_get_flags, "object", "int", "-1", "", false},
    {"obj_get_model_extra", nat_obj_get_model_extra, "object", "vector", "(0, 0, 0)", "", false},
    {"obj_get_group", nat_obj_get_group, "object", "int", "-1", "", false},
    {"obj_get_lamp", nat_obj_get_lamp, "object,real", "real", "-1.0", "the real is ignored", false},
    {"obj_was_drawn", nat_obj_was_drawn, "object", "int", "0", "drawn in this or the last frame", false},
    {"obj_get_height", nat_obj_get_height, "object", "real", "-1.0", "", false},
    {"obj_set_periodic_timer", nat_obj_set_periodic_timer, "object,real", "-", "", "0 or less clears it; event 13", false},
    {"obj_set_oneshot_timer", nat_obj_set_oneshot_timer, "object,real", "-", "", "0 or less clears it; event 4", false},
    {"attr_get", nat_attr_get, "object,int", "real", "0.0", "a player with a slot, items 0..49", false},
    {"attr_set", nat_attr_set, "object,int,real", "-", "", "clamped; event 20 on a change", true},
    {"attr_add", nat_attr_add, "object,int,real", "real", "0.0", "pushes the new count", true},
    {"attr_get_script", nat_attr_get_script, "object,int", "int", "-1", "-1 also for a kind without a script", false},
    {"attr_min", nat_attr_min, "object,int", "real", "-1.0", "", false},
    {"attr_max", nat_attr_max, "object,int", "real", "-1.0", "", false},
    {"obj_get_weapon", nat_attr_get_weapon, "object", "int", "-1", "the current weapon's item kind", false},
    {"attr_set_weapon", nat_attr_set_weapon, "object,int", "-", "", "items 0..49", false},
    {"obj_play_clip", nat_obj_play_clip, "object,clip,int,int", "int", "-1", "pushes the layer", false},
    {"obj_stop_channel", nat_obj_stop_channel, "object,int,real", "-", "", "layers 0..3", false},
    {"obj_set_model", nat_obj_set_model, "object,model", "int", "-1", "pushes the old model's index, -1 when none", false},
    {"obj_get_model", nat_obj_get_model, "object", "int", "-1", "", false},
    {"obj_play_action", nat_obj_play_action, "object,int", "int", "-1", "slots 0..23; pushes the layer", false},
    {"obj_get_anim_mode", nat_obj_get_anim_mode, "object", "int", "-1", "", false},
    {"sector_first_object", nat_sector_first_object, "sector", "int", "-1", "-1 also for an empty sector", false},
    {"obj_next_in_sector", nat_obj_next_in_sector, "object", "int", "-1", "-1 also at the end", false},
    {"obj_prev_in_sector", nat_obj_prev_in_sector, "object", "int", "-1", "-1 also at the start", false},
    {"obj_follow_waypoints", nat_obj_follow_waypoints, "object,int,real", "-", "", "movers, waypoints 0 .. count - 1", false},
    {"obj_goto_waypoint", nat_obj_goto_waypoint, "object,int,real", "-", "", "movers, waypoints 0 .. count - 1", false},
    {"obj_set_at_waypoint", nat_obj_set_at_waypoint, "object,int,sector", "-", "", "movers, waypoints 0 .. count - 1", false},
    {"obj_pause_mover", nat_obj_pause_mover, "object", "int", "-1", "", false},
    {"obj_resume_mover", nat_obj_resume_mover, "object", "int", "-1", "", false},
    {"beam_create", nat_beam_create, "object,int,real", "int", "-1", "a traced beam along the object's facing; its id", false},
    {"beam_create_between", nat_beam_create_between, "object,object,int,real", "int", "-1", "its id", false},
    {"beam_clear", nat_beam_clear, "int", "-", "", "", false},
    {"beam_get_colour", nat_beam_get_colour, "int", "int", "-1", "-1 for an id of no live beam", false},
    {"beam_find", nat_beam_find, "object", "int", "-1", "the id of the beam from the object", false},
    {"obj_launch_vector", nat_obj_launch_vector, "real,object,object,real", "vector", "(0, 0, 0)",
     "(0, 0, 0) also when a is 0 or b / a is negative", false},
    {"obj_get_template", nat_obj_get_template, "object", "int", "-1", "", false},
    {"obj_damage", nat_obj_damage, "object,real,int,object?", "real", "-1",
     "the part of the amount not dealt; the integer -1 for an amount not above 0", false},
    {"obj_set_lifetime", nat_obj_set_lifetime, "object,real", "-", "", "", false},
    {"obj_get_lifetime", nat_obj_get_lifetime, "object", "real", "nothing", "seconds", false},
    {"obj_set_thrust", nat_obj_set_thrust, "object,vector", "vector", "nothing", "pushes the old thrust; physics bodies only", false},
    {"obj_get_thrust", nat_obj_get_thrust, "object", "vector", "nothing", "nothing also for other than physics bodies", false},
    {"obj_set_health", nat_obj_set_health, "object,real", "-", "", "no cap", false},
    {"obj_health_to", nat_obj_set_health, "object,real", "-", "", "", false},
    {"obj_hide_node", nat_obj_hide_node, "object,int", "-", "", "marks 0..9 of the animation set", false},
    {"obj_set_actor_template", nat_obj_set_actor_template, "object,int,template", "-", "", "n 1 or 2", false},
    {"obj_get_actor_template", nat_obj_get_actor_template, "object,int", "int", "nothing",
     "-1 for n other than 1 and 2 or no template", false},
    {"obj_get_physics_flags", nat_obj_get_physics_flags, "object", "int", "-1", "", false},
    {"obj_set_physics_flags", nat_obj_set_physics_flags, "object,int", "-", "", "", false},
    {"obj_clear_physics_flags", nat_obj_clear_physics_flags, "object,int", "-", "", "", false},
    {"obj_query", nat_obj_query, "object,object,real,real", "real", "-1.0", "event 25 to the object's script", false},
    {"obj_apply_properties", nat_obj_apply_properties, "object,string", "-", "", "key=value words as on an object line", false},
    {"obj_get_spin", nat_obj_get_spin, "object", "vector", "(0, 0, 0)", "", false},
    {"obj_set_spin", nat_obj_set_spin, "object,vector", "-", "", "", false},
    {"obj_face_direction", nat_obj_face_direction, "object,vector", "-", "", "", false},
    {"obj_get_script", nat_obj_get_script, "object", "int", "-1", "", false},
    {"obj_set_script", nat_obj_set_script, "object,instance", "-", "", "", false},
    {"obj_get_script2", nat_obj_get_script2, "object", "int", "-1", "", false},
    {"obj_set_script2", nat_obj_set_script2, "object,instance", "-", "", "", false},
    {"pickup_get_respawn", nat_pickup_get_respawn, "object", "real", "nothing", "pick-ups only", false},
    {"obj_get_serial", nat_obj_get_serial, "object", "int", "-1", "", false},
    {"obj_set_contact_bits", nat_obj_set_contact_bits, "object,int", "-", "", "", false},
    {"obj_clear_contact_bits", nat_obj_clear_contact_bits, "object,int", "-", "", "", false},
    {"cloud_get_a", nat_cloud_get_a, "object", "real", "-1.0", "point clouds: the point size", false},
    {"cloud_set_a", nat_cloud_set_a, "object,real", "-", "", "", false},
    {"cloud_get_b", nat_cloud_get_b, "object", "real", "-1.0", "point clouds: the growth rate", false},
    {"cloud_set_b", nat_cloud_set_b, "object,real", "-", "", "", false},
    {"cloud_get_c", nat_cloud_get_c, "object", "real", "-1.0", "point clouds: the nearest distance", false},
    {"cloud_set_c", nat_cloud_set_c, "object,real", "-", "", "", false},
    CLASS_FLAG_ROWS("obj_") CLASS_FLAG_ROWS("creature_") CLASS_FLAG_ROWS("projectile_")
    CLASS_FLAG_ROWS("pickup_") CLASS_FLAG_ROWS("explosion_") CLASS_FLAG_ROWS("cloud_")
    {"pickup_take", nat_pickup_take, "object,object", "-", "", "the first must be a pick-up", false},
    {"obj_line_clear", nat_obj_line_clear, "object,object", "int", "-1", "", false},
    {"obj_get_eye_offset", nat_obj_get_eye_offset, "object", "vector", "(0, 0, 0)", "", false},
    {"obj_set_eye_offset", nat_obj_set_eye_offset, "object,vector", "-", "", "", false},
    {"obj_get_user_real", nat_obj_get_user_real, "object", "real", "-1.0", "a real only these two natives use", false},
    {"obj_set_user_real", nat_obj_set_user_real, "object,real", "-", "", "", false},
    {"obj_height", nat_obj_get_height, "object", "real", "-1.0", "", false},
    {"obj_set_height", nat_obj_set_height, "object,real", "-", "", "", false},
    {"obj_get_radius", nat_obj_get_radius, "object", "real", "-1.0", "", false},
    {"obj_set_radius", nat_obj_set_radius, "object,real", "-", "", "", false},
    {"obj_get_mass", nat_obj_get_mass, "object", "real", "nothing", "0.0 for other than physics bodies", false},
    {"obj_set_mass", nat_obj_set_mass, "object,real", "-", "", "", false},
    {"obj_noop_a", nat_obj_noop, "object", "-", "", "no effect", false},
    {"obj_noop_b", nat_obj_noop_b, "object", "-", "", "no effect", false},
    {"obj_noop_c", nat_obj_noop_c, "object", "-", "", "no effect", false},
    {"obj_ride_with", nat_obj_ride_with, "object,object,int", "-", "", "then the contact gets the bits", false},
};

#undef CLASS_FLAG_ROWS

}  // namespace

// The family record joins the rows to their heading on the reference page; its count follows the
// array's size.
const NativeFamily kObjectNatives = {"objects", kRows, static_cast<int32_t>(sizeof kRows / sizeof kRows[0])};
