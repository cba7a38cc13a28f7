// The AI-profile registry: profiles (docs/formats/ai-profile.md) held by name
// in one process-wide hash and, per world, in the array its aiprofiles section
// sizes. Getting a name finds it or loads it into the next free slot of the
// world being loaded, falling back to default.aip.
#pragma once
#include <cstdint>

#include "engine/defs_names.h"

#include "engine/ai_behaviour_kinds.h"

struct World;

constexpr int AI_PROFILE_ENTRIES = 12;

struct AiProfile {
  int32_t profile_index;  // position in the world's array
  float value_a;
  float value_b;
  float probe_height;
  float sight_range;
  float hearing_range;
  float view_cone_cos;  // cosine of half the key's full cone
  float value_g;
  float value_h;
  int32_t entry_count;  // 0..12
  AiBehaviourEntry entries[AI_PROFILE_ENTRIES];
  char name[32];
};

// Creates the hash and registers the aiprofiles section.
int defs_aiprof_init();
void defs_aiprof_shutdown();
// The aiprofiles section (docs/formats/world.md); reload 0 only.
int defs_aiprof_parse_section(World* world, int reload);
// A zeroed array of count profiles; count in use 0.
int defs_aiprof_alloc(World* world, int32_t count);
// Takes each profile of the world out of the hash and frees the array.
void defs_aiprof_free_all(World* world);
// The profile of that name (base name, folded, 31 characters), loaded into the
// world being loaded when new; the fallback when it does not load; null for
// the word for none, when neither can be had, or when the array is full.
AiProfile* defs_aiprof_get(const char* name);
AiProfile* defs_aiprof_lookup(const char* name);
int defs_aiprof_insert(AiProfile* profile);
void defs_aiprof_remove(AiProfile* profile);
// Reads a profile file into the record: 1 once the file opened and gave its
// first line.
int defs_aiprof_load(const char* file_name, AiProfile* profile);
