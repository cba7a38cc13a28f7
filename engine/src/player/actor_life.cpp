// Air under liquid, difficulty, jumps, aim, the actor keys and the entries.
#include <initializer_list>

#include "engine/actors.h"
#include "engine/anim_sets.h"
#include "engine/defs_template.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/object_keys.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/sound_sets.h"
#include "engine/world_geometry.h"
#include "g3d/model.h"
#include "src/tuning.h"

namespace {

// Covers the living side of actors: air under liquid, health by difficulty, jumping, aiming and
// the property keys. actors_install puts the damage, key and expiry functions into the class
// tables and hands obj_jump to the animation code, so it must run before actors are damaged,
// parsed or expired through them. Drowning goes out through obj_damage and can return here by
// damage_entry. Jumps change the velocity that the physics step later turns into movement.
bool is_actor(const GameObject* o) { return o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER; }

bool nonnegative(const char* value, float* out) {
  float v = 0.0f;
  if (!obj_value_real(value, &v) || v < 0.0f) return false;
  *out = v;
  return true;
}

bool template_key(const char* value, GameObject** out) {
  *out = defs_template_get(value);
  // Reports success even when the lookup yields null, and the field is then null. Users must test
  // it, as obj_die does with death_template.
  return true;
}

float damage_entry(GameObject* actor, GameObject* source, float amount, int32_t kind) {
  // Turns the damage dealt into the part left over: with 25 asked and 10 dealt it returns 15, and
  // for an immune actor the whole amount.
  return amount - obj_damage_actor(actor, source, amount, kind);
}

int keys_entry(const char* value, GameObject* actor, int32_t key) { return obj_actor_parse_keys(value, actor, key); }

void creature_expire(GameObject* creature) {
  // A lifetime can run out on a living creature, which is simply removed. With no health left it
  // was the dying time set by obj_die, and a corpse follows.
  if (creature->actor.health > 0.0f) obj_destroy(creature);
  else obj_make_corpse(creature);
}

// Jump sounds by what the actor stands on.
int32_t jump_slot(const GameObject* actor) {
  // contact_kind decides what carrier points to, an object or a face, so it must be tested before
  // the cast.
  if (actor->contact_kind & (OBJ_ON_OBJECT | OBJ_RIDES)) {
    const auto* under = static_cast<const GameObject*>(actor->carrier);
    if (under && (under->flags & 0x400000u)) return 37;
    if (under && (under->flags & 0x800000u)) return 39;
    return 36;
  }
  const auto* face = static_cast<const Face*>(actor->carrier);
  uint32_t bits = face ? face->mesh_face.flags : 0;
  if (bits & 0x10000u) return 37;
  if (bits & (0x20000u | 0x40000u)) return 38;
  if (bits & 0x80000u) return 39;
  return 36;
}

// The aim turns the model nodes named at these node-mark positions.
constexpr int32_t kAimHeadMark = 2;
constexpr int32_t kAimBodyMark = 5;

// A node outside the model is skipped.
void turn_node(const SceneInstance& visual, const Model* model, int32_t node, float pitch) {
  // Protects the write into extra_rotations from a missing mark (negative) or one meant for a
  // larger model.
  if (node < 0 || static_cast<uint32_t>(node) >= model->node_count) return;
  visual.extra_rotations[node].x = pitch;
}

}  // namespace

void obj_air_update(GameObject* actor, uint32_t milliseconds) {
  ObjActor& a = actor->actor;
  if ((a.actor_flags & ACTOR_NO_AIR) || (actor->flags & (OBJ_DYING | OBJ_DEAD))) return;
  bool liquid = actor->sector && (actor->sector->sector_flags & SECTOR_LIQUID);
  // Floating counts as breathing, even inside a liquid sector. The gasp depends on how long the
  // air was held, so it is played before the time is cleared.
  if ((actor->phys.physics_flags & PHYS_FLOATING) || !liquid) {
    if (a.air_time > kActorGaspLongMs) sfx_set_play(actor, 68);
    else if (a.air_time > kActorGaspShortMs) sfx_set_play(actor, 67);
    a.air_time = 0;
    return;
  }
  a.air_time += milliseconds;
  if (a.air_time > kActorAirMs) {
    // Taking off one step, rather than clearing, spaces the hits. With a limit of 12000 and a step
    // of 2000, 12016 falls to 10016 and the next hit comes about 2000 ms later. One call deals at
    // most one hit.
    a.air_time -= kActorDrownStepMs;
    obj_damage(actor, actor, kActorDrownDamage, DAMAGE_DROWNING);
  }
}

void obj_scale_health_difficulty(GameObject* creature) {
  // Difficulties other than 0 and 2 leave the health as it is. The factor is multiplied in place,
  // so a second call would scale again; health and maximum keep their ratio.
  float f = eng_difficulty == 0 ? kActorEasyHealth : eng_difficulty == 2 ? kActorHardHealth : 1.0f;
  creature->actor.health *= f;
  creature->actor.max_health *= f;
}

void obj_jump(GameObject* actor, float factor) {
  if (!is_actor(actor) || (actor->actor.actor_flags & ACTOR_NO_JUMP)) return;
  Vec3 impulse = kActorJumpDirection;
  float s = actor->actor.jump_strength * factor;
  impulse = Vec3{impulse.x * s, impulse.y * s, impulse.z * s};
  // A floating actor needs no ground to jump and makes no jump sound. With the flag cleared,
  // phys_step_liquid decides afresh whether it floats.
  if (actor->phys.physics_flags & PHYS_FLOATING) {
    g3d_vec3_add(&actor->phys.velocity, &impulse);
    actor->phys.physics_flags &= ~PHYS_FLOATING;
    return;
  }
  if (!(actor->contact_kind & (OBJ_ON_FACE | OBJ_ON_OBJECT | OBJ_RIDES))) return;
  g3d_vec3_add(&actor->phys.velocity, &impulse);
  // The sound is chosen before obj_detach, because jump_slot reads the contact and the carrier.
  sfx_set_play(actor, jump_slot(actor));
  obj_detach(actor);
}

void obj_set_aim_angles(GameObject* actor, const float angles[3]) {
  actor->actor.actor_flags &= ~ACTOR_AIM_SET;
  // The angles are stored even when there is no model to turn. Of the three, the first drives the
  // nodes below.
  for (int i = 0; i < 3; ++i) actor->actor.aim_angles[i] = angles[i];
  const SceneInstance& v = actor->visual;
  if (!actor->animset || v.type != G3D_INST_MODEL || !v.resource || !v.extra_rotations) return;
  const auto* model = static_cast<const Model*>(v.resource);
  turn_node(v, model, actor->animset->node_marks[kAimHeadMark], angles[0] * kActorAimHeadFactor);
  // Creatures spread the pitch over head and body, while players turn the head node alone.
  if (actor->klass == OBJ_CLASS_CREATURE)
    turn_node(v, model, actor->animset->node_marks[kAimBodyMark], angles[0] * kActorAimBodyFactor);
}

bool obj_actor_parse_keys(const char* value, GameObject* actor, int32_t key) {
  ObjActor& a = actor->actor;
  float v = 0.0f;
  switch (key) {
    case OBJ_KEY_HEALTH:
      if (!nonnegative(value, &a.health)) return false;
      // Raises the maximum along with the health: 150 against a maximum of 100 sets both to 150. A
      // maximum key parsed later can still set a lower value.
      if (a.health > a.max_health) a.max_health = a.health;
      return true;
    case OBJ_KEY_MAX_HEALTH: return nonnegative(value, &a.max_health);
    case OBJ_KEY_SPEED: return nonnegative(value, &a.actor_move_speed);
    case OBJ_KEY_TURN_RATE: return nonnegative(value, &a.actor_turn_rate);
    case OBJ_KEY_JUMP: return nonnegative(value, &a.jump_strength);
    case OBJ_KEY_TEMPLATE1: return template_key(value, &a.actor_template_a);
    case OBJ_KEY_TEMPLATE2: return template_key(value, &a.actor_template_b);
    case OBJ_KEY_SPAWN: return template_key(value, &a.death_template);
    // Writes three floats starting at x, which relies on x, y and z lying next to each other in
    // the vector.
    case OBJ_KEY_USE: return obj_value_reals(value, &a.use_offset.x, 3);
    case OBJ_KEY_EYE: return obj_value_reals(value, &a.actor_eye_offset.x, 3);
    case OBJ_KEY_AIM_MIN: return obj_value_real(value, &a.actor_aim_pitch_min);
    case OBJ_KEY_AIM_MAX: return obj_value_real(value, &a.actor_aim_pitch_max);
    case OBJ_KEY_LAMP:
      if (!obj_value_reals(value, &a.lamp_offset.x, 3)) return false;
      // Giving a lamp offset or level also switches the actor's light on, so no separate key is
      // needed.
      actor->flags |= OBJ_LIGHT;
      return true;
    case OBJ_KEY_LAMP_LEVEL:
      if (!obj_value_real(value, &v)) return false;
      a.lamp_intensity = v;
      actor->flags |= OBJ_LIGHT;
      return true;
    case OBJ_KEY_HOST_A: return obj_value_real(value, &a.actor_host_real_a);
    case OBJ_KEY_HOST_B: return obj_value_real(value, &a.actor_host_real_b);
    case OBJ_KEY_HOST_C: return obj_value_real(value, &a.actor_host_real_c);
    default: return false;
  }
}

void actors_install() {
  for (int32_t klass : {OBJ_CLASS_CREATURE, OBJ_CLASS_PLAYER}) {
    obj_entries.klass[klass].damage = damage_entry;
    obj_entries.klass[klass].keys = keys_entry;
  }
  // Creatures and corpses have their own expiry, so the change of class in obj_make_corpse is what
  // switches between them. Players get no expiry here.
  obj_entries.klass[OBJ_CLASS_CREATURE].expire = creature_expire;
  obj_entries.klass[OBJ_CLASS_CORPSE].expire = obj_corpse_expire;
  aset_jump = obj_jump;
}
