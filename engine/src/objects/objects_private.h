// What the object module's files share and nothing outside them needs.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

struct SceneInstance;
struct World;

// The next object serial: 1 at start and at every object section, never 0.
uint32_t obj_next_serial();
void obj_reset_serials();

// While set, leaving sectors raises no events (a world's objects being freed).
extern bool obj_quiet_release;

// Rebinds the visual to a resource of the given instance type, freeing the
// node arrays it had and keeping its animation player. 0 when out of memory.
int obj_visual_bind(SceneInstance* visual, int32_t type, void* resource);

// Waypoints: the object's own copy of the source's, moved by offset, and their release.
void obj_waypoints_copy(GameObject* object, const GameObject* source, const Vec3* offset);
void obj_waypoints_free(GameObject* object);

// Releases every object of the world without touching the current world's
// free-index stack (the world need not be current).
void obj_unlink_all(World* world);

// The key hash of the 72 property keys.
int obj_keys_create();
void obj_keys_destroy();

// Words first.. of the current line as properties; each one skipped is
// reported with the owner's name.
void obj_apply_properties(GameObject* object, int first, const char* owner);
