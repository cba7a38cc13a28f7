// The template registry: object templates held by name in one process-wide
// hash and, per world, in the array its templates section sizes. Templates are
// game object records that are never updated; objects are copied from them.
#pragma once
#include <cstdint>

#include "engine/defs_names.h"
#include "engine/game_object.h"

struct World;

// Depth of parents followed through the master definition table.
constexpr int DEFS_TEMPLATE_DEPTH_MAX = 16;

// A template a host may supply by name; nothing in the engine fills the table.
struct DefsTemplateEntry {
  const char* name;
  const char* parent;
  const char* text;  // the properties, at most 1799 characters
};
struct DefsTemplateTable {
  int32_t count;
  const DefsTemplateEntry* entries;
};
// Null unless a host sets it.
extern const DefsTemplateTable* defs_template_table;

// Creates the hash, registers the templates section and the free entry.
int defs_template_init();
void defs_template_shutdown();
int defs_template_parse_section(World* world, int reload);
// Count records cleared as objects and numbered (| 0x8000 in the persistent world).
int defs_template_alloc(World* world, int32_t count);
// Takes each template out of the hash, frees its visual and waypoints and the array.
void defs_template_free_all(World* world);
// The named template, or one the master table gives; null for the word for none.
GameObject* defs_template_get(const char* name);
GameObject* defs_template_lookup(const char* name);
int defs_template_insert(GameObject* object);
void defs_template_remove(GameObject* object);
// The current line as {name, parent, properties} into the world; the
// template, or null when dropped.
GameObject* defs_template_parse(World* world);
// Every line up to the block's closing word; failed lines are skipped.
int defs_template_load_listed(World* world);
