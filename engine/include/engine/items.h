// Item kinds: up to 50 kinds of things a player carries, defined once for the
// game, counted per player slot. An object without a player slot, a kind that is
// not defined, or a kind number outside 0..49 has nothing: reads give 0, writes
// do nothing. Game time is clock_game_s. Main thread only.
#pragma once
#include <cstdint>

struct GameObject;
struct ScriptInstance;

constexpr int32_t ITEM_KIND_COUNT = 50;
constexpr int32_t ITEM_NAME_SIZE = 128;

// ItemKind::kind_flags
constexpr uint32_t ITEM_DEFINED = 0x1;
constexpr uint32_t ITEM_LISTED = 0x4;
constexpr uint32_t ITEM_TIMER_EVENTS = 0x8;
constexpr uint32_t ITEM_DAMAGE = 0x10;
constexpr uint32_t ITEM_ENABLED_AT_INIT = 0x20;
constexpr uint32_t ITEM_LEVEL_RESET = 0x40;

// ItemState::state_flags
constexpr uint32_t ITEM_CHANGED = 0x1;
constexpr uint32_t ITEM_MARKED = 0x2;
constexpr uint32_t ITEM_ENABLED = 0x4;
constexpr uint32_t ITEM_HELD = 0x8;

struct ItemKind {
  uint32_t kind_flags;
  char kind_name[ITEM_NAME_SIZE];
  float min_count;
  float max_count;
  ScriptInstance* kind_script;  // may be null
};

struct ItemState {
  float count;
  uint32_t state_flags;
  float timer_start;   // -1 when stopped
  float timer_period;  // -1 when stopped
  float timer_next;    // -1 when none
};

extern ItemKind item_kinds[ITEM_KIND_COUNT];

void attr_define(int32_t n, ScriptInstance* script, const char* name, float min, float max,
                 uint32_t flags);
// Every kind undefined again, and attr_level_reset's first call still to come
// (program start and tests).
void attr_clear_kinds();
ItemKind* attr_kind(int32_t n);  // null outside 0..49
float attr_min(GameObject* object, int32_t n);
float attr_max(GameObject* object, int32_t n);
void attr_kind_add_flags(GameObject* object, int32_t n, uint32_t bits);
int32_t attr_nth_listed(int32_t k);
ItemKind* attr_kind_if_held(GameObject* object, int32_t n);

float attr_get(GameObject* object, int32_t n);
// The count clamped to the kind's bounds; event 20 and the changed flag when it moved.
float attr_set(GameObject* object, int32_t n, float value);
float attr_add(GameObject* object, int32_t n, float delta);
void attr_set_marked(GameObject* object, int32_t n, bool on);
bool attr_is_marked(GameObject* object, int32_t n);
void attr_set_enabled(GameObject* object, int32_t n, bool on);
bool attr_is_enabled(GameObject* object, int32_t n);
void attr_set_held(GameObject* object, int32_t n, bool on);
int32_t attr_get_weapon(GameObject* object);
void attr_set_weapon(GameObject* object, int32_t n);

bool attr_use(GameObject* object, int32_t n);
bool attr_start_timer(GameObject* object, ScriptInstance* script, float period, int32_t n);
float attr_stop_timer(GameObject* object, ScriptInstance* script, int32_t n);
void attr_update_timers(GameObject* object, float seconds);

// Sends the event to the script of every enabled item whose kind shares a bit
// with the mask; each answer becomes the value (no answer keeps it). Returns it.
float attr_broadcast_event(GameObject* object, int32_t sender_kind, int32_t sender_id, int32_t event,
                           uint32_t kind_mask, float value, int32_t integer_value, float r3, float r4);
void attr_notify_all(GameObject* object, GameObject* other);
void attr_init_object(GameObject* object);
void attr_level_reset(GameObject* object);
