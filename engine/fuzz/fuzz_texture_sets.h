// The texture sets of the two-room fixtures, in memory: one solid frame of
// colour 74, with texture coordinates when the name holds "plates", without
// them otherwise. Null for a name that is no texture set.
#pragma once
#include <cstdint>
#include <cstring>

#include "../../g3d/fuzz/memory_file.h"

inline const memory_file::Block* fuzz_texture_set(const char* name) {
  // WTEX, version 50, flags 2 (coordinates) or 0, 1 frame, 0 images, 8-bit.
  static uint8_t uv_set[100] = {'W', 'T', 'E', 'X', 50, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                                0,   0,   0,   0,   0,  0, 0, 0, 8, 0, 0, 0};
  static uint8_t solid_set[100];
  static const memory_file::Block blocks[2] = {{uv_set, sizeof(uv_set)}, {solid_set, sizeof(solid_set)}};
  static bool filled = false;
  if (!filled) {
    uv_set[80] = 74;
    std::memcpy(solid_set, uv_set, sizeof(uv_set));
    solid_set[8] = 0;
    filled = true;
  }
  if (!memory_file::has_extension(name, ".tex")) return nullptr;
  return &blocks[std::strstr(name, "plates") ? 0 : 1];
}
