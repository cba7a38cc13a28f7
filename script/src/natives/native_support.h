// Helpers the native families share.
#pragma once
#include <cstdint>

#include "engine/world.h"

struct GameObject;
struct ScriptInstance;

// The scheduler slot whose delayed events are script timers.
inline constexpr int32_t kScriptTimerSlot = 4;

// Registries fill the loading world; during a level a find native loads into
// the level world.
class LoadingIntoLevel {
 public:
  LoadingIntoLevel() : saved_(world_loading) {
    if (!world_loading) world_loading = world_current;
  }
  ~LoadingIntoLevel() { world_loading = saved_; }
  LoadingIntoLevel(const LoadingIntoLevel&) = delete;
  LoadingIntoLevel& operator=(const LoadingIntoLevel&) = delete;

 private:
  World* saved_;
};

// A bit word argument: the integer's bits.
uint32_t nat_pop_bits(ScriptInstance* in);

// A player object (class 10) whose player slot is set.
bool nat_player_with_slot(const GameObject* object);

// What the families forget when a level ends: the remembered instance, the
// view-cone search's results.
void nat_general_level_end();
void nat_ai_level_end();
