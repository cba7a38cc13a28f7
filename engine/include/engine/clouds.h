// Point-cloud objects (class 11, controller kind 7): camera-facing points as
// smoke, sparks, dust or swarms, either copied from a named point-cloud
// definition of the world or scattered at spawn from the object's properties.
// The points' frames age toward the set's last frame as the object's life
// runs out; the cloud may grow; at the end of its life it thins out and lives
// on, or goes. Main thread only.
#pragma once
#include <cstdint>

struct GameObject;
struct PointCloud;
struct World;

// ObjCloud::class_flags (key 22).
constexpr uint32_t CLOUD_GROWS = 0x1;
constexpr uint32_t CLOUD_RANDOM_START_FRAME = 0x4;
constexpr uint32_t CLOUD_THINS = 0x8;
constexpr uint32_t CLOUD_LEVEL_0 = 0x10;
constexpr uint32_t CLOUD_AGES = 0x20;

// Definitions allocated in a world on first use.
constexpr int32_t CLOUD_DEFS_PER_WORLD = 64;

// Creates the definition hash and installs the cloud class, controller and
// key-48 entries of the object module and the world's free entry; 1, or 0
// with a diagnostic when the hash cannot be made.
int cloud_init();
void cloud_shutdown();
// The definition of that name in the loading world (else the current one),
// read from its file on first use; null when it cannot be had.
PointCloud* cloud_def_get(const char* name);
int cloud_def_alloc(World* world, int32_t count);
void cloud_free_all(World* world);
// 1 when the key is a cloud key and its value was accepted: 44 the texture
// set, 46 the point count (1..256), the others finite reals. (Key 22, the
// flags, is the object module's, as for every class with keys.)
int cloud_parse_keys(const char* value, GameObject* object, int32_t key);
void cloud_spawn_init(GameObject* object);
void cloud_update(GameObject* object, float seconds);
void cloud_expire(GameObject* object);
void cloud_destroy(GameObject* object);
