// Physics bodies (motion kind 1): once a frame each is stepped by its
// situation (standing, the player in fixed sub-steps, in liquid, or free) into
// a displacement that the object update moves it by through move-and-slide;
// also the ground drop, impulses, alignment to the ground, damping, the physics
// keys of object lines and the ground radius. Main thread only.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct GameObject;

// ObjPhysics::physics_flags (the ground-drop and aligned bits are in game_object.h).
constexpr uint32_t PHYS_GRAVITY = 0x1;
constexpr uint32_t PHYS_THRUST = 0x2;
constexpr uint32_t PHYS_ALIGN_GROUND = 0x10;
constexpr uint32_t PHYS_BOUNCY = 0x20;
constexpr uint32_t PHYS_UPRIGHT = 0x800;  // stands upright; heights over slopes measured vertically
constexpr uint32_t PHYS_SPINS = 0x1000;
constexpr uint32_t PHYS_VELOCITY_TURNS = 0x2000;
constexpr uint32_t PHYS_BLAST_PUSHED = 0x4000;
constexpr uint32_t PHYS_IMPULSE = 0x8000;
constexpr uint32_t PHYS_LOW_GRAVITY = 0x40000;
constexpr uint32_t PHYS_FLOATING = 0x100000;  // at a liquid surface
constexpr uint32_t PHYS_STEPPED = 0x200000;   // cleared by every contact step
constexpr uint32_t PHYS_NO_FLOW = 0x400000;

// Sector flags read here.
constexpr uint32_t SECTOR_NO_GRAVITY = 0x1;
constexpr uint32_t SECTOR_FLOW = 0x8;

// The player's ability word; its slope bit lets the player climb steep slopes.
// 0 until the player module installs its reader.
extern uint32_t (*phys_player_ability)();

// Fills the physics motion kind's step and keys and the object module's
// move-and-slide, ground drop, sector-of-point and falling-damage entries.
void phys_install_entries();

void phys_update(GameObject* object, float seconds);
void phys_step_normal(GameObject* object, float seconds);
void phys_step_player(GameObject* object, float seconds);
void phys_step_liquid(GameObject* object, float seconds);
void phys_step_contact(GameObject* object, float seconds);
// Makes the object stand on the face or object under it; quiet suppresses the
// landing sound, damage and event.
void phys_drop_to_ground(GameObject* object, int32_t quiet);
void phys_apply_impulse(GameObject* object, const Vec3* impulse);
void phys_align_to_normal(GameObject* object, const Vec3* normal, float rate);
// v loses rate x seconds of itself (all of it at 1 or more); below the minimum
// speed (when not 0) it stops. A negative rate counts as 0.
void phys_damp(Vec3* v, float rate, float minimum_speed, float seconds);
// 1 when the key is a physics key and the value was accepted (finite reals).
int phys_parse_property(const char* value, GameObject* object, int32_t key);
void phys_stop(GameObject* object);
float phys_radius(const GameObject* object);
// Height of the liquid surface (the liquid sector's highest vertex) above the
// object's position.
float phys_surface_height(const GameObject* object);
