// Mutated sprite files give a definition or none, never read or write out of
// bounds; a definition's corners and texture coordinates are read the way the
// sprite drawer reads them, and the world that holds it frees it.
#include <cstdint>
#include <cstring>

#include "engine/defs_hooks.h"
#include "engine/defs_sprite.h"
#include "engine/defs_texset.h"
#include "engine/world.h"
#include "g3d/sprite.h"
#include "platform/rounding.h"
#include "../../g3d/fuzz/memory_file.h"

namespace {

// WTEX, version 50, flags 2 (coordinates), 1 frame, 0 images, 8-bit; a frame of colour 74.
uint8_t set_bytes[100] = {'W', 'T', 'E', 'X', 50, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                          0,   0,   0,   0,   0,  0, 0, 0, 8, 0, 0, 0};

// Texture sets are one solid frame; every other name (the sprite and its
// fallback) opens the input.
memory_file::Block choose_block(const char* name) {
  if (memory_file::has_extension(name, ".tex")) return {set_bytes, sizeof(set_bytes)};
  return memory_file::input;
}

void start_once(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static bool started = false;
  if (started) return;
  set_bytes[80] = 74;
  memory_file::choose = choose_block;
  world_init();
  defs_texset_init();
  defs_sprite_init();
  defs_install_load_hooks();
  started = true;
}

}  // namespace

uint32_t fuzz_sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  start_once(data, size);
  World* world = world_alloc();
  world_loading = world;
  if (defs_texset_alloc(world, 2) && defs_sprite_alloc(world, 2)) {
    if (const SpriteDef* sprite = defs_sprite_get("fuzz.spr")) {
      uint32_t sum = uint32_t(rnd_trunc(sprite->radius)) + uint32_t(sprite->kind);
      for (uint32_t c = 0; c < sprite->face.corner_count; ++c) {
        sum += uint32_t(sprite->face.vertex_indices[c]);
        if (sprite->face.uv_indices) sum += uint32_t(rnd_trunc(sprite->corner_uvs[sprite->face.uv_indices[c]].u));
      }
      fuzz_sink = sum;
    }
  }
  world_free(world);
  return 0;
}
