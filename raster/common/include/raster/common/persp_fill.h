// The opaque perspective fill that the direct back end's fillers and the span
// buffer's span-record fillers share: 1/z, u/z and v/z linear along the span, a
// division at every run end (runs cut at screen columns that are multiples of 16),
// u and v stepped in 16.16 within a run. All float work is single precision; every
// conversion truncates toward zero. Gouraud full runs change the shade row once per
// pixel pair; first and last runs per pixel.
//
// The float work runs in SSE2 lanes (1/z, u/z, v/z side by side; each lane is the
// scalar single-precision operation, so the bits are the same), the run set-up
// converts its four values (U, V, dU, dV) in one truncating conversion, and the
// texel offsets of a run are formed four pixels at a time in 32-bit lanes, which
// wrap exactly as the scalar 16.16 sums do.
#pragma once
#include <emmintrin.h>

#include <cstdint>

#include "raster/common/fixed.h"
#include "raster/common/pixel_kinds.h"
#include "raster/common/runs.h"
#include "raster/common/shading.h"

// How the fillers split the factor 65536 between the divide numerator N (q = N /
// (1/z), u = u/z * q) and the coordinate scale S (trunc(u * S) is the 16.16
// coordinate). Both are powers of two, so every split gives the same bits; N = 1
// keeps q the plain depth.
constexpr float kPerspNumerator = 1.0f;                    // N
constexpr float kPerspScale = 65536.0f;                    // S
constexpr float kPerspFullRunScale = kPerspScale / 16.0f;  // R(16) = S / 16

// A run of n pixels, 0 to 16, in lanes: n in every lane, and the scales of the run
// set-up (S, S, R(n), R(n)) with R(n) = rast_recip_float[n] x S (0 for n = 0). The
// table's 1/n is the single-precision 1/n, so it is formed here.
struct RastPerspRun {
  alignas(16) float n[4];
  alignas(16) float scale[4];
};

constexpr RastPerspRun rast_persp_run(int n) {
  const float r = n == 0 ? 0.0f : static_cast<float>(1.0 / n) * kPerspScale;
  const float f = static_cast<float>(n);
  return {{f, f, f, f}, {kPerspScale, kPerspScale, r, r}};
}

constexpr RastPerspRun kPerspRuns[17] = {
    rast_persp_run(0),  rast_persp_run(1),  rast_persp_run(2),  rast_persp_run(3),  rast_persp_run(4),
    rast_persp_run(5),  rast_persp_run(6),  rast_persp_run(7),  rast_persp_run(8),  rast_persp_run(9),
    rast_persp_run(10), rast_persp_run(11), rast_persp_run(12), rast_persp_run(13), rast_persp_run(14),
    rast_persp_run(15), rast_persp_run(16)};

// The per-polygon values a span reads, in lanes (1/z, u/z, v/z, v/z: a fourth lane
// repeating the third never holds a denormal), and the level's masks and row
// shift; copied into the filler so that its byte stores cannot force reloads.
struct RastPerspLanes {
  __m128 grad;    // d/dx
  __m128 step16;  // 16 d/dx
  __m128i bias;   // u bias, v bias, 0, 0
  __m128i level;  // mip level L, the shift count of the run set-up
  __m128i u_mask, v_mask;
  __m128i row_shift;  // general member: 16 - log2 level width
  __m128i pair_mask;  // width members: (u mask, v mask << row shift) twice
  const uint8_t* pixels;
  bool offsets16;  // width members: every texel offset of the level fits in 16 bits
};

// kShift: the row shift of a width member, 0 for the general member.
template <int kShift>
inline RastPerspLanes rast_persp_lanes(__m128 grad, __m128 step16, __m128i bias, int32_t mip_level,
                                       uint32_t u_mask, uint32_t v_mask, int32_t row_shift,
                                       const uint8_t* pixels) {
  RastPerspLanes c;
  c.grad = grad;
  c.step16 = step16;
  c.bias = bias;
  c.level = _mm_cvtsi32_si128(mip_level);
  c.u_mask = _mm_set1_epi32(int32_t(u_mask));
  c.v_mask = _mm_set1_epi32(int32_t(v_mask));
  c.row_shift = _mm_cvtsi32_si128(row_shift);
  if constexpr (kShift != 0) {
    const int32_t vm = int32_t(v_mask << kShift);
    c.pair_mask = _mm_setr_epi32(int32_t(u_mask), vm, int32_t(u_mask), vm);
  }
  c.pixels = pixels;
  c.offsets16 = kShift != 0 && (u_mask >> 16) + v_mask <= 0xFFFF;
  return c;
}

// Four floats from three that lie two apart (1/z, u/z, v/z of an edge record with
// their steps between them), the third repeated. It reads the 32 bytes from first
// on, which must lie in the same record.
inline __m128 rast_lanes_every_other(const float* first) {
  const __m128 a = _mm_loadu_ps(first), b = _mm_loadu_ps(first + 4);
  return _mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 2, 0));
}

// Four floats from three side by side, the third repeated. It reads the four
// bytes before first too, which must lie in the same record.
inline __m128 rast_lanes_adjacent(const float* first) {
  const __m128 a = _mm_loadu_ps(first - 1);
  return _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 3, 2, 1));
}

inline __m128 rast_broadcast0(__m128 a) { return _mm_shuffle_ps(a, a, 0); }

// (1/z, u/z, v/z) of a point to (1, u, v) times N / (1/z): lanes 1 and 2 are the
// float u and v.
inline __m128 rast_persp_divided(__m128 z) {
  return _mm_mul_ps(z, rast_broadcast0(_mm_div_ss(_mm_set_ss(kPerspNumerator), z)));
}

// The texel offsets of a run's pixels.
struct RastPerspRunOffsets {
  alignas(16) uint32_t offsets[16];
};

// The texel offsets of a run's pixels four at a time, from t = (U, V, dU, dV):
// ((U AND u mask) >> 16) + ((V >> row shift) AND v mask); put(g, offsets) takes
// those of pixels 4g to 4g + 3, as far as the run's n pixels (1 to 16) need.
template <int kShift, class Put>
[[gnu::always_inline]] inline void rast_persp_offset_groups(__m128i t, int n, const RastPerspLanes& c,
                                                            Put&& put) {
  // Pixels 0 and 1, then 2 and 3, as (u, v) pairs.
  const __m128i d = _mm_shuffle_epi32(t, _MM_SHUFFLE(3, 2, 3, 2));
  __m128i uv01 = _mm_unpacklo_epi64(t, _mm_add_epi32(t, _mm_srli_si128(t, 8)));
  __m128i uv23 = _mm_add_epi32(uv01, _mm_add_epi32(d, d));
  const __m128i d4 = _mm_slli_epi32(d, 2);
  auto group = [&](int g) __attribute__((always_inline)) {
    __m128i o;
    if constexpr (kShift != 0) {
      // A width member's v mask holds whole rows of its width w: the offset is
      // column + w x row, from the integer parts of u and v masked and packed to 16
      // bits (both masks are under 2^15), then multiplied and added pairwise.
      const __m128i a = _mm_srli_epi32(_mm_and_si128(uv01, c.pair_mask), 16);
      const __m128i b = _mm_srli_epi32(_mm_and_si128(uv23, c.pair_mask), 16);
      o = _mm_madd_epi16(_mm_packs_epi32(a, b), _mm_set1_epi32(1 | (1 << (16 - kShift)) << 16));
    } else {
      const __m128 lo = _mm_castsi128_ps(uv01), hi = _mm_castsi128_ps(uv23);
      const __m128i u = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
      const __m128i v = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
      const __m128i col = _mm_srli_epi32(_mm_and_si128(u, c.u_mask), 16);
      o = _mm_add_epi32(col, _mm_and_si128(_mm_srl_epi32(v, c.row_shift), c.v_mask));
    }
    put(g, o);
    uv01 = _mm_add_epi32(uv01, d4);
    uv23 = _mm_add_epi32(uv23, d4);
  };
  group(0);
  if (n > 4) {
    group(1);
    if (n > 8) {
      group(2);
      if (n > 12) group(3);
    }
  }
}

// The texel offsets of the first n pixels of a run (a multiple of 4 at least n),
// in memory.
template <int kShift>
[[gnu::always_inline]] inline void rast_persp_offsets(RastPerspRunOffsets* run, __m128i t, int n,
                                                      const RastPerspLanes& c) {
  rast_persp_offset_groups<kShift>(t, n, c, [run](int g, __m128i o) __attribute__((always_inline)) {
    _mm_store_si128(reinterpret_cast<__m128i*>(run->offsets + 4 * g), o);
  });
  // A full run reads its offsets back from memory, one load a pixel, rather than
  // lane by lane from registers.
  if (n == 16) asm("" : "+m"(run->offsets));
}

// (U, V, dU, dV) of a run from the float start (lanes 1 and 2 of start), end (lanes
// 1 and 2 of end) and the run's constants: U = trunc(us S) >> L + u bias, dU =
// trunc((ue - us) R) >> L, and V, dV alike.
[[gnu::always_inline]] inline __m128i rast_persp_run_coords(__m128 start, __m128 end, const RastPerspRun& k,
                                                            const RastPerspLanes& c) {
  const __m128 from = _mm_shuffle_ps(start, end, _MM_SHUFFLE(2, 1, 2, 1));  // us vs ue ve
  const __m128 back = _mm_movelh_ps(_mm_setzero_ps(), from);                // 0 0 us vs
  const __m128i t = _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(from, back), _mm_load_ps(k.scale)));
  return _mm_add_epi32(_mm_sra_epi32(t, c.level), c.bias);
}

// Run set-up: the run's (U, V, dU, dV), returned, and the texel offsets of its
// first n pixels.
template <int kShift>
[[gnu::always_inline]] inline __m128i rast_persp_run_setup(RastPerspRunOffsets* run, __m128 start, __m128 end,
                                                           const RastPerspRun& k, int n, const RastPerspLanes& c) {
  const __m128i t = rast_persp_run_coords(start, end, k, c);
  rast_persp_offsets<kShift>(run, t, n, c);
  return t;
}

// Pixel k of a run takes the texel at its offset; a Gouraud pixel the row of its
// intensity i + k di (pairs of pixels share the row of the first in full runs).
template <RastLight L, int kShift, bool kFull>
inline void rast_persp_put(uint8_t* d, int k, const RastPerspRunOffsets& run, const uint8_t* pixels, const uint8_t* shade, int32_t i,
                int32_t di) {
  const uint8_t t = pixels[run.offsets[k]];
  if constexpr (L == kLightGouraud) {
    d[k] = shade[rast_gouraud_row(fx_madd(i, kFull ? (k & ~1) : k, di)) + t];
  } else {
    d[k] = L == kLightUnlit ? t : shade[t];
  }
}

// The run's n pixels (1 to 16), then the intensity past them.
template <RastLight L, int kShift, bool kFull>
[[gnu::always_inline]] inline void rast_persp_draw_run(uint8_t*& d, int32_t n, const RastPerspRunOffsets& run, const uint8_t* pixels, const uint8_t* shade,
                     int32_t* intensity, int32_t di) {
  const int32_t i = *intensity;
#define PUT(k) rast_persp_put<L, kShift, kFull>(d, k, run, pixels, shade, i, di)
  if constexpr (kFull) {
    PUT(0), PUT(1), PUT(2), PUT(3), PUT(4), PUT(5), PUT(6), PUT(7);
    PUT(8), PUT(9), PUT(10), PUT(11), PUT(12), PUT(13), PUT(14), PUT(15);
  } else {
    switch (n) {
      case 16: PUT(15); [[fallthrough]];
      case 15: PUT(14); [[fallthrough]];
      case 14: PUT(13); [[fallthrough]];
      case 13: PUT(12); [[fallthrough]];
      case 12: PUT(11); [[fallthrough]];
      case 11: PUT(10); [[fallthrough]];
      case 10: PUT(9); [[fallthrough]];
      case 9: PUT(8); [[fallthrough]];
      case 8: PUT(7); [[fallthrough]];
      case 7: PUT(6); [[fallthrough]];
      case 6: PUT(5); [[fallthrough]];
      case 5: PUT(4); [[fallthrough]];
      case 4: PUT(3); [[fallthrough]];
      case 3: PUT(2); [[fallthrough]];
      case 2: PUT(1); [[fallthrough]];
      case 1: PUT(0); break;
      default: __builtin_unreachable();  // runs hold 1 to 16 pixels
    }
  }
#undef PUT
  d += n;
  if constexpr (L == kLightGouraud) *intensity = fx_madd(i, n, di);
}

// A width member's full run whose offsets fit in 16 bits: the offsets stay in
// registers and each pixel takes its own with one extraction, not a load.
template <RastLight L, int kShift>
[[gnu::always_inline]] inline __m128i rast_persp_full_run16(uint8_t*& d, __m128 start, __m128 end,
                                                            const RastPerspLanes& c, const uint8_t* shade,
                                                            int32_t* intensity, int32_t di) {
  const __m128i t = rast_persp_run_coords(start, end, kPerspRuns[16], c);
  __m128i o[4];
  rast_persp_offset_groups<kShift>(t, 16, c, [&o](int g, __m128i v) __attribute__((always_inline)) { o[g] = v; });
  const int32_t i = *intensity;
  const uint8_t* const px = c.pixels;
#define PUT(k)                                                                                   \
  do {                                                                                           \
    const uint8_t tex = px[_mm_extract_epi16(o[(k) >> 2], 2 * ((k) & 3))];                       \
    if constexpr (L == kLightGouraud) {                                                          \
      d[k] = shade[rast_gouraud_row(fx_madd(i, (k) & ~1, di)) + tex];                            \
    } else {                                                                                     \
      d[k] = L == kLightUnlit ? tex : shade[tex];                                                \
    }                                                                                            \
  } while (0)
  PUT(0); PUT(1); PUT(2); PUT(3); PUT(4); PUT(5); PUT(6); PUT(7);
  PUT(8); PUT(9); PUT(10); PUT(11); PUT(12); PUT(13); PUT(14); PUT(15);
#undef PUT
  d += 16;
  if constexpr (L == kLightGouraud) *intensity = fx_madd(i, 16, di);
  return t;
}

// Where the end of a last run of m + 1 pixels (m >= 1) is taken from the boundary b
// (1/z, u/z, v/z 16 pixels past the run's start): the direct fillers form
// (b - 16 d/dx) + m d/dx, the span buffer's (b + m d/dx) - 16 d/dx; the float sums
// round differently, so each keeps its own order.
enum RastLastRunOrder { kRastLastBackThenOn, kRastLastOnThenBack };

// The n pixels of a span from d on (n >= 1; x0 the first pixel's column), z0 the
// 1/z, u/z, v/z of the first pixel, intensity and di its Gouraud intensity and
// step; shade the shade row (flat) or table (Gouraud).
// kOffsets16: the level's offsets fit in 16 bits (RastPerspLanes::offsets16).
template <RastLight L, int kShift, RastLastRunOrder kLast, bool kOffsets16>
void rast_persp_fill_with(uint8_t* d, int32_t x0, int32_t n, __m128 z0, int32_t intensity, int32_t di,
                          const RastPerspLanes& c, const uint8_t* shade) {
  const RunPartition part = rast_run_partition(x0, n);
  if (part.first < 0 || part.first > 15 || part.last < 0 || part.last > 16) __builtin_unreachable();
  __m128 start = rast_persp_divided(z0);
  RastPerspRunOffsets run;
  if (part.full == 0 && part.last == 0) {
    // Only a first run: the span ends inside its first block of 16 columns.
    const RastPerspRun& k = kPerspRuns[n];
    const __m128 end = rast_persp_divided(_mm_add_ps(z0, _mm_mul_ps(_mm_load_ps(k.n), c.grad)));
    rast_persp_run_setup<kShift>(&run, start, end, k, n, c);
    rast_persp_draw_run<L, kShift, false>(d, n, run, c.pixels, shade, &intensity, di);
    return;
  }
  auto last_end = [&c](__m128 boundary, const RastPerspRun& k) __attribute__((always_inline)) {
    const __m128 on = _mm_mul_ps(_mm_load_ps(k.n), c.grad);
    return kLast == kRastLastBackThenOn ? _mm_add_ps(_mm_sub_ps(boundary, c.step16), on)
                                        : _mm_sub_ps(_mm_add_ps(boundary, on), c.step16);
  };
  if (part.full == 0 && part.first > 0 && part.last > 1) {
    // A first run and a last run of two pixels or more, one after the other.
    const RastPerspRun& k = kPerspRuns[part.first];
    const __m128 ez = _mm_add_ps(z0, _mm_mul_ps(_mm_load_ps(k.n), c.grad));
    const __m128 end = rast_persp_divided(ez);
    rast_persp_run_setup<kShift>(&run, start, end, k, part.first, c);
    rast_persp_draw_run<L, kShift, false>(d, part.first, run, c.pixels, shade, &intensity, di);
    const RastPerspRun& kl = kPerspRuns[part.last - 1];
    const __m128 lz = last_end(_mm_add_ps(ez, c.step16), kl);
    rast_persp_run_setup<kShift>(&run, end, rast_persp_divided(lz), kl, part.last, c);
    rast_persp_draw_run<L, kShift, false>(d, part.last, run, c.pixels, shade, &intensity, di);
    return;
  }
  __m128i coords = _mm_setzero_si128();  // (U, V, dU, dV) of the last run drawn
  int32_t drawn = 0;                     // its pixels
  __m128 boundary;    // 1/z, u/z, v/z at the end of the next full run
  if (part.first > 0) {
    const RastPerspRun& k = kPerspRuns[part.first];
    const __m128 ez = _mm_add_ps(z0, _mm_mul_ps(_mm_load_ps(k.n), c.grad));
    const __m128 end = rast_persp_divided(ez);
    coords = rast_persp_run_setup<kShift>(&run, start, end, k, part.first, c);
    rast_persp_draw_run<L, kShift, false>(d, part.first, run, c.pixels, shade, &intensity, di);
    drawn = part.first;
    start = end;
    boundary = _mm_add_ps(ez, c.step16);
  } else {
    boundary = _mm_add_ps(z0, c.step16);
  }

  for (int32_t k = 0; k < part.full; ++k) {
    const __m128 end = rast_persp_divided(boundary);
    if constexpr (kShift != 0 && kOffsets16) {
      coords = rast_persp_full_run16<L, kShift>(d, start, end, c, shade, &intensity, di);
      boundary = _mm_add_ps(boundary, c.step16);
    } else {
      coords = rast_persp_run_setup<kShift>(&run, start, end, kPerspRuns[16], 16, c);
      boundary = _mm_add_ps(boundary, c.step16);
      rast_persp_draw_run<L, kShift, true>(d, 16, run, c.pixels, shade, &intensity, di);
    }
    drawn = 16;
    start = end;
  }

  if (part.last > 0) {
    const int32_t m = part.last - 1;
    if (m > 0) {
      const RastPerspRun& k = kPerspRuns[m];
      rast_persp_run_setup<kShift>(&run, start, rast_persp_divided(last_end(boundary, k)), k, part.last, c);
    } else if (drawn == 0) {
      rast_persp_run_setup<kShift>(&run, start, start, kPerspRuns[0], 1, c);
    } else {
      // The previous run's coordinates stepped past its last pixel.
      alignas(16) uint32_t t[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(t), coords);
      const uint32_t u = t[0] + uint32_t(drawn) * t[2], v = t[1] + uint32_t(drawn) * t[3];
      rast_persp_offsets<kShift>(&run, _mm_setr_epi32(int32_t(u), int32_t(v), 0, 0), 1, c);
    }
    rast_persp_draw_run<L, kShift, false>(d, part.last, run, c.pixels, shade, &intensity, di);
  }
}


template <RastLight L, int kShift, RastLastRunOrder kLast>
inline void rast_persp_fill(uint8_t* d, int32_t x0, int32_t n, __m128 z0, int32_t intensity, int32_t di,
                            const RastPerspLanes& c, const uint8_t* shade) {
  // Only a span of more than 16 pixels can hold a full run.
  if (kShift != 0 && n > 16 && c.offsets16) {
    rast_persp_fill_with<L, kShift, kLast, true>(d, x0, n, z0, intensity, di, c, shade);
  } else {
    rast_persp_fill_with<L, kShift, kLast, false>(d, x0, n, z0, intensity, di, c, shade);
  }
}
