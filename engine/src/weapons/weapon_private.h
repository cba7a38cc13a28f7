// Helpers shared by the weapon and projectile files.
#pragma once
#include <cstdint>

#include "engine/items.h"

struct GameObject;
struct ScriptInstance;

// Weapons are the listed item kinds that have a script.
constexpr uint32_t kItemWeapon = ITEM_LISTED;

// The script of kind n when it is a weapon with one, else null.
ScriptInstance* weapon_script(int32_t kind);
// An item event to a weapon's script (receiver id given, the sender an object); the answer.
float weapon_send(ScriptInstance* script, int32_t event, int32_t receiver_id, const GameObject* sender);
// The instant ray of a projectile with flag 0x2000 (jagged 0) or 0x10000 (jagged 1).
void weapon_proj_ray(GameObject* projectile, int32_t jagged);
// The projectile entries of the object module (the class-pair matrix names its handlers).
void weapon_proj_install();
// The projectile deals its power to a face or an object.
void weapon_proj_hit_object(GameObject* projectile, GameObject* other, float power);
