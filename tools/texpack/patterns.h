// Procedural patterns for texpack. Each fills an RGB image of the described size
// (wrapping at the edges, so the result tiles) and, for keyed patterns, a key
// mask. Reproducible: the only randomness is a hash of the description's seed.
#pragma once
#include <string>
#include <vector>

#include "texture_description.h"

struct Texel {
  float r = 0, g = 0, b = 0;
  bool key = false;
};

// False with a message for an unknown pattern or bad arguments.
bool RenderPattern(const ImageEntry& desc, std::vector<Texel>* texels, std::string* error);
