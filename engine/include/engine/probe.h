// The use probe: short rays from the user's eye, ahead then tilted down and up,
// choose the first face or object whose scripts handle a use event the mode
// allows, and send it that event. The hold count freezes the player's controls
// during uses and dialogue. Main thread only.
#pragma once
#include <cstdint>

struct Face;
struct GameObject;
struct Matrix34;
struct Sector;
struct Vec3;

// Use-event bits.
constexpr uint32_t PROBE_BIT_USE = 0x40000000;       // event 1
constexpr uint32_t PROBE_BIT_TAKE = 0x800;           // event 26
constexpr uint32_t PROBE_BIT_EVENT46 = 0x2000;
constexpr uint32_t PROBE_BIT_EVENT42 = 0x4000;
constexpr uint32_t PROBE_BIT_EVENT43 = 0x8000;
constexpr uint32_t PROBE_BIT_EVENT44 = 0x10000;
constexpr uint32_t PROBE_BIT_EVENT45 = 0x20000;
constexpr uint32_t PROBE_BIT_EVENT47 = 0x100000;
constexpr uint32_t PROBE_BIT_WITH_VALUE = 0x10000000;  // event 48
constexpr uint32_t PROBE_ALL_USE_BITS = PROBE_BIT_USE | PROBE_BIT_TAKE | PROBE_BIT_EVENT46 | PROBE_BIT_EVENT42 |
                                       PROBE_BIT_EVENT43 | PROBE_BIT_EVENT44 | PROBE_BIT_EVENT45 | PROBE_BIT_EVENT47 |
                                       PROBE_BIT_WITH_VALUE;

// Ability word bits.
constexpr uint32_t PROBE_ABILITY_MODE0 = 0x100000;
constexpr uint32_t PROBE_ABILITY_LONG_REACH = 0x80000;

// Feedback line keys of the host's string table.
constexpr const char* PROBE_LINE_NOTHING_A = "use_nothing_a";
constexpr const char* PROBE_LINE_NOTHING_B = "use_nothing_b";
constexpr const char* PROBE_LINE_NO_TARGET_A = "use_item_nothing_a";
constexpr const char* PROBE_LINE_NO_TARGET_B = "use_item_nothing_b";

struct ProbeState {
  GameObject* user;
  GameObject* hit_object;
  uint32_t hit_serial;  // the hit object's serial when chosen: a deferred event for a reused slot is dropped
  Face* hit_face;
  int32_t event;  // 0 none
  int32_t value;
  bool anim_running;
  int32_t anim_layer;  // the use clip's layer on the user's player while it runs
  bool hold_taken;     // the running use clip holds the player's controls
  int32_t hold_count;
  uint32_t mask_a;  // mode 2
  uint32_t mask_b;  // mode 1
  uint32_t ability;
};

extern ProbeState probe;

int32_t probe_busy_begin();
int32_t probe_busy_end();
void probe_use(GameObject* object, int32_t mode);
void probe_use_with_value(GameObject* object, int32_t value);
void probe_cast(GameObject* object, uint32_t mask, int32_t mode);
int32_t probe_ray(GameObject* object, const Matrix34* placement, const Vec3* eye, Sector* sector, float reach,
                  uint32_t mask);
uint32_t probe_object_events(const GameObject* object);
uint32_t probe_face_events(const Face* face);
int32_t probe_pick_event(uint32_t bits, uint32_t mask);
void probe_fire_event();
// The use clip's event callback (user: the probing object). Its use point
// (event 16) sends the chosen event and releases the hold; its end (event 0)
// without one drops the event and releases the hold the use took. Every event
// goes on to the animation set's handler.
void probe_anim_callback(void* user, int32_t layer, int32_t event);
// The player's frame: a use clip of the object held frozen at its end ends the
// use as its end would.
void probe_check_held_clip(const GameObject* object);
// A level starts: no probe, no holds, the player's held bit cleared; the masks
// and the ability word stay.
void probe_level_start();
