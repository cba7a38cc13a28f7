// Calls from the script system into modules built after it: game objects and
// the registries of templates, clips and samples. Each
// entry starts as a default meaning "no such module" (no objects, every lookup
// -1); the owning module sets its entries when it starts, tests set fakes.
#pragma once
#include <cstdint>

struct GameObject;
struct ScriptInstance;
struct World;

struct ScriptLinks {
  // The object of that index in the world when its slot is in use, else null.
  GameObject* (*object_at)(World* world, int32_t index);
  // The world's object slot count.
  int32_t (*object_slots)(const World* world);
  int32_t (*object_index)(const GameObject* object);
  uint32_t (*object_serial)(const GameObject* object);
  int32_t (*object_class)(const GameObject* object);
  // Its first (0) or second (1) script instance, or null.
  ScriptInstance* (*object_script)(const GameObject* object, int32_t which);
  // Sets the object's hooked flag.
  void (*object_mark_hooked)(GameObject* object);
  // The two low bits of its mover state (moving, turning); 0 without a mover.
  int32_t (*object_mover_bits)(const GameObject* object);
  // Which of the object's timers are due at `now` (game ms): a due periodic
  // timer is re-armed for now + its period, a due one-shot timer disarmed.
  void (*object_timers_due)(GameObject* object, int32_t now, bool* periodic, bool* oneshot);

  // Index in the loading world's array (0x8000 in the persistent world) of a
  // named resource, got or loaded; -1 when it fails.
  int32_t (*template_index)(const char* name);
  int32_t (*clip_index)(const char* name);
  int32_t (*sample_index)(const char* name);
};

extern ScriptLinks script_links;

// Every entry back to its default.
void script_links_reset();
