// What the depth spans share: the pixel rules, the texel fetch, the depth start of
// a span between two edges and the two ways of reaching the surfaces.
#pragma once
#include <cstdint>
#include <emmintrin.h>

#include "g3d/camera.h"
#include "platform/display_surface.h"
#include "platform/rounding.h"
#include "raster/common/coverage.h"
#include "raster/common/depth_word.h"
#include "raster/common/fixed.h"
#include "raster/common/recip.h"
#include "raster/common/render_target.h"
#include "raster/common/pixel_kinds.h"
#include "raster/common/shading.h"
#include "raster/depth/state.h"

using DepthLight = RastLight;
using DepthPixel = RastPixel;

constexpr bool depth_keyed(DepthPixel p) { return p == kPixKeyed || p == kPixKeyedBlend; }

// Writes texel t over *d (the caller has rejected texel 0 of keyed pixels). lit is
// the shade row (flat: the polygon's row; Gouraud: the table plus the pixel's row
// offset). Lit translucent pixels shade then blend; lit keyed translucent ones blend
// the raw texel then shade.
template <DepthLight L, DepthPixel P>
inline void depth_put(uint8_t* d, uint8_t t, const uint8_t* lit, const uint8_t* blend) {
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
inline uint8_t depth_texel(const DepthSpanState& s, uint32_t u, uint32_t v) {
  const int shift = kShift ? kShift : 16 - s.log2_level_width;
  uint32_t row = (v >> shift) & static_cast<uint32_t>(s.v_mask);
  uint32_t col = (u & static_cast<uint32_t>(s.u_mask)) >> 16;
  return s.texture_pixels[row + col];
}

// A level as the 16-pixel fillers address it, in locals: the byte stores of a span
// may alias the global state, the locals cannot.
struct DepthTexels {
  const uint8_t* pixels;
  __m128i u_mask4, v_mask4;  // the level's masks in every lane
  int32_t shift;             // general members: 16 - log2 level width
};

inline DepthTexels depth_texels(const DepthSpanState& s) {
  return {s.texture_pixels, _mm_set1_epi32(s.u_mask), _mm_set1_epi32(s.v_mask), 16 - s.log2_level_width};
}

// The 4-lane ramp (0, d, 2d, 3d), wrapping.
inline __m128i depth_ramp4(__m128i d) {
  return _mm_add_epi32(_mm_add_epi32(_mm_slli_si128(d, 4), _mm_slli_si128(d, 8)), _mm_slli_si128(d, 12));
}

// The texel offsets of the first n <= 16 pixels from (u, v) on (rounded up to a
// multiple of 4), as depth_texel<kShift> takes them: row (V >> shift) & v_mask plus
// column (U & u_mask) >> 16, U and V stepping (wrapping) by du, dv from pixel to
// pixel. Each of u, v, du, dv is given in every lane.
template <int kShift>
[[gnu::always_inline]] inline void depth_texel_offsets(uint32_t* out, int32_t n, __m128i u, __m128i v, __m128i du,
                                                       __m128i dv, const DepthTexels& t) {
  u = _mm_add_epi32(u, depth_ramp4(du));
  v = _mm_add_epi32(v, depth_ramp4(dv));
  const __m128i du4 = _mm_slli_epi32(du, 2), dv4 = _mm_slli_epi32(dv, 2);
  const __m128i shift = _mm_cvtsi32_si128(kShift ? kShift : t.shift);
  for (int j = 0; j < 4; ++j) {
    const __m128i row = _mm_and_si128(_mm_srl_epi32(v, shift), t.v_mask4);
    const __m128i col = _mm_srli_epi32(_mm_and_si128(u, t.u_mask4), 16);
    _mm_store_si128(reinterpret_cast<__m128i*>(out + 4 * j), _mm_add_epi32(row, col));
    if (4 * j + 4 >= n) break;
    u = _mm_add_epi32(u, du4);
    v = _mm_add_epi32(v, dv4);
  }
}

template <int kShift>
[[gnu::always_inline]] inline void depth_texel_offsets(uint32_t* out, int32_t n, uint32_t u, uint32_t v, uint32_t du,
                                                       uint32_t dv, const DepthTexels& t) {
  auto all = [](uint32_t x) { return _mm_set1_epi32(static_cast<int32_t>(x)); };
  depth_texel_offsets<kShift>(out, n, all(u), all(v), all(du), all(dv), t);
}

// Whether the word of z is greater than the stored word: Z, held to at most the
// largest Z of word 0xFFFF, reaches (stored + 1) << 6, the least Z of a greater
// word (never, for a stored 0xFFFF; never for Z below 0).
inline bool depth_passes(uint16_t stored, int32_t z) {
  const int32_t held = z < kRastDepthZMax ? z : kRastDepthZMax;
  return held >= (static_cast<int32_t>(stored) + 1) << kRastDepthShift;
}

// Passes when the word of z is greater than the stored word, and then stores it.
inline bool depth_test(uint16_t* stored, int32_t z) {
  if (!depth_passes(*stored, z)) return false;
  *stored = rast_depth_word(z);
  return true;
}

// The words of the 16 pixels from z on, z stepping by dz (wrapping), kept less
// 0x8000 as signed 16-bit values: the pack's saturation is the word's clamp, and a
// signed compare or maximum of such values is the unsigned one of the words.
struct DepthWords16 {
  __m128i lo, hi;  // pixels 0-7, 8-15
};

[[gnu::always_inline]] inline DepthWords16 depth_words16(int32_t z, int32_t dz) {
  const __m128i step4 = _mm_set1_epi32(fx_madd(0, 4, dz));
  const __m128i z0 = _mm_add_epi32(_mm_set1_epi32(z), _mm_set_epi32(fx_madd(0, 3, dz), fx_madd(0, 2, dz), dz, 0));
  const __m128i z1 = _mm_add_epi32(z0, step4), z2 = _mm_add_epi32(z1, step4), z3 = _mm_add_epi32(z2, step4);
  const __m128i half = _mm_set1_epi32(0x8000);
  auto biased = [&](__m128i zv) { return _mm_sub_epi32(_mm_srai_epi32(zv, kRastDepthShift), half); };
  return {_mm_packs_epi32(biased(z0), biased(z1)), _mm_packs_epi32(biased(z2), biased(z3))};
}

inline __m128i depth_flip16() { return _mm_set1_epi16(static_cast<int16_t>(0x8000)); }

// depth_test on the 16 pixels from zp on, z stepping by dz (wrapping) from pixel to
// pixel; bit k of the result is set where pixel k passed.
[[gnu::always_inline]] inline uint32_t depth_test_block16(uint16_t* zp, int32_t z, int32_t dz) {
  const DepthWords16 w = depth_words16(z, dz);
  const __m128i flip = depth_flip16();
  __m128i* p = reinterpret_cast<__m128i*>(zp);
  const __m128i s0 = _mm_xor_si128(_mm_loadu_si128(p), flip), s1 = _mm_xor_si128(_mm_loadu_si128(p + 1), flip);
  _mm_storeu_si128(p, _mm_xor_si128(_mm_max_epi16(w.lo, s0), flip));
  _mm_storeu_si128(p + 1, _mm_xor_si128(_mm_max_epi16(w.hi, s1), flip));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(w.lo, s0), _mm_cmpgt_epi16(w.hi, s1))));
}

// depth_test on the pixels of the 16 from zp on whose bits are set in `active`, z
// stepping by dz from the first of the 16; the other words are stored back as they
// were read. The result holds only active bits.
[[gnu::always_inline]] inline uint32_t depth_test_lanes16(uint16_t* zp, int32_t z, int32_t dz, uint32_t active) {
  const DepthWords16 w = depth_words16(z, dz);
  const __m128i flip = depth_flip16();
  const __m128i bits = _mm_set_epi16(128, 64, 32, 16, 8, 4, 2, 1);
  const __m128i a0 = _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(static_cast<int16_t>(active & 0xFF)), bits), bits);
  const __m128i a1 = _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(static_cast<int16_t>(active >> 8)), bits), bits);
  __m128i* p = reinterpret_cast<__m128i*>(zp);
  const __m128i s0 = _mm_xor_si128(_mm_loadu_si128(p), flip), s1 = _mm_xor_si128(_mm_loadu_si128(p + 1), flip);
  const __m128i p0 = _mm_and_si128(_mm_cmpgt_epi16(w.lo, s0), a0), p1 = _mm_and_si128(_mm_cmpgt_epi16(w.hi, s1), a1);
  _mm_storeu_si128(p, _mm_xor_si128(_mm_or_si128(_mm_and_si128(p0, w.lo), _mm_andnot_si128(p0, s0)), flip));
  _mm_storeu_si128(p + 1, _mm_xor_si128(_mm_or_si128(_mm_and_si128(p1, w.hi), _mm_andnot_si128(p1, s1)), flip));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(p0, p1)));
}

// depth_test on the n pixels from zp on, z stepping by dz; bit k of the result is
// set where pixel k passed. Sixteen pixels are tested at once; fewer, within a span
// of at least 16 pixels, through the window of 16 that starts `back` pixels before
// zp (back < 0: no such window, one by one).
[[gnu::always_inline]] inline uint32_t depth_test_run(uint16_t* zp, int32_t n, int32_t back, int32_t z, int32_t dz) {
  if (n == 16) return depth_test_block16(zp, z, dz);
  if (back >= 0) {
    const uint32_t active = ((1u << n) - 1) << back;
    return depth_test_lanes16(zp - back, fx_madd(z, -back, dz), dz, active) >> back;
  }
  uint32_t mask = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (depth_test(zp + k, z)) mask |= 1u << k;
    z = fx_add(z, dz);
  }
  return mask;
}

// The inverse depth of a span between two edges that carry 1/z: per-pixel step
// floor(slope * 65536), start floor((1/z + prestep * slope) * 65536), the slope
// being (right 1/z - left 1/z) / n through the float reciprocal table.
struct DepthRamp {
  int32_t z, dz;
};

inline DepthRamp depth_ramp(const DepthEdge* left, const DepthEdge* right, const SpanRange& r) {
  double slope = (double(right->inv_z) - left->inv_z) * rast_recip_float[r.n];
  return {rast_depth_z(left->inv_z + (r.pre / 65536.0) * slope), rnd_floor(slope * 65536.0)};
}

// The viewport's surfaces as the opaque fillers read them, at every call.
inline RenderTargetCache depth_viewport_target() {
  const Viewport* vp = g3d_current_camera->viewport;
  return {vp->surface->pixels, vp->surface->format.pitch_bytes,
          reinterpret_cast<uint16_t*>(vp->depth_surface->pixels), vp->depth_surface->format.pitch_bytes};
}
