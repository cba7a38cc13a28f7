// The moving primitives of AI creatures: facing, going and jumping to a point,
// and the per-frame turning and moving that carry them out.
#include <algorithm>

#include "../collision/coll_math.h"
#include "ai_private.h"
#include "engine/actors.h"
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/anim_sets.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/script_hooks.h"
#include "engine/sound_sets.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/trig.h"
#include "platform/random.h"

namespace {

// Behaviours state a wish here and later frames carry it out. ai_face_point stores a facing and
// sets AI_TURNING; ai_go_to and ai_jump_to store a goal and set AI_MOVING. ai_update then turns
// first and moves second while those bits stand. Each step clears its own bit when done, and
// ai_move_step reports arrival or a blocked way as a message, which can lead a rule to set the
// next goal. hold_until guards a jump or dodge against being replaced too early.
constexpr Vec3 kUp{0.0f, 0.0f, 1.0f};
constexpr int32_t kSoundMoving = 5;
constexpr int32_t kAnimJump = 12;
constexpr uint32_t kActorAimsHead = 0x1;
constexpr uint32_t kActorHeld = 0x40000;
constexpr uint32_t kActorStaysDry = 0x40;

Vec3& velocity(GameObject* o) { return o->phys.velocity; }

}  // namespace

float ai_random() { return float(sys_rand()) * kRandomScale; }

GameObject* ai_live(GameObject* object) {
  return object && object->klass != OBJ_CLASS_FREE ? object : nullptr;
}

bool ai_free_mover(const GameObject* o) {
  return o->motion_kind == OBJ_MOTION_PHYSICS && (o->phys.physics_flags & 0x2000);
}

Vec3 ai_turn_yaw(const Vec3& v, float degrees) {
  float s, c;
  g3d_sin_cos(degrees, &s, &c);
  // Positive degrees turn x towards y: (1, 0) by 90 gives (0, 1). Height and length are kept.
  return Vec3{v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vec3 ai_random_turn(const GameObject* object, const Vec3& v) {
  Vec3 d = ai_turn_yaw(v, (ai_random() * 2.0f - 1.0f) * kAiWanderYaw);
  if (ai_free_mover(object)) {
    float s, c;
    g3d_sin_cos((ai_random() * 2.0f - 1.0f) * kAiWanderPitch, &s, &c);
    float flat = std::sqrt(d.x * d.x + d.y * d.y);
    // Pitch turns the level length against the height: level 1 and height 0 by 30 degrees give
    // about 0.87 and 0.5. A vertical vector has no level part to scale, so the factor is 0.
    float scale = flat > 0.0f ? (flat * c - d.z * s) / flat : 0.0f;
    d = Vec3{d.x * scale, d.y * scale, flat * s + d.z * c};
  }
  return coll_unit(d);
}

void ai_face_point(AiController* c, const Vec3* point) {
  GameObject* o = c->object;
  Vec3 w = coll_sub(*point, o->position);
  float length = coll_length(w);
  // A point at the creature's own position gives no direction; the old facing stays and no
  // division by zero happens.
  if (!(length > 0.0f)) return;
  w = coll_scale(w, 1.0f / length);
  if (o->actor.actor_flags & kActorAimsHead) {
    float pitch = std::clamp(g3d_asin(std::clamp(w.z, -1.0f, 1.0f)), o->actor.actor_aim_pitch_min,
                             o->actor.actor_aim_pitch_max);
    if (pitch != o->actor.aim_angles[0]) {
      float angles[3] = {pitch, o->actor.aim_angles[1], o->actor.aim_angles[2]};
      obj_set_aim_angles(o, angles);
    }
  }
  w.z = 0.0f;
  float flat = coll_length(w);
  // The body turns only about the vertical, so a point straight above or below may change the aim
  // pitch but not the facing.
  if (!(flat > 0.0f)) return;
  c->wanted_facing = coll_scale(w, 1.0f / flat);
  c->state |= AI_TURNING;
}

void ai_go_to(AiController* c, const Vec3* point, float speed) {
  // The hold counts only while moving; a creature that has arrived takes a new goal at once.
  if ((c->state & AI_MOVING) && clock_game_ms < c->hold_until) return;
  c->speed = speed;
  c->goal = *point;
  sfx_set_play_first(c->object, kSoundMoving);
  c->state |= AI_MOVING;
}

void ai_jump_to(AiController* c, const Vec3* point, float strength) {
  c->goal = *point;
  c->speed = 2.0f;
  // obj_jump is called directly only when no jump animation could be played.
  if (aset_play_slot(c->object, kAnimJump, nullptr) == -1) obj_jump(c->object, strength);
  c->hold_until = clock_game_ms + kAiJumpHoldMs;
  c->state |= AI_MOVING;
}

void ai_turn_step(AiController* c, float seconds) {
  Matrix34& m = c->object->orientation;
  Vec3 f = m.y_row;
  const Vec3 x = m.x_row;
  const Vec3 w = c->wanted_facing;
  float g = c->object->actor.actor_turn_rate * kAiTurnRate * seconds;
  // x_row is square to the facing, so a clear product means the wanted facing is off to a side and
  // f can be drawn straight towards it.
  if (std::fabs(coll_dot(x, w)) > kAiTurnTolerance) {
    f = coll_madd(f, w, g);
  } else if (coll_dot(f, w) >= 0.0f) {
    c->state &= ~AI_TURNING;
    return;
  } else {
    // The wanted facing is almost exactly behind. Adding it would only shorten f, so f is pushed
    // sideways until the first branch can take over.
    f = coll_madd(f, x, g);
  }
  float length = coll_length(f);
  // When the push nearly cancels f there is no direction left to scale, so the wanted facing is
  // taken directly.
  f = length < kAiTurnTolerance ? coll_unit(w) : coll_scale(f, 1.0f / length);
  Vec3 right = coll_unit(coll_cross(f, kUp));
  m.y_row = f;
  m.x_row = right;
  m.z_row = coll_cross(right, f);
}

void ai_move_step(AiController* c, float t) {
  GameObject* o = c->object;
  if ((c->state & AI_DORMANT) || (o->actor.actor_flags & kActorHeld)) return;
  // Refreshed each step, as behaviours read goal_direction and goal_distance for detours and
  // evasion.
  c->goal_direction = coll_sub(c->goal, o->position);
  c->goal_distance = coll_length(c->goal_direction);
  c->goal_direction = coll_unit(c->goal_direction);
  bool body = o->motion_kind == OBJ_MOTION_PHYSICS;
  bool free = ai_free_mover(o);
  if (body) {
    Vec3 v = coll_scale(c->goal_direction, o->actor.actor_move_speed * t * c->speed);
    bool liquid = o->sector && (o->sector->sector_flags & SECTOR_LIQUID);
    // Walkers out of liquid get no vertical push from a goal that is higher or lower.
    if (!liquid && !free) v.z = 0.0f;
    velocity(o) = coll_add(velocity(o), v);
    // Only a body touching something is probed; one in mid-air has no ground under it and would be
    // stopped at once.
    if (!(c->state & AI_NO_PROBE) && o->contact_kind && !free && !coll_is_zero(velocity(o))) {
      Vec3 ahead = coll_madd(o->position, velocity(o), t);
      int32_t other;
      if (ai_probe_ahead(c, &ahead, &other) == 0) {
        velocity(o) = Vec3{0, 0, 0};
        aictl_raise_event(c, AI_MSG_BLOCKED, 0);
        return;
      }
    }
    if (free && !(o->actor.actor_flags & kActorStaysDry)) {
      Vec3 ahead = coll_madd(o->position, velocity(o), t);
      Sector* s = o->sector ? obj_entries.sector_of_point(o->sector, &ahead) : nullptr;
      if ((o->flags & OBJ_IN_LIQUID) || (s && (s->sector_flags & SECTOR_LIQUID))) {
        // A free mover not marked as staying dry that is in liquid, or about to enter it, loses
        // its course and is given a fixed downward speed instead.
        velocity(o) = Vec3{0, 0, -kAiFreeMoverSink};
      }
    }
  }
  if (c->goal_distance <= o->radius) {
    if (body) velocity(o) = Vec3{0, 0, 0};
    // Cleared before the script event and the message, so that a goal set by either is not wiped
    // out and is not refused by the hold.
    c->state &= ~AI_MOVING;
    sfx_set_stop(o, kSoundMoving);
    uint32_t serial = o->serial;
    script_hooks.object_event(o, nullptr, kEventMoverStopped);
    // The script may have removed the object or passed the slot on, and then the arrival must not
    // reach another creature.
    if (c->object != o || o->serial != serial) return;
    aictl_raise_event(c, AI_MSG_ARRIVED, 0);
  }
}

void ai_update(GameObject* o, float seconds) {
  if (o->klass != OBJ_CLASS_CREATURE || !(o->actor.health > kAiAliveHealth)) return;
  AiController* c = aictl_of(o);
  if (!c) return;
  if (c->state & AI_TURNING) ai_turn_step(c, seconds);
  if (c->state & AI_MOVING) ai_move_step(c, seconds);
}

GameObject* ai_player() {
  GameObject* p = world_current ? world_current->player : nullptr;
  if (!p || (p->flags & (OBJ_DYING | OBJ_DEAD))) return nullptr;
  return p;
}
