// Player slots: every player object (class 10) of the world gets one at load,
// holding its start placement, its item counts and its two screen overlays.
// One slot is current. Main thread only.
#pragma once
#include <cstdint>

#include "engine/items.h"
#include "g3d/vec3.h"

struct GameObject;
struct Sector;

constexpr int32_t PLAYER_SLOT_COUNT = 6;

// PlayerSlot::slot_flags
constexpr uint32_t PLAYER_SLOT_IN_USE = 0x1;
constexpr uint32_t PLAYER_SLOT_FILLED = 0x2;
// A player object's class flag: its walking speed is kept at zero.
constexpr uint32_t PLAYER_CLASS_NO_WALK = 0x4000000;

struct PlayerSlot {
  uint32_t slot_flags;
  uint32_t slot_word;  // cleared on release
  ItemState items[ITEM_KIND_COUNT];
  int32_t level_words[3];  // the second is the current weapon item; cleared at level start
  GameObject* slot_object;
  float start_rotation[9];
  Vec3 start_position;
  Sector* start_sector;
  int32_t flash_overlay;  // screen overlay handles, -1 when none
  int32_t tint_overlay;
};

extern PlayerSlot player_slots[PLAYER_SLOT_COUNT];
extern int32_t player_slot_count;
extern int32_t player_current_index;
extern GameObject* player_current_object;
extern PlayerSlot* player_current_slot;

struct World;

// Fills the engine entries for slot building and the first player's selection,
// the player class's update (player_update and the air), and the player's
// ability word (the use probe's) for physics.
void player_install();
// Every class-10 object of the world, in index order, takes the next of the six
// slots; the object is marked inactive until selected.
void player_slots_build(World* world);
void player_select(int32_t n);
// The slot is out of use; while a world exists its object shows its template's
// model again and is hidden (flag 0x80000).
void player_slot_release(int32_t n);
// The overlay pool is prepared and the current slot gets its flash (kind 1) and
// tint (kind 2) overlays; free drops both and forgets the current object and slot.
void player_overlays_create();
void player_overlays_free();

// The current slot's frame: flash fade, weapon and item timers, the fatal fall
// into a sector of flag 0x40 and its fade to death.
void player_update(PlayerSlot* slot, float seconds);
// Slot n's start placement; false (nothing done) unless 0 <= n < count and the
// slot was filled at load.
bool player_goto_start(GameObject* object, int32_t n);
void player_die(GameObject* object);
// A restart (mode bit 1 or developer mode) or the level message; the music restarts.
void player_death_continue(GameObject* object);
// Back at the first slot's start, health from its template.
void player_respawn(GameObject* object);
void player_flash_add(float a, float b, float c);
void player_flash_add_color(int32_t r, int32_t g, int32_t b);
void player_set_tint(float a, float b, float c);
// The input handler the host installs (input_add_handler): steers the player
// from the input actions; 1 when the debug keys took the frame.
int32_t player_input_handler(GameObject* object, float seconds);
