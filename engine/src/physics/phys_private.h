// What the physics files share and nothing outside them needs.
#pragma once
#include "engine/game_object.h"
#include "engine/physics.h"
#include "g3d/matrix.h"

constexpr Vec3 kPhysUp{0.0f, 0.0f, 1.0f};

inline bool phys_is_body(const GameObject* o) { return o->motion_kind == OBJ_MOTION_PHYSICS; }

// The world's downward acceleration (0 without a world).
float phys_gravity();
// The sector's flow acting on the body, or zero.
Vec3 phys_flow(const GameObject* o);
bool phys_in_liquid_sector(const GameObject* o);

// The first part of every step: damping and limits of the spin, then the
// turn by the angular velocity (only about the heading when standing), which
// carries the riders; true with the rotation when the body turned.
bool phys_spin(GameObject* o, float seconds, bool standing, Matrix34* rotation);
// Friction, thrust, flow and gravity of a free body, and its displacement.
void phys_free_motion(GameObject* o, float seconds);
