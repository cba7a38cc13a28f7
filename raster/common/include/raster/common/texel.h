// Texel addressing on a mip level and the choice of an opaque filler by the level's
// row pitch.
#pragma once
#include <cstdint>

constexpr int32_t kRastBiasUp = 0x8000;    // a coordinate halfway between texels takes the next
constexpr int32_t kRastBiasDown = 0x7FFF;  // ... or stays

// The rounding bias of a texel coordinate from its screen gradients: 0x8000 when
// d/dx > 0, 0x7FFF when d/dx < 0; when d/dx is 0, 0x7FFF if d/dy < 0, else 0x8000.
inline int32_t rast_texel_bias(double d_dx, double d_dy) {
  if (d_dx > 0) return kRastBiasUp;
  if (d_dx < 0) return kRastBiasDown;
  return d_dy < 0 ? kRastBiasDown : kRastBiasUp;
}

// The bias of a perspective-mapped coordinate a from the sign of its gradient at
// the reference vertex P: 1/z(P) d(a/z) - a/z(P) d(1/z), along x and then y.
inline int32_t rast_persp_texel_bias(float iz, float az, float daz_dx, float daz_dy, float diz_dx,
                                     float diz_dy) {
  return rast_texel_bias(double(iz) * daz_dx - double(az) * diz_dx, double(iz) * daz_dy - double(az) * diz_dy);
}

// Members of a filler family: the general one and one per common texture width.
enum RastWidthMember {
  kRastGeneral = 0,
  kRastW8,
  kRastW16,
  kRastW32,
  kRastW64,
  kRastW128,
  kRastW256,
  kRastMemberCount
};

// Row pitches 8 .. 256 select their width member; every other pitch the general one.
inline RastWidthMember rast_width_member(int32_t row_pitch) {
  switch (row_pitch) {
    case 8: return kRastW8;
    case 16: return kRastW16;
    case 32: return kRastW32;
    case 64: return kRastW64;
    case 128: return kRastW128;
    case 256: return kRastW256;
    default: return kRastGeneral;
  }
}

// The constant v shift of a width member: 16 - log2 width (13 for w8 .. 8 for w256).
constexpr int rast_member_shift(RastWidthMember m) { return m == kRastGeneral ? 0 : 16 - (m + 2); }
