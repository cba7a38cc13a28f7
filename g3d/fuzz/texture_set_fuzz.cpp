// Mutated texture-set files load or are rejected, never read or write out of bounds.
#include <cstdint>

#include "g3d/texture_set.h"
#include "memory_file.h"
#include "platform/display_surface.h"

uint32_t fuzz_sink;  // keeps the reads of what was loaded

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  TextureSet* set = g3d_texset_load("fuzz.tex", 0, 0);
  if (!set) return 0;
  // Touch what the back ends read: every frame, its image and every level's last texel.
  uint32_t sum = 0;
  for (uint32_t i = 0; i < set->frame_count; ++i) {
    const TextureFrame* f = set->frames[i];
    sum += f->color;
    if (!f->image) continue;
    for (uint32_t k = 0; k < f->image->level_count; ++k) {
      const DisplaySurface* level = f->image->levels[k];
      sum += level->pixels[level->format.frame_bytes - 1];
    }
  }
  fuzz_sink = sum;
  g3d_texset_free(set);
  return 0;
}
