// Actors: creatures (class 2) and players (class 10), the objects with health.
// Damage through items and creature scaling, pain, death, corpses, air under
// liquid, difficulty, jumps, aim and the actor keys of object lines.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct GameObject;

// actor_flags
constexpr uint32_t ACTOR_IMMUNE = 0x8;
constexpr uint32_t ACTOR_AIM_SET = 0x10;
constexpr uint32_t ACTOR_DEATH_TEMPLATE = 0x20;
constexpr uint32_t ACTOR_NO_AIR = 0x40;
constexpr uint32_t ACTOR_NO_JUMP = 0x40000;
constexpr uint32_t ACTOR_UNSCALED = 0x1000000;

// Damage kinds with their own pain and death sounds.
constexpr int32_t DAMAGE_DROWNING = 32;
constexpr int32_t DAMAGE_FALLING = 64;

// Fills the creature, player and corpse entries (damage, keys, expiry) and
// the animation events' jump.
void actors_install();

// The damage dealt.
float obj_damage_actor(GameObject* actor, GameObject* source, float amount, int32_t kind);
void obj_pain(GameObject* actor, float amount, int32_t kind);
void obj_die(GameObject* actor, GameObject* source, int32_t kind);
void obj_make_corpse(GameObject* actor);
void obj_corpse_expire(GameObject* corpse);
void obj_air_update(GameObject* actor, uint32_t milliseconds);
void obj_scale_health_difficulty(GameObject* creature);
void obj_jump(GameObject* actor, float factor);
// Stores the angles; the pitch also turns the animation set's head node (node
// mark 2) and, for creatures, its body node (mark 5) of the model.
void obj_set_aim_angles(GameObject* actor, const float angles[3]);
// The current player uses the probe; another actor sends event 1 to the first
// hooked face and the first scripted object (no pick-up or projectile) along
// its short use trace.
void obj_use(GameObject* actor);
bool obj_actor_parse_keys(const char* value, GameObject* actor, int32_t key);

// A player whose health ran out: dead, stopped, its items told (event 12).
void player_die_delayed(GameObject* player, GameObject* source);
