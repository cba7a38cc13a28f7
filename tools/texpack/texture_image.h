// One image of a set: level 0 from a pattern or a BMP, quantised to the palette,
// and its mip levels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "texture_description.h"

struct PackedImage {
  int width = 0;
  int height = 0;
  bool keyed = false;
  std::vector<std::vector<uint8_t>> levels;  // level k: (width >> k) x (height >> k)
  int mean_colour = 0;                       // nearest to the mean of level 0's opaque texels
};

// Level k + 1 averages the palette colours of each 2x2 block of level k and
// takes the nearest palette colour. In keyed images the key is texel 0, opaque
// texels never become 0, and a block with 2 or more key texels becomes key.
bool BuildImage(const ImageEntry& desc, const Palette& palette, PackedImage* out, std::string* error);
