// The texture-set registry: texture sets held by name in one process-wide hash
// and, per world, in the array its texsets section sizes. Getting a name finds
// it or loads it into the next free slot of the world being loaded, falling
// back to default.tex.
#pragma once
#include <cstdint>

struct TextureSet;
struct World;

constexpr const char* DEFS_TEXSET_FALLBACK = "default.tex";

int defs_texset_init();
// Destroys the hash and frees the section list.
void defs_texset_shutdown();
// The texsets section (docs/formats/world.md); reload 0 or 3.
int defs_texset_parse_section(World* world, int reload);
// A zeroed array of count sets with their extras; count in use 0.
int defs_texset_alloc(World* world, int32_t count);
// Takes each set of the world out of the hash, frees it and the array.
void defs_texset_free_all(World* world);
// The set of that name (base name, folded, 31 characters), loaded into the
// world being loaded when new; the fallback when it does not load; null when
// neither can be had or the world's array is full, and for the word for none.
TextureSet* defs_texset_get(const char* name, int32_t on_driver_surface, int32_t in_video_memory);
TextureSet* defs_texset_lookup(const char* name);
int defs_texset_insert(TextureSet* set);
void defs_texset_remove(TextureSet* set);
// Bytes held by the set: its record, frames, images and their levels.
int32_t defs_texset_memory_size(const TextureSet* set);

// The current texsets section: one set per line read, in file order. Faces
// name sets by line; the geometry section forgets the list when it is done.
int32_t defs_texset_section_lines();
TextureSet* defs_texset_section_set(int32_t line);
void defs_texset_section_forget();
