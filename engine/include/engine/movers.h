// Movers (motion kind 2): scripted platforms, doors and lifts sent along their
// waypoints, straight to one, swinging about a pivot or turning through angles.
// They move through move-and-slide with riders carried; their scripts hear
// event 11 when they stop and event 5 while a leg stays blocked. Main thread only.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct GameObject;

// ObjMover::mover_mode
constexpr uint32_t MOVER_LEG = 0x1;
constexpr uint32_t MOVER_SWING = 0x2;
constexpr uint32_t MOVER_FOLLOW = 0x4;
constexpr uint32_t MOVER_PIVOT = 0x10;
constexpr uint32_t MOVER_FREE_TURN = 0x40;
constexpr uint32_t MOVER_PAUSED = 0x80;

// Sound slots of a mover's set.
constexpr int32_t MOVER_SOUND_START = 3;
constexpr int32_t MOVER_SOUND_STOP = 4;
constexpr int32_t MOVER_SOUND_MOVING = 5;

// Fills the mover entries of the object module (step, keys, waypoint copy and free).
void mover_install();

// Goto and follow refuse a waypoint outside the list and a speed of 0 or less.
void mover_goto_waypoint(GameObject* object, int32_t n, float speed);
void mover_follow_to(GameObject* object, int32_t n, float speed);
void mover_swing_about(GameObject* object, const Vec3* pivot, const Vec3* angles, float seconds);
void mover_turn_by(GameObject* object, const Vec3* angles);
void mover_next_leg(GameObject* object);
float mover_leg_setup(GameObject* object, int32_t waypoint);
void mover_turn_setup(GameObject* object, const Vec3* angles, float seconds);
void mover_update(GameObject* object, float seconds);
void mover_leg_done(GameObject* object);
void mover_stop(GameObject* object);
void mover_blocked(GameObject* object);
int mover_pause(GameObject* object);
int mover_resume(GameObject* object);
// Keys 33 (one waypoint: x,y,z,pitch,heading,roll) and 34 (the list's size).
int mover_parse_keys(const char* value, GameObject* object, int32_t key);
void mover_copy_waypoints(GameObject* object, const GameObject* source, const Vec3* offset);
void mover_free_waypoints(GameObject* object);
