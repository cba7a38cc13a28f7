// Game objects: the fixed array of the current level world with its stack of
// free indices, creation from templates, the per-frame update, lifetimes,
// destruction and damage routing; sector membership, liquid and contacts; the
// object section of world files and the property words of object and template
// lines (docs/formats/object-keys.md). Main thread only.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

struct Face;
struct Model;
struct World;

// The object array and its free-index stack hold at most this many.
constexpr int32_t OBJ_MAX_OBJECTS = 640;

// Non-null: runs each frame for every object whose host_data is non-zero.
extern void (*obj_host_hook)(GameObject* object, float seconds);

// Fills the key hash, sets the serial counter to 1, registers the objects
// section and the free entry; 0 when already started or out of memory.
int obj_init();
void obj_shutdown();

// Storage of world_current.
int obj_alloc_array(int32_t capacity);
// Releases every used object of the world and frees its array.
void obj_free_array(World* world);
void obj_release_all(World* world);
int32_t obj_take_free_slot();
void obj_free_slot(int32_t index);
void obj_rebuild_free_list();
bool obj_is_valid(const GameObject* object);
// Zeroes the record but keeps index and serial; identity orientation; an
// empty visual owned by the object.
void obj_clear(GameObject* object);

// Creation.
GameObject* obj_alloc(int32_t klass);
// The template's record with the object's index, handle, serial and visual
// owner kept, its own visual binding and its own waypoints; null clears.
void obj_copy_template(GameObject* object, const GameObject* source);
void obj_place(GameObject* object, const Vec3* position, const Matrix34* orientation);
// 1, or 0 when the visual already shows that model.
int obj_set_model(GameObject* object, Model* model);
GameObject* obj_spawn(const GameObject* source, const Vec3* position, const Matrix34* orientation,
                      Sector* sector, GameObject* parent);
GameObject* obj_spawn_at_mount(const GameObject* source, GameObject* object);
void obj_setup_by_type(GameObject* object);

// Removal.
void obj_destroy(GameObject* object);
void obj_release(GameObject* object);
void obj_unlink(GameObject* object);
void obj_reclaim(World* world);
void obj_expire(GameObject* object);
GameObject* obj_root_parent(GameObject* object);

// The part of the amount not dealt.
float obj_damage(GameObject* object, GameObject* source, float amount, int32_t kind);

void obj_update_all(float seconds, uint32_t milliseconds);
void obj_apply_motion(GameObject* object, float seconds, uint32_t milliseconds);

// The next spawned object's handle counter and the serial counter, for tests
// and the object section.
uint16_t obj_handle_counter();
void obj_set_handle_counter(uint16_t next);

// Sectors, liquid and contacts.
void obj_set_sector(GameObject* object, Sector* sector, int32_t quiet);
void obj_enter_sector(GameObject* object, Sector* sector, int32_t quiet_liquid, int32_t no_events);
void obj_leave_sector(GameObject* object);
void obj_enter_liquid(GameObject* object, int32_t quiet);
void obj_leave_liquid(GameObject* object, int32_t quiet);
void obj_stand_on_face(GameObject* object, Face* face, int32_t quiet);
void obj_stand_on_object(GameObject* object, GameObject* carrier, MeshFace* polygon,
                         const Vec3* vertices, int32_t quiet);
void obj_ride(GameObject* object, GameObject* carrier);
void obj_detach(GameObject* object);
void obj_detach_riders(GameObject* object);

// The world file.
int obj_parse_section(World* world, int reload);
int obj_parse_line(uint32_t exclusion_mask);
// One key=value word of an object or template line; false when it was not applied.
bool obj_parse_property(const char* key, const char* value, GameObject* object);
bool obj_parse_common_property(int32_t key, const char* value, GameObject* object, bool* taken);
// Class of a class name; 0 when not found.
int32_t obj_class_from_name(const char* word);
// 1..72 from the key hash, 0 when not a key.
int32_t obj_key_from_name(const char* word);

// Property values (docs/formats/object-keys.md), for every module's key
// parser. An integer: decimal, or hexadecimal written 0x...; a real: finite
// decimal; n reals: separated by commas. False leaves the output unchanged.
bool obj_value_int(const char* text, int32_t* value);
bool obj_value_real(const char* text, float* value);
bool obj_value_reals(const char* text, float* values, int n);
