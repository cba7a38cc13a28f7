// The pixel rules shared by the textured span routines, and the texel fetch.
#pragma once
#include <cstdint>

#include "raster/common/pixel_kinds.h"
#include "raster/common/shading.h"
#include "raster/direct/state.h"

using DirectLight = RastLight;
using DirectPixel = RastPixel;

// Writes texel t over *d. lit is the shade row (flat: the polygon's row; Gouraud:
// the table plus the pixel's row offset); blend the blend table. Lit translucent
// pixels shade then blend; lit keyed translucent ones blend the raw texel then shade.
template <DirectLight L, DirectPixel P>
inline void direct_put(uint8_t* d, uint8_t t, const uint8_t* lit, const uint8_t* blend) {
  if constexpr (P == kPixKeyed || P == kPixKeyedBlend) {
    if (t == 0) return;
  }
  if constexpr (P == kPixOpaque || P == kPixKeyed) {
    *d = L == kLightUnlit ? t : lit[t];
  } else if constexpr (P == kPixBlend) {
    uint8_t s = L == kLightUnlit ? t : lit[t];
    *d = blend[s * 256 + *d];
  } else {
    uint8_t b = blend[t * 256 + *d];
    *d = L == kLightUnlit ? b : lit[b];
  }
}

// What a span reads of the level, copied into locals before its pixel loop: frame
// stores are byte stores, which the compiler must assume alias the span state.
struct DirectTexels {
  const uint8_t* pixels;
  uint32_t u_mask;  // (width - 1) << 16
  uint32_t v_mask;  // (height - 1) << log2 width
  int shift;        // 16 - log2 width
};

inline DirectTexels direct_texels(const DirectSpanState& s) {
  return {s.level_pixels, static_cast<uint32_t>(s.u_mask), static_cast<uint32_t>(s.v_mask),
          16 - s.log2_level_width};
}

// Texel at 16.16 level-L coordinates (u, v); both wrap by the level's masks. The
// width members address with their constant shift and u kept pre-shifted instead.
inline uint8_t direct_texel(const DirectTexels& t, uint32_t u, uint32_t v) {
  return t.pixels[((v >> t.shift) & t.v_mask) + ((u & t.u_mask) >> 16)];
}
