// The script system's life cycle, the programs and instances of each world,
// the world-file sections that make them, and the per-frame tick.
#pragma once
#include <cstdint>

struct ConsoleCommand;
struct ScriptInstance;
struct ScriptMemoryStats;
struct ScriptProgram;
struct World;

// Instance handles carry this bit in the persistent world.
inline constexpr int32_t kScriptPersistentHandle = 0x8000;
// Counts of the programs and instances sections.
inline constexpr int32_t kScriptMaxSectionCount = 4096;

// The global table, the program hash, the timer slot of the scheduler and the
// two world-file sections; 0 (reported) on failure.
int script_init();
void script_shutdown();
// Fills the engine's script hook table with this system's entries.
void script_install_engine_hooks();

// Binds the declared variables of every instance, hooks the current world's
// and sends event 16; once per level (0 when already started).
int script_level_start();
// Event 22 to every instance (unless announced already), hook tables emptied;
// persistent instances keep their times as time left until the next level start.
void script_level_end();
// Event 22 to every instance ahead of the level's end, for a host that counts
// what the scripts hand out last; each level's instances hear it once.
void script_level_end_announce();
// Timers, sleepers and waiters of the current world, then of the persistent
// world, in index order.
void script_tick_all();
void script_free_world(World* world);
void script_memory_stats(const World* world, ScriptMemoryStats* stats);

int script_programs_parse_section(World* world, int mode);
int script_instances_parse_section(World* world, int mode);
// Zero-filled arrays of n programs or instances for the world; false when it
// has one already or memory runs out.
bool script_programs_alloc(World* world, int32_t n);
bool script_instances_alloc(World* world, int32_t n);

// The program of that name (folded base name), compiled into the loading
// world's array when it is new; null when it cannot be had.
ScriptProgram* script_program_get(const char* name);
// A new instance of the named program in the loading world; null on failure.
ScriptInstance* script_instance_create(const char* program_name);
ScriptInstance* script_instance_from_handle(int32_t handle);

// The world that get-or-load fills: the world being loaded, else the level
// world, else the persistent world.
World* script_loading_world();

// The console command: prints an instance of the current world (argument its
// index) and its variables, or a usage line.
int script_cmd_dump(ConsoleCommand* command, const char* text);
// Console commands on instance n of the level world: toggle its trace flag,
// toggle its disabled flag; and the list of the level's instances.
int con_cmd_script_trace(ConsoleCommand* command, const char* text);
int con_cmd_script_disable(ConsoleCommand* command, const char* text);
int con_cmd_list_scripts(ConsoleCommand* command, const char* text);
