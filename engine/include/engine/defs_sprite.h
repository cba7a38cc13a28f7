// The sprite-definition registry: sprite definitions (docs/formats/sprite.md)
// held by name in one process-wide hash and, per world, in the array its
// sprites section sizes. Getting a name finds it or loads it into the next
// free slot of the world being loaded; only a file that does not open falls
// back to default.spr.
#pragma once
#include <cstdint>

#include "engine/defs_names.h"

struct SpriteDef;
struct World;

// Creates the hash (reporting when it cannot) and registers the sprites section.
int defs_sprite_init();
void defs_sprite_shutdown();
// The sprites section (docs/formats/world.md); reload 0 only.
int defs_sprite_parse_section(World* world, int reload);
int defs_sprite_alloc(World* world, int32_t count);
// Takes each definition of the world out of the hash, frees its arrays (not its
// texture set, which the texture-set registry owns) and the array.
void defs_sprite_free_all(World* world);
// The definition of that name (base name, folded, 31 characters); null for the
// word for none, a bad line, a failed set-up or a full array.
SpriteDef* defs_sprite_get(const char* name);
SpriteDef* defs_sprite_lookup(const char* name);
int defs_sprite_insert(SpriteDef* sprite);
void defs_sprite_remove(SpriteDef* sprite);
// Bytes held by the definition: its record and arrays.
int32_t defs_sprite_memory_size(const SpriteDef* sprite);
