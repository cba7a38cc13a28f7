// Calls of the engine's lower modules into modules built later. Each entry
// starts as a do-nothing default; the owning module sets its entries when it
// starts, and tests set recorders. Entries are never null: to drop one, set the
// default back from eng_entries_defaults().
#pragma once
#include <cstdint>

struct ConsoleCommand;
struct SoundSample;
struct World;

struct EngineEntries {
  // The world's arrays of later modules, freed in this order by world_free
  // (between them the world loader frees its own arrays).
  void (*free_objects)(World* world);
  void (*free_models)(World* world);
  void (*free_sprites)(World* world);
  void (*free_clouds)(World* world);
  void (*free_clips)(World* world);
  void (*free_templates)(World* world);
  void (*free_samples)(World* world);
  void (*free_animsets)(World* world);
  void (*free_aiprofiles)(World* world);
  void (*free_soundsets)(World* world);
  void (*free_beams)(World* world);

  // Bytes that a family's records of the world take, for its memory report.
  int32_t (*model_bytes)(const World* world);
  int32_t (*sprite_bytes)(const World* world);
  int32_t (*clip_bytes)(const World* world);
  int32_t (*sample_bytes)(const World* world);

  // The ambient loop of a sector line: the named sample of the loading world
  // (found or added, not loaded), or null.
  SoundSample* (*ambient_sample)(const char* name);

  // Player slots from the world's player objects, when the world is linked.
  void (*player_slots_build)(World* world);
  // Slot 0 selected, the others released, its overlays made; 1 on success.
  int (*player_select_first)(World* world);

  // Drops every physics body with a ground-drop flag to the ground, when the
  // world is linked.
  void (*drop_objects)(World* world);

  // Registers the console commands (from con_register_commands).
  void (*register_console_commands)();

  // Developer console commands of the script system, taken when the commands
  // register: instance trace, disable, list and dump. The defaults print that
  // there is no script system and give 0.
  int (*script_trace_command)(ConsoleCommand* command, const char* text);
  int (*script_disable_command)(ConsoleCommand* command, const char* text);
  int (*script_list_command)(ConsoleCommand* command, const char* text);
  int (*script_dump_command)(ConsoleCommand* command, const char* text);
};

extern EngineEntries eng_entries;

// The do-nothing table.
const EngineEntries& eng_entries_defaults();
// Every entry back to its default.
void eng_entries_reset();
