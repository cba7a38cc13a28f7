// Mutated colour-map files give a map with its tables or the default, never a
// read or write out of bounds.
#include <cstdint>

#include "g3d/color_map.h"
#include "memory_file.h"

uint32_t fuzz_sink;  // keeps the reads of what was loaded

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  ColorMap* map = g3d_colormap_load("fuzz.cmp");
  if (!map) return 0;
  uint32_t sum = 0;
  if (map->shade_table) sum += map->shade_table[63 * 256 + 255];
  if (map->blend_table) sum += map->blend_table[65535];
  if (map->shade16) sum += map->shade16[63 * 256 + 255];
  if (map->blend16) sum += map->blend16[65535];
  fuzz_sink = sum;
  g3d_colormap_free(map);
  return 0;
}
