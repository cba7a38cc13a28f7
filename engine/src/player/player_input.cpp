// The player's input handler: camera cycling, debug keys, aim, walking and free
// movement, from the input actions.
#include <algorithm>
#include <cmath>

#include "engine/actors.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/player.h"
#include "engine/probe.h"
#include "engine/world_geometry.h"
#include "src/tuning.h"

namespace {

// Turns the input actions into the player's aim, turning and thrust for one frame.
// player_input_handler goes through camera cycling, debug keys, aim, movement and use in that
// order, and an earlier step can end the frame. Walking and free movement write thrust and angular
// velocity into the object's physics rather than moving it. Class flags carry state between
// frames: a held player can still aim but not move or use, and a centring head keeps turning until
// it is level.
constexpr uint32_t kHeld = 0x200000;          // class flag: held by a use or a dialogue
constexpr uint32_t kAimsHead = 0x1;           // actor flag
constexpr uint32_t kCentring = 0x2;           // class flag of an aiming head
constexpr uint32_t kCentred = 0x10;           // class flag
constexpr uint32_t kPhysFlying = 0x2000;      // physics flag: free flight

// Needs a press count above zero as well as the state that held accepts alone, so it suits actions
// that should happen once.
bool pressed(int32_t action) {
  int32_t count = 0;
  return input_action_pressed(action, &count) && count > 0;
}

bool held(int32_t action) { return input_action_pressed(action, nullptr); }

// The debug orbit camera's distance from the player.
float orbit_distance = kPlayerOrbitReset;

// Turns the orbit direction by the aim and turn actions, moves the distance by
// the forward action (never below the object's height), and rebuilds the
// debug orbit camera's placement about the object.
void steer_debug_orbit(const GameObject* p, float seconds) {
  Vec3 turn{input_action_sum(8) * seconds * kPlayerOrbitTurnRate, input_action_sum(1) * seconds * kPlayerOrbitTurnRate,
            0.0f};
  Vec3 d;
  g3d_vec3_rotate_euler_to(&d, &cam_orbit_direction, &turn);
  g3d_vec3_normalize(&d);
  // Normalised on each call, since rounding in repeated small rotations would slowly change the
  // direction's length.
  cam_orbit_direction = d;
  orbit_distance -= input_action_value(0) * seconds * kPlayerOrbitZoomRate;
  // The near end stops at the object's height, but passing the far limit jumps back to the reset
  // distance instead of stopping there.
  if (orbit_distance < p->height) orbit_distance = p->height;
  else if (orbit_distance > kPlayerOrbitLimit) orbit_distance = kPlayerOrbitReset;
  cam_orbit_matrix(&cam_debug_placement, &cam_orbit_direction, orbit_distance);
}

bool debug_keys(GameObject* p, float seconds) {
  // While action 26 is held the debug keys own the frame: the player is stopped, and the true
  // result makes the handler skip aim, movement and use.
  if (!held(26)) return false;
  phys_stop(p);
  // Actions 15 to 24 stand for starts 0 to 9, so action 18 goes to start 3. One start is taken per
  // frame, and player_goto_start refuses those that are not filled.
  for (int32_t n = 0; n < 10; ++n)
    if (pressed(15 + n)) {
      player_goto_start(p, n);
      break;
    }
  if (pressed(4)) {
    obj_damage(p, p, 200.0f, 1);
    return true;
  }
  if (pressed(12)) {
    if (cam_current && cam_current->type == CAM_DEBUG_ORBIT) cam_reapply();
    else cam_switch_to(CAM_SLOT_DEBUG_ORBIT);
  }
  steer_debug_orbit(p, seconds);
  if (pressed(35)) eng_player_debug_flags ^= 0x42u;
  return true;
}

void aim_control(GameObject* p, float seconds) {
  // With no time passed the centring step below would be 0, and a head still tilted would be
  // marked as centred.
  if (seconds == 0.0f) return;
  ObjActor& a = p->actor;
  if (!(a.actor_flags & kAimsHead)) return;
  bool look = (input_options & INPUT_OPT_ALWAYS_LOOK) || held(38);
  if (look) {
    float change = input_action_axis_sum(8) + seconds * kPlayerAimRate * input_action_sum(8);
    // Moving the aim cancels centring. Looking without any movement falls through, so a centring
    // already begun goes on.
    if (change != 0.0f) {
      float angles[3] = {std::clamp(a.aim_angles[0] + change, a.actor_aim_pitch_min, a.actor_aim_pitch_max),
                         a.aim_angles[1], a.aim_angles[2]};
      obj_set_aim_angles(p, angles);
      p->class_flags &= ~kCentring;
      return;
    }
  }
  if (held(9) || (p->class_flags & kCentring)) {
    p->class_flags |= kCentring;
    float pitch = a.aim_angles[0];
    // Moves the pitch towards 0 by no more than one frame's share. With a share of 3, a pitch of
    // 10 goes to 7, 4, 1 and 0, as long as each step is above the smallest one; a smaller step
    // counts as arrived.
    float step = std::clamp(-pitch, -seconds * kPlayerCentringRate, seconds * kPlayerCentringRate);
    if (std::fabs(step) <= kPlayerAimSmallestStep) step = 0.0f;
    if (step != 0.0f) {
      float angles[3] = {pitch + step, a.aim_angles[1], a.aim_angles[2]};
      obj_set_aim_angles(p, angles);
    } else {
      p->class_flags = (p->class_flags & ~kCentring) | kCentred;
    }
  }
}

bool dying(const GameObject* p) { return (p->flags & (OBJ_DYING | OBJ_DEAD)) != 0; }

bool in_liquid(const GameObject* p) { return p->sector && (p->sector->sector_flags & SECTOR_LIQUID); }

float speed_of(const GameObject* p) { return p->actor.actor_move_speed + p->actor.speed_bonus; }

// Turning and sideways thrust, shared by walking and free movement.
void turn_and_strafe(GameObject* p, float s) {
  ObjPhysics& ph = p->phys;
  // With action 3 held, action 1 moves the player sideways instead of turning it. The clamp keeps
  // both actions together from giving more than full thrust.
  if (held(3)) {
    ph.thrust.x = std::clamp(input_action_value(2) - input_action_value(1), -1.0f, 1.0f) * speed_of(p) *
                  kPlayerThrustFactor;
    return;
  }
  // The factor is capped at 1 here, so running does not speed up turning by action, while a slowed
  // walk does slow it.
  ph.angular_velocity.y = input_action_axis_sum(1) * clock_rate +
                          input_action_sum(1) * p->actor.actor_turn_rate * std::min(s, 1.0f);
  ph.thrust.x = input_action_value(2) * speed_of(p) * kPlayerThrustFactor;
}

void walk(GameObject* p) {
  ObjPhysics& ph = p->phys;
  float s = ((input_options & INPUT_OPT_ALWAYS_RUN) || held(6)) ? 2.0f : 1.0f;
  if (held(7)) s *= kPlayerSlowFactor;
  // Replaces the factor rather than scaling it, so a running player at 2.0 also drops to 0.5.
  // Liquid or a slowing face still multiplies afterwards.
  if (ph.physics_flags & PHYS_STEPPED) s = 0.5f;
  if (in_liquid(p)) {
    s *= kPlayerLiquidFactor;
  } else if ((p->contact_kind & OBJ_ON_FACE) && p->carrier) {
    // The cast relies on OBJ_ON_FACE, which says that the carrier is a face and not an object.
    uint32_t bits = static_cast<const Face*>(p->carrier)->mesh_face.flags;
    if (bits & (0x20000u | 0x100000u)) s *= kPlayerSlowFactor;
  }
  turn_and_strafe(p, s);
  if (p->class_flags & PLAYER_CLASS_NO_WALK) {
    ph.thrust = Vec3{0, 0, 0};
  } else {
    float forward = input_action_value(0);
    ph.thrust.y = forward * speed_of(p) * (forward > 0.0f ? 1.0f : kPlayerSlowFactor);
    if (forward > kPlayerRecentreThreshold && (input_options & INPUT_OPT_FORWARD_RECENTRES) &&
        !(p->class_flags & kCentred))
      p->class_flags |= kCentring;
    ph.thrust.z = 0.0f;
    // turn_and_strafe uses the factor for turning only, so the sideways thrust is scaled here,
    // once, together with the forward thrust.
    if (s != 1.0f) {
      ph.thrust.x *= s;
      ph.thrust.y *= s;
    }
  }
  // Several presses within one frame still give a single jump.
  int32_t jumps = 0;
  input_action_pressed(4, &jumps);
  if (jumps > 0) obj_jump(p, 1.0f);
}

void move_free(GameObject* p) {
  ObjPhysics& ph = p->phys;
  bool flying = (ph.physics_flags & kPhysFlying) || in_liquid(p);
  ph.thrust.y = input_action_value(0) * speed_of(p);
  ph.thrust.z = 0.0f;
  turn_and_strafe(p, 1.0f);
  // In plain air the player can steer and thrust along the level axes, but gets no lift from the
  // actions below.
  if (!flying) return;
  float lift = p->actor.actor_move_speed * kPlayerSlowFactor;
  if (held(4)) {
    // A floating player needs a new press and jumps; elsewhere holding the action gives steady
    // lift.
    if (ph.physics_flags & PHYS_FLOATING) {
      if (pressed(4)) obj_jump(p, 1.0f);
    } else {
      ph.thrust.z += lift;
    }
  }
  if (held(5)) ph.thrust.z -= lift;
}

}  // namespace

int32_t player_input_handler(GameObject* p, float seconds) {
  int32_t cycles = 0;
  input_action_pressed(39, &cycles);
  for (int32_t i = 0; i < cycles; ++i)
    if (!dying(p)) cam_cycle();
  if (p->motion_kind != OBJ_MOTION_PHYSICS) return 0;
  if (debug_keys(p, seconds)) return 1;
  if (p->flags & OBJ_DEAD) return 0;
  aim_control(p, seconds);
  if (p->class_flags & kHeld) return 0;
  // Any contact with a face, an object or a ride means walking; without one the player moves
  // freely.
  if (p->contact_kind & (OBJ_ON_FACE | OBJ_ON_OBJECT | OBJ_RIDES)) walk(p);
  else move_free(p);
  // At most one use is sent per frame, with mode 2 tried first.
  if (pressed(13)) probe_use(p, 2);
  else if (pressed(14)) probe_use(p, 1);
  else if (pressed(12)) probe_use(p, 0);
  return 0;
}
