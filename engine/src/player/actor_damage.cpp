// Damage, pain and death of actors; corpses.
#include <algorithm>

#include "engine/actors.h"
#include "engine/ai_senses.h"
#include "engine/anim_sets.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/object_entries.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/script_hooks.h"
#include "engine/sound_sets.h"
#include "engine/sound_voices.h"
#include "engine/world_geometry.h"
#include "src/tuning.h"

namespace {

// Takes health from actors and carries them through pain, death and the corpse stage.
// obj_damage_actor adjusts the amount and ends in obj_pain or obj_die. obj_die informs the
// scripts, plays sound and animation, and then chooses between the player's delayed death, a
// replacement object, an immediate corpse or a short dying time. The health left by the blow
// chooses the death sound, so it must stay untouched until obj_die has read it. From there on
// health is 0, which later tells creature_expire that the creature is dead.
bool scripts_hear(const GameObject* object) {
  return (object->flags & OBJ_SCRIPTED) && !(object->flags & OBJ_INACTIVE_PLAYER);
}

bool in_liquid(const GameObject* object) { return object->sector && (object->sector->sector_flags & SECTOR_LIQUID); }

int32_t pain_slot(int32_t kind) {
  switch (kind) {
    case 2: return 57;
    case 4: return 58;
    case 16: return 59;
    case DAMAGE_DROWNING: return 60;
    default: return 56;
  }
}

int32_t death_slot(const GameObject* actor, int32_t kind) {
  // Order matters: the kind of damage outranks the liquid, and the remaining health decides last.
  if (kind == DAMAGE_DROWNING) return 64;
  if (kind == DAMAGE_FALLING) return 65;
  if (in_liquid(actor)) return 63;
  return actor->actor.health >= kActorDeathSoundThreshold ? 61 : 62;
}

}  // namespace

float obj_damage_actor(GameObject* actor, GameObject* source, float amount, int32_t kind) {
  ObjActor& a = actor->actor;
  if (a.actor_flags & ACTOR_IMMUNE) return 0.0f;
  // An actor already at zero health swallows the whole amount, whereas an immune one reports 0
  // dealt.
  if (!(a.health > 0.0f)) return amount;
  if (actor->klass == OBJ_CLASS_PLAYER) {
    // The event's answer replaces the amount, so handlers can change the damage, and 0 cancels it.
    amount = attr_broadcast_event(actor, kScriptPartyObject, source ? source->index : -1, kEventDamage, ITEM_DAMAGE,
                                  amount, kind, 0.0f, 0.0f);
    if (amount == 0.0f) return 0.0f;
  }
  GameObject* root = nullptr;
  if (source) {
    // The outermost parent counts as the source, so a creature's damage is scaled even when it
    // comes through an object it owns. The factor applies between creatures, except for drowning
    // and falling.
    root = obj_root_parent(source);
    if (root && root->klass == OBJ_CLASS_CREATURE && !(root->actor.actor_flags & ACTOR_UNSCALED) &&
        actor->klass == OBJ_CLASS_CREATURE && kind != DAMAGE_DROWNING && kind != DAMAGE_FALLING)
      amount *= kActorCreatureDamageFactor;
  }
  a.health -= amount;
  if (a.health >= kActorDeathThreshold) {
    obj_pain(actor, amount, kind);
    return amount;
  }
  // Read before obj_die sets the health to 0. A blow of 25 against health 10 leaves -15, and 25 -
  // 15 reports 10 as dealt.
  float below = a.health;
  obj_die(actor, root, kind);
  return amount + below;  // the part that went below zero was not dealt
}

void obj_pain(GameObject* actor, float amount, int32_t kind) {
  float health = actor->actor.health;
  if (!(health > 0.0f) || amount < kActorPainThreshold) return;
  // Pain is relative to the health that is left: 20 taken with 80 remaining gives 0.25 before
  // scaling, so the same blow hurts more as health falls.
  float f = amount / health * kActorPainScale;
  if (f < kActorPainMinimum) return;
  sfx_set_play_fraction(actor, pain_slot(kind), std::clamp(f, 0.0f, 1.0f));
}

void obj_die(GameObject* actor, GameObject* source, int32_t kind) {
  if (actor->flags & OBJ_DEAD) return;
  int32_t sound = death_slot(actor, kind);  // by the health the blow left
  actor->actor.health = 0.0f;
  uint32_t serial = actor->serial;
  if (scripts_hear(actor)) {
    script_hooks.object_event(actor, source, kEventDeath);
    // A handler that made it dying, or destroyed it, has ended its death.
    if ((actor->flags & OBJ_DYING) || actor->serial != serial || actor->klass == OBJ_CLASS_FREE) return;
  }
  sfx_stop_on_object(actor, nullptr);
  sfx_set_play(actor, sound);
  const float zero[3] = {0.0f, 0.0f, 0.0f};
  obj_set_aim_angles(actor, zero);
  noise_emit(actor->sector, &actor->position, NOISE_SPOTTING, kActorDeathNoise, source);
  if (actor->klass == OBJ_CLASS_PLAYER) player_die_delayed(actor, source);
  aset_play_death(actor);
  // A player stops here: neither the template, the corpse nor the dying time below applies.
  if (actor->klass == OBJ_CLASS_PLAYER) return;
  GameObject* death = actor->actor.death_template;
  if ((actor->actor.actor_flags & ACTOR_DEATH_TEMPLATE) && death) {
    // The replacement is spawned first, because it takes position, orientation and sector from the
    // actor.
    obj_spawn(death, &actor->position, &actor->orientation, actor->sector, nullptr);
    obj_destroy(actor);
    return;
  }
  if (actor->actor.actor_flags & ACTOR_NO_AIR) actor->phys.ground_friction = kActorSlideFriction;
  // A body whose velocity turns with it becomes a corpse at once. Others get kActorDyingMs to play
  // their death; when that runs out, creature_expire makes the corpse.
  if (actor->phys.physics_flags & PHYS_VELOCITY_TURNS) obj_make_corpse(actor);
  else actor->lifetime = kActorDyingMs;
}

void obj_make_corpse(GameObject* actor) {
  actor->flags |= OBJ_DEAD;
  obj_detach_riders(actor);
  // The new class sends the next expiry to obj_corpse_expire instead of creature_expire.
  actor->klass = OBJ_CLASS_CORPSE;
  actor->phys.physics_flags |= PHYS_GRAVITY | PHYS_ALIGN_GROUND | PHYS_DROP_TO_GROUND;
  actor->phys.physics_flags &= ~(PHYS_DROP_ALONG_DOWN | PHYS_ALIGNED | PHYS_UPRIGHT | PHYS_VELOCITY_TURNS);
  actor->lifetime = kCorpseLifetimeMs;
  // Called after the flags are set, so the drop sees the corpse's settings and not the living
  // actor's.
  obj_entries.drop_to_ground(actor, 1);
}

void obj_corpse_expire(GameObject* corpse) {
  // A corpse drawn in the last frame gets more time, so it is removed once nobody has just seen
  // it.
  if (corpse->last_drawn_frame + 1 == eng_frame_counter) corpse->lifetime = kCorpseSeenMs;
  else obj_destroy(corpse);
}
