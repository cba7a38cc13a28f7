// Helpers shared by the AI module's files.
#pragma once
#include <cstdint>

#include "engine/game_object.h"
#include "g3d/vec3.h"

struct AiController;

// Registers the fourteen behaviours in their fixed order.
void ai_register_behaviours();

// A fresh random fraction in 0..1.
float ai_random();
// The object while it is a live record (not a free slot), else null.
GameObject* ai_live(GameObject* object);
// v turned about the vertical axis by degrees.
Vec3 ai_turn_yaw(const Vec3& v, float degrees);
// v turned by a random yaw within +-range (and, for free movers, a random pitch).
Vec3 ai_random_turn(const GameObject* object, const Vec3& v);
bool ai_free_mover(const GameObject* object);
// The current player object while it is neither dying nor dead, else null.
GameObject* ai_player();
