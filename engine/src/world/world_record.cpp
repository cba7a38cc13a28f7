// The World record's life: allocation, the engine's world pointers, freeing in
// the fixed order of the modules that own each array, and the runtime reset.
#include <cstring>

#include "engine/defs_texset.h"
#include "engine/entries.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/color_map.h"
#include "platform/runtime.h"
#include "world_private.h"

World* world_current = nullptr;
World* world_persistent = nullptr;
World* world_loading = nullptr;
// Gates world_unload_level; cleared there and in world_shutdown.
bool world_level_loaded = false;
char level_label[32] = {};

// The division catches a product that would wrap around size_t and give a block too small for its
// records. As a count of 0 also gives null, callers must test the count before calling null a
// failure.
void* world_calloc(size_t count, size_t size) {
  if (count == 0 || size == 0 || count > SIZE_MAX / size) return nullptr;
  void* block = sys_services()->Allocate(count * size);
  if (block) std::memset(block, 0, count * size);
  return block;
}

void world_release(void* block) {
  if (block) sys_services()->Free(block);
}

// The zeroed record has null arrays and counts of 0, so world_release passes over arrays that were
// never allocated.
World* world_alloc() { return static_cast<World*>(world_calloc(1, sizeof(World))); }

namespace {

// Each map's tables go before the array, since the maps that name them live in it.
void free_colormaps(World* world) {
  for (int32_t i = 0; i < world->colormap_count; ++i) g3d_colormap_free_tables(&world->colormaps[i]);
  world_release(world->colormaps);
  world->colormaps = nullptr;
  world->colormap_count = 0;
}

// No engine pointer may name a freed world; a level world's registries fall
// back to filling the persistent world.
void forget_pointers(World* world) {
  // The order matters: world_persistent is cleared before world_loading falls back to it, so
  // freeing the persistent world while it is loading leaves null, not a dangling pointer.
  if (world_current == world) world_current = nullptr;
  if (world_persistent == world) world_persistent = nullptr;
  if (world_loading == world) world_loading = world_persistent;
}

}  // namespace

void world_free(World* world) {
  if (!world) return;
  free_colormaps(world);
  eng_entries.free_objects(world);
  world_sector_free_all(world);
  eng_entries.free_models(world);
  eng_entries.free_sprites(world);
  eng_entries.free_clouds(world);
  eng_entries.free_clips(world);
  eng_entries.free_templates(world);
  world_release(world->vertices);
  world_release(world->vertex_work);
  world_release(world->vertex_aux);
  world_release(world->vertex_light);
  world_release(world->texcoords);
  world_face_free_all(world);
  world_release(world->vertex_stamp);
  defs_texset_free_all(world);
  eng_entries.free_samples(world);
  script_hooks.free_world(world);
  eng_entries.free_animsets(world);
  eng_entries.free_aiprofiles(world);
  eng_entries.free_soundsets(world);
  eng_entries.free_beams(world);
  // The calls above still read the record, so the pointers to it and then the record itself go
  // last.
  forget_pointers(world);
  world_release(world);
}

// Does nothing unless a level is loaded, whatever world_current points to.
void world_unload_level() {
  if (!world_level_loaded) return;
  world_free(world_current);
  world_current = nullptr;
  world_level_loaded = false;
}

// If both pointers name one world, the first call clears them both through forget_pointers, and
// the second gets null and returns.
void world_shutdown() {
  world_free(world_current);
  world_free(world_persistent);
  world_current = world_persistent = world_loading = nullptr;
  world_level_loaded = false;
  world_started = false;
}

// Clears the stamps and vertex light but keeps the arrays. The vertex arrays come from world_link,
// so an unlinked world may lack them.
void world_reset_runtime(World* world) {
  if (!world) return;
  for (int32_t i = 0; i < world->vertex_count; ++i) {
    if (world->vertex_stamp) world->vertex_stamp[i] = 0;
    if (world->vertex_light) world->vertex_light[i] = 0;
  }
  for (int32_t i = 0; i < world->face_count; ++i) world->faces[i].frame_stamp = 0;
  for (int32_t i = 0; i < world->sector_count; ++i) world->sectors[i].frame_stamp = 0;
}

int world_select_first_player(World* world) {
  eng_entries.player_select_first(world);
  return 1;
}
