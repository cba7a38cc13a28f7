// Mutated world files load or are rejected, never read or write out of bounds;
// what loaded is walked the way the renderer and collision walk it.
#include <cstdint>
#include <cstring>

#include "engine/defs_texset.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "fuzz_texture_sets.h"

namespace {

// A texture set is one solid frame, with texture coordinates when its name holds
// "plates" (as in the seed), without them otherwise; the world and its colour
// maps read the input (a colour map that is no colour-map file is the default).
memory_file::Block choose_block(const char* name) {
  const memory_file::Block* set = fuzz_texture_set(name);
  return set ? *set : memory_file::input;
}

void start_once(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static bool started = false;
  if (started) return;
  memory_file::choose = choose_block;
  world_init();
  defs_texset_init();
  started = true;
}

}  // namespace

uint32_t fuzz_sink;
float fuzz_reals;
uint32_t fuzz_loaded;  // inputs that loaded, for a look in a debugger

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  start_once(data, size);
  world_current = world_alloc();
  if (!world_load(world_current, "fuzz.wld")) return 0;
  ++fuzz_loaded;
  const World* w = world_current;
  uint32_t sum = 0;
  float reals = 0.0f;  // any value, inf and nan included, adds without harm
  for (int32_t i = 0; i < w->face_count; ++i) {
    const Face& face = w->faces[i];
    for (uint32_t c = 0; c < face.mesh_face.corner_count; ++c) {
      reals += w->vertices[face.mesh_face.vertex_indices[c]].x;
      if (face.mesh_face.uv_indices) reals += w->texcoords[face.mesh_face.uv_indices[c]].u;
      reals += face.corner_levels[c];
    }
    if (face.link) sum += face.link->partner->face->index + (face.link->destination ? 1u : 0u);
  }
  for (int32_t i = 0; i < w->sector_count; ++i) {
    const Sector& s = w->sectors[i];
    for (int32_t k = 0; k < s.vertex_list_count; ++k) reals += w->vertices[s.vertex_list[k]].y;
    for (int32_t k = 0; k < s.face_count; ++k) sum += s.first_face[k].index;
    for (const PortalLink* l = s.first_link; l; l = l->next) sum += l->face->index;
  }
  fuzz_sink = sum;
  fuzz_reals = reals;
  world_free(world_current);
  return 0;
}
