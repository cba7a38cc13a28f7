// A texture frame with an image of 1 to 4 mip levels on memory surfaces (pitch =
// width), a colour map with an aligned shade table, for driver tests.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"

struct TestTexture {
  std::vector<std::vector<uint8_t>> texels;
  DisplaySurface surfaces[4]{};
  TextureImage image{};
  TextureFrame frame{};

  // texel(level, column, row)
  TestTexture(int log2w, int log2h, int levels, bool keyed, std::function<uint8_t(int, int, int)> texel) {
    image.flags = keyed ? G3D_IMAGE_KEYED : 0;
    image.log2_width = log2w;
    image.u_mask = (1u << log2w) - 1;
    image.v_mask = (1u << log2h) - 1;
    image.level_count = uint32_t(levels);
    texels.resize(size_t(levels));
    for (int L = 0; L < levels; ++L) {
      int w = std::max(1, (1 << log2w) >> L), h = std::max(1, (1 << log2h) >> L);
      texels[L].resize(size_t(w) * h);
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) texels[L][size_t(r) * w + c] = texel(L, c, r);
      DisplaySurface& s = surfaces[L];
      s.format.width = w;
      s.format.height = h;
      s.format.pitch_bytes = w;
      s.format.pitch_pixels = w;
      s.format.bits_per_pixel = 8;
      s.pixels = texels[L].data();
      image.levels[L] = &s;
    }
    frame.flags = G3D_FRAME_IMAGE;
    frame.color = 0x37;
    frame.image = &image;
  }
  uint8_t at(int L, int c, int r) const {
    int w = std::max(1, (1 << image.log2_width) >> L);
    return texels[L][size_t(r) * w + c];
  }
};

// A colour map whose shade rows differ from each other and from the identity, and
// whose blend table is not commutative.
struct TestColorMap {
  alignas(256) uint8_t shade[64 * 256];
  alignas(256) uint8_t blend[256 * 256];
  ColorMap map{};
  TestColorMap() {
    for (int r = 0; r < 64; ++r)
      for (int c = 0; c < 256; ++c) shade[r * 256 + c] = uint8_t(c * 7 + r * 29 + 3);
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) blend[a * 256 + b] = uint8_t(a * 5 + b * 3 + ((a * b) >> 5));
    map.shade_table = shade;
    map.blend_table = blend;
    map.flags = G3D_CMAP_BLEND;
  }
};
