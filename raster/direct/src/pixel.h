// The pixel rules shared by the textured span routines, and the texel fetch.
#pragma once
#include <cstdint>

#include "raster/common/shading.h"
#include "raster/direct/state.h"

enum DirectLight { kLightUnlit, kLightFlat, kLightGouraud };
enum DirectPixel { kPixOpaque, kPixBlend, kPixKeyed, kPixKeyedBlend };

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

// Texel at 16.16 level-L coordinates (u, v); both wrap by the level's masks.
// kShift is the row shift, or 0 to take 16 - log2 level width.
template <int kShift>
inline uint8_t direct_texel(const DirectSpanState& s, uint32_t u, uint32_t v) {
  const int shift = kShift ? kShift : 16 - s.log2_level_width;
  uint32_t row = (v >> shift) & static_cast<uint32_t>(s.v_mask);
  uint32_t col = (u & static_cast<uint32_t>(s.u_mask)) >> 16;
  return s.level_pixels[row + col];
}

// Row shift of a width member by its log2 width (0 for the general member).
constexpr int direct_shift_of(int log2_width) { return log2_width ? 16 - log2_width : 0; }
