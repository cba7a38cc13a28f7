// The engine's spine: one start of every module in a fixed order, one
// shutdown, the persistent and level worlds, the level's start, begin and end,
// the per-frame update and the render entry. The host drives it; main thread only.
#pragma once
#include <cstdint>

#include "platform/host_services.h"

extern HostServices* eng_services;  // the table given to eng_init
extern bool eng_started;            // between a successful eng_init and eng_shutdown
extern bool eng_level_started;      // between eng_level_start and eng_level_end

// The persistent world's fixed file name.
constexpr const char* ENG_PERSISTENT_WORLD = "persistent.wld";

// Starts every module (each one even after another failed); the state words
// are cleared. False when any counted start-up failed: the others stay started.
bool eng_init(HostServices* services);
void eng_shutdown();

// A new world as the persistent one (flag bit 0); false when it did not load
// (the pointer is then null).
bool eng_load_persistent_world(const char* file_name);
void eng_free_persistent_world();

// Loads the level into world_current, selects the first player and starts the
// level; false (world_current null) when the file did not load.
bool eng_load_level(const char* file_name);
bool eng_level_start();
// After the host's own set-up: event 3 to every instance, event 15 to each
// object's script, creatures' health scaled, the level message.
void eng_level_begin();
// The level message (the level's file name), shown when a level begins and
// when a player dies with no restart allowed.
void eng_show_level_message();
// Does the work once per started level.
void eng_level_end();

// One frame of every module; 1 when the engine is frozen, else 0.
int eng_frame();
// The current camera placed and the world drawn; nothing while frozen.
void eng_render();

// Called with a step's name at each module call of eng_level_start,
// eng_level_end, eng_frame and eng_render while set (tests watch the order); null in a normal run.
extern void (*eng_trace_hook)(const char* step);
