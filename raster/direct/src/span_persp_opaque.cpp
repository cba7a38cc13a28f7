// Opaque perspective fillers: 1/z, u/z and v/z linear across the span, a division
// at every run end (runs cut at screen columns that are multiples of 16), u and v
// stepped in 16.16 within a run. All float work is single precision; every
// conversion truncates toward zero. Gouraud full runs change the shade row once per
// pixel pair; first and last runs per pixel.
//
// The float work runs in SSE lanes (1/z, u/z, v/z side by side; each lane is the
// scalar single-precision operation, so the bits are the same), the run set-up
// converts its four values (U, V, dU, dV) in one truncating conversion, and the
// texel offsets of a run are formed four pixels at a time in 32-bit lanes, which
// wrap exactly as the scalar 16.16 sums do.
#include <emmintrin.h>

#include <cstddef>

#include "persp_scale.h"
#include "pixel.h"
#include "raster/common/coverage.h"
#include "raster/common/runs.h"
#include "raster/direct/spans.h"
#include "target.h"

namespace {

// The per-polygon values a span reads, in lanes (1/z, u/z, v/z, v/z), and the
// level's masks and row shift; copied so that the byte stores of the span cannot
// force reloads.
struct PerspLanes {
  __m128 grad;    // d/dx
  __m128 step16;  // 16 d/dx
  __m128i bias;   // u bias, v bias, 0, 0
  __m128i level;  // mip level L, the shift count of the run set-up
  __m128i u_mask, v_mask;
  __m128i row_shift;  // general member: 16 - log2 level width
  __m128i pair_mask;  // width members: (u mask >> 16, v mask >> log2 member width) twice
  const uint8_t* pixels;
};

// Lanes from adjacent fields of the state: the x gradients sit at every other
// float from d_inv_z_dx, the 16-pixel steps and the two biases side by side. A
// fourth lane repeats the third, so that it never holds a denormal.
static_assert(offsetof(DirectSpanState, d_u_z_dx) == offsetof(DirectSpanState, d_inv_z_dx) + 8);
static_assert(offsetof(DirectSpanState, d_v_z_dx) == offsetof(DirectSpanState, d_inv_z_dx) + 16);
static_assert(offsetof(DirectSpanState, inv_z_step16) == offsetof(DirectSpanState, d_v_z_dy) + 4);
static_assert(offsetof(DirectSpanState, v_z_step16) == offsetof(DirectSpanState, d_v_z_dy) + 12);
static_assert(offsetof(DirectSpanState, v_bias) == offsetof(DirectSpanState, u_bias) + 4);
static_assert(offsetof(DirectEdge, u_z) == offsetof(DirectEdge, inv_z) + 8);
static_assert(offsetof(DirectEdge, v_z) == offsetof(DirectEdge, inv_z) + 16);

template <int kShift>
inline PerspLanes persp_lanes(const DirectSpanState& s) {
  PerspLanes c;
  const __m128 a = _mm_loadu_ps(&s.d_inv_z_dx), b = _mm_loadu_ps(&s.d_v_z_dx);
  c.grad = _mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 2, 0));
  const __m128 steps = _mm_loadu_ps(&s.d_v_z_dy);
  c.step16 = _mm_shuffle_ps(steps, steps, _MM_SHUFFLE(3, 3, 2, 1));
  c.bias = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&s.u_bias));
  c.level = _mm_cvtsi32_si128(s.mip_level);
  c.u_mask = _mm_set1_epi32(s.u_mask);
  c.v_mask = _mm_set1_epi32(s.v_mask);
  c.row_shift = _mm_cvtsi32_si128(16 - s.log2_level_width);
  if constexpr (kShift != 0) {
    const int32_t um = int32_t(uint32_t(s.u_mask) >> 16), vm = int32_t(uint32_t(s.v_mask) >> (16 - kShift));
    c.pair_mask = _mm_setr_epi32(um, vm, um, vm);
  }
  c.pixels = s.level_pixels;
  return c;
}

// 1/z, u/z, v/z of an edge.
inline __m128 edge_lanes(const DirectEdge* e) {
  const __m128 a = _mm_loadu_ps(&e->inv_z), b = _mm_loadu_ps(&e->v_z);
  return _mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 2, 0));
}

inline __m128 broadcast0(__m128 a) { return _mm_shuffle_ps(a, a, 0); }

// (1/z, u/z, v/z) of a point to (1, u, v) times N / (1/z): lanes 1 and 2 are the
// float u and v.
inline __m128 divided(__m128 z) { return _mm_mul_ps(z, broadcast0(_mm_div_ss(_mm_set_ss(kPerspNumerator), z))); }

// The texel offsets of a run's pixels.
struct Run {
  alignas(16) uint32_t offsets[16];
};

// Run set-up from the float start (lanes 1 and 2 of start), end (lanes 1 and 2 of
// end) and the run's constants: U = trunc(us S) >> L + u bias, dU = trunc((ue - us)
// R) >> L, and V, dV alike, returned as (U, V, dU, dV); and the texel offsets of the
// run's first n pixels (a multiple of 4 at least n), ((U AND u mask) >> 16) +
// ((V >> row shift) AND v mask).
template <int kShift>
[[gnu::always_inline]] inline __m128i run_setup(Run* run, __m128 start, __m128 end, const PerspRunConsts& k,
                                                int n, const PerspLanes& c) {
  const __m128 from = _mm_shuffle_ps(start, end, _MM_SHUFFLE(2, 1, 2, 1));  // us vs ue ve
  const __m128 back = _mm_movelh_ps(_mm_setzero_ps(), from);                // 0 0 us vs
  __m128i t = _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(from, back), _mm_load_ps(k.scale)));
  t = _mm_add_epi32(_mm_sra_epi32(t, c.level), c.bias);
  // Pixels 0 and 1, then 2 and 3, as (u, v) pairs.
  const __m128i uv = _mm_shuffle_epi32(t, _MM_SHUFFLE(1, 0, 1, 0));
  const __m128i d = _mm_shuffle_epi32(t, _MM_SHUFFLE(3, 2, 3, 2));
  __m128i uv01 = _mm_add_epi32(uv, _mm_and_si128(d, _mm_setr_epi32(0, 0, -1, -1)));
  __m128i uv23 = _mm_add_epi32(uv01, _mm_add_epi32(d, d));
  const __m128i d4 = _mm_slli_epi32(d, 2);
  auto store = [&](int g, __m128i o) {
    _mm_store_si128(reinterpret_cast<__m128i*>(run->offsets + 4 * g), o);
  };
  auto offsets = [&](int g) {
    if constexpr (kShift != 0) {
      // A width member's v mask holds whole rows of its width w: the offset is
      // column + w x row, from the integer parts of u and v masked and packed to 16
      // bits (both masks are under 2^15), then multiplied and added pairwise.
      const __m128i a = _mm_and_si128(_mm_srli_epi32(uv01, 16), c.pair_mask);
      const __m128i b = _mm_and_si128(_mm_srli_epi32(uv23, 16), c.pair_mask);
      store(g, _mm_madd_epi16(_mm_packs_epi32(a, b), _mm_set1_epi32(1 | (1 << (16 - kShift)) << 16)));
    } else {
      const __m128 lo = _mm_castsi128_ps(uv01), hi = _mm_castsi128_ps(uv23);
      const __m128i u = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
      const __m128i v = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
      const __m128i col = _mm_srli_epi32(_mm_and_si128(u, c.u_mask), 16);
      store(g, _mm_add_epi32(col, _mm_and_si128(_mm_srl_epi32(v, c.row_shift), c.v_mask)));
    }
    uv01 = _mm_add_epi32(uv01, d4);
    uv23 = _mm_add_epi32(uv23, d4);
  };
  offsets(0);
  if (n > 4) {
    offsets(1);
    if (n > 8) {
      offsets(2);
      if (n > 12) offsets(3);
    }
  }
  // A full run reads its offsets back from memory, one load a pixel, rather than
  // lane by lane from registers.
  if (n == 16) asm("" : "+m"(run->offsets));
  return t;
}

// Pixel k of a run takes the texel at its offset; a Gouraud pixel the row of its
// intensity i + k di (pairs of pixels share the row of the first in full runs).
template <DirectLight L, int kShift, bool kFull>
inline void put(uint8_t* d, int k, const Run& run, const uint8_t* pixels, const uint8_t* shade, int32_t i,
                int32_t di) {
  const uint8_t t = pixels[run.offsets[k]];
  if constexpr (L == kLightGouraud) {
    d[k] = shade[rast_gouraud_row(fx_madd(i, kFull ? (k & ~1) : k, di)) + t];
  } else {
    d[k] = L == kLightUnlit ? t : shade[t];
  }
}

// The run's n pixels (1 to 16), then the intensity past them.
template <DirectLight L, int kShift, bool kFull>
[[gnu::always_inline]] inline void draw_run(uint8_t*& d, int32_t n, const Run& run, const uint8_t* pixels, const uint8_t* shade,
                     int32_t* intensity, int32_t di) {
  const int32_t i = *intensity;
#define PUT(k) put<L, kShift, kFull>(d, k, run, pixels, shade, i, di)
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
      default: PUT(0);
    }
  }
#undef PUT
  d += n;
  if constexpr (L == kLightGouraud) *intensity = fx_madd(i, n, di);
}

template <DirectLight L, int kShift>
void span_persp(const DirectEdge* left, const DirectEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  const DirectSpanState& state = rast_direct.span;
  const PerspLanes c = persp_lanes<kShift>(state);
  const uint8_t* const shade = state.shade;
  RunPartition part = rast_run_partition(r.x0, r.n);

  const float p = static_cast<float>(r.pre) * (1.0f / 65536.0f);
  const __m128 z0 = _mm_add_ps(edge_lanes(left), _mm_mul_ps(_mm_set1_ps(p), c.grad));
  __m128 start = divided(z0);

  int32_t intensity = 0, di = 0;
  if constexpr (L == kLightGouraud) {
    di = rast_clamp_slope(fx_mul(fx_sub(right->intensity, left->intensity), rast_recip_fixed[r.n]));
    intensity = fx_add(left->intensity, fx_mul(r.pre, di));
  }

  uint8_t* d = direct_row(left->line) + r.x0;
  Run run;
  __m128i coords = _mm_setzero_si128();  // (U, V, dU, dV) of the last run drawn
  int32_t drawn = 0;                     // its pixels
  __m128 boundary;    // 1/z, u/z, v/z at the end of the next full run
  if (part.first > 0) {
    const PerspRunConsts& k = kPerspRuns[part.first];
    const __m128 ez = _mm_add_ps(z0, _mm_mul_ps(_mm_load_ps(k.n), c.grad));
    const __m128 end = divided(ez);
    coords = run_setup<kShift>(&run, start, end, k, part.first, c);
    draw_run<L, kShift, false>(d, part.first, run, c.pixels, shade, &intensity, di);
    drawn = part.first;
    start = end;
    boundary = _mm_add_ps(ez, c.step16);
  } else {
    boundary = _mm_add_ps(z0, c.step16);
  }

  for (int32_t k = 0; k < part.full; ++k) {
    const __m128 end = divided(boundary);
    coords = run_setup<kShift>(&run, start, end, kPerspRuns[16], 16, c);
    boundary = _mm_add_ps(boundary, c.step16);
    draw_run<L, kShift, true>(d, 16, run, c.pixels, shade, &intensity, di);
    drawn = 16;
    start = end;
  }

  if (part.last > 0) {
    const int32_t m = part.last - 1;
    if (m > 0) {
      const PerspRunConsts& k = kPerspRuns[m];
      const __m128 lz = _mm_add_ps(_mm_sub_ps(boundary, c.step16), _mm_mul_ps(_mm_load_ps(k.n), c.grad));
      run_setup<kShift>(&run, start, divided(lz), k, part.last, c);
    } else if (drawn == 0) {
      run_setup<kShift>(&run, start, start, kPerspRuns[0], 1, c);
    } else {
      // The previous run's coordinates stepped past its last pixel.
      alignas(16) uint32_t t[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(t), coords);
      const uint32_t u = t[0] + uint32_t(drawn) * t[2];
      const uint32_t v = t[1] + uint32_t(drawn) * t[3];
      const int shift = kShift ? kShift : 16 - state.log2_level_width;
      run.offsets[0] = ((u & uint32_t(state.u_mask)) >> 16) + ((v >> shift) & uint32_t(state.v_mask));
    }
    draw_run<L, kShift, false>(d, part.last, run, c.pixels, shade, &intensity, di);
  }
}

}  // namespace

#define RAST_PERSP_FAMILY(family, light)                                                          \
  void span_##family(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 0>(l, r); }       \
  void span_##family##_w8(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 13>(l, r); } \
  void span_##family##_w16(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 12>(l, r); } \
  void span_##family##_w32(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 11>(l, r); } \
  void span_##family##_w64(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 10>(l, r); } \
  void span_##family##_w128(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 9>(l, r); } \
  void span_##family##_w256(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 8>(l, r); } \
  const DirectSpanFn rast_family_##family[kRastMemberCount] = {                                   \
      span_##family,        span_##family##_w8,   span_##family##_w16, span_##family##_w32,       \
      span_##family##_w64,  span_##family##_w128, span_##family##_w256};

RAST_PERSP_FAMILY(persp_unlit, kLightUnlit)
RAST_PERSP_FAMILY(persp_remap, kLightFlat)
RAST_PERSP_FAMILY(persp_gouraud, kLightGouraud)
#undef RAST_PERSP_FAMILY
