// State shared by the files of the script system.
#pragma once
#include <cstdint>

#include "engine/world.h"
#include "script/program.h"

struct NameHash;

struct ScriptSystem {
  NameHash* programs;      // name -> ScriptProgram, shared by every world
  bool level_started;      // between script_level_start and script_level_end
  bool level_end_sent;     // event 22 already announced for this level
  bool persistent_times_left;  // persistent instances hold time left, not game times
};
extern ScriptSystem script_system;

// Game milliseconds.
int32_t script_now();
// True when `now` is at or past `time` (wrapping arithmetic).
inline bool script_time_reached(int32_t now, int32_t time) {
  return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(time)) >= 0;
}
bool script_world_is_persistent(const World* world);
// Calls fn for every instance of the persistent world, then the current world
// (current first when `current_first`).
template <class Fn>
void script_for_each_instance(bool current_first, Fn fn) {
  World* order[2] = {world_persistent, world_current};
  if (current_first) {
    order[0] = world_current;
    order[1] = world_persistent;
  }
  for (int k = 0; k < 2; ++k) {
    World* world = order[k];
    if (!world || (k == 1 && world == order[0])) continue;
    // The count is read each time: a handler may create instances.
    for (int32_t i = 0; i < world->instance_count; ++i) fn(&world->instances[i]);
  }
}
