#include "engine/entries.h"

#include "engine/console.h"

namespace {

void no_free(World*) {}
int32_t no_bytes(const World*) { return 0; }
SoundSample* no_sample(const char*) { return nullptr; }
void no_world_step(World*) {}
int first_player_selected(World*) { return 1; }
void no_commands() {}
int no_scripts(ConsoleCommand*, const char*) {
  con_print("no script system");
  return 0;
}

// A new entry needs a default here: callers such as con_register_commands do not test for null.
constexpr EngineEntries kDefaults = {
    .free_objects = no_free,
    .free_models = no_free,
    .free_sprites = no_free,
    .free_clouds = no_free,
    .free_clips = no_free,
    .free_templates = no_free,
    .free_samples = no_free,
    .free_animsets = no_free,
    .free_aiprofiles = no_free,
    .free_soundsets = no_free,
    .free_beams = no_free,
    .model_bytes = no_bytes,
    .sprite_bytes = no_bytes,
    .clip_bytes = no_bytes,
    .sample_bytes = no_bytes,
    .ambient_sample = no_sample,
    .player_slots_build = no_world_step,
    .player_select_first = first_player_selected,
    .drop_objects = no_world_step,
    .register_console_commands = no_commands,
    .script_trace_command = no_scripts,
    .script_disable_command = no_scripts,
    .script_list_command = no_scripts,
    .script_dump_command = no_scripts,
};

}  // namespace

EngineEntries eng_entries = kDefaults;

const EngineEntries& eng_entries_defaults() { return kDefaults; }

// Drops everything installed so far, so modules have to install their entries again afterwards.
void eng_entries_reset() { eng_entries = kDefaults; }
