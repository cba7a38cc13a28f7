// Opaque perspective depth fillers. The span is cut into runs at screen columns that
// are multiples of 16; every run is depth-tested first (its passing words stored, a
// mask built), then none, all or the passing pixels are drawn. The full runs are the
// 16-pixel depth blocks. 1/z, u/z and v/z are linear across the span, true u and v
// come from one division per run end, in double; U, V and their steps are rounded to
// nearest (halves to even), shifted right by the mip level; a one-pixel last run
// takes the converted coordinates of its own start. The depth value starts at
// floor(1/z * 65536) of the first pixel and steps once per pixel across all runs.
//
// u/z and v/z (and u, v) travel as the two lanes of one SSE2 register: every lane
// sees the same double operations as a scalar would, so the values are the same.
#include <emmintrin.h>

#include "persp_scale.h"
#include "pixel.h"
#include "raster/common/runs.h"
#include "raster/depth/spans.h"

namespace {

// What a span reads of the polygon's state, in locals: the byte stores of the span
// may alias the global, the locals cannot.
struct PerspConsts {
  double d_inv_z_dx, inv_z_step16;
  __m128d d_uv_z_dx, uv_z_step16;  // (u/z, v/z) per pixel and per 16 pixels
  __m128i bias;                    // (u bias, v bias)
  __m128i level;                   // the mip level as a shift count
  int32_t depth_step;
  DepthTexels texels;
  const uint8_t* shade;
};

PerspConsts persp_consts(const DepthSpanState& s) {
  PerspConsts c;
  c.d_inv_z_dx = s.d_inv_z_dx;
  c.inv_z_step16 = s.inv_z_step16;
  c.d_uv_z_dx = _mm_set_pd(s.d_v_z_dx, s.d_u_z_dx);
  c.uv_z_step16 = _mm_set_pd(s.v_z_step16, s.u_z_step16);
  c.bias = _mm_set_epi32(0, 0, s.v_bias, s.u_bias);
  c.level = _mm_cvtsi32_si128(s.mip_level);
  c.depth_step = s.depth_step;
  c.texels = depth_texels(s);
  c.shade = s.shade;
  return c;
}

// A run's U and V (biased) and their steps, each in lanes 0 and 1.
struct Stepper {
  __m128i start, step;
};

// U, V at the run's start uv and, when the run steps, their steps from uv to uv_end
// over the scaled reciprocal of its length.
[[gnu::always_inline]] inline Stepper run_setup(__m128d uv, __m128d uv_end, double scale, bool steps, const PerspConsts& c) {
  const __m128i start = _mm_add_epi32(
      _mm_sra_epi32(rnd_nearest_pair(_mm_mul_pd(uv, _mm_set1_pd(kDepthPerspScale))), c.level), c.bias);
  __m128i step = _mm_setzero_si128();
  if (steps) step = _mm_sra_epi32(rnd_nearest_pair(_mm_mul_pd(_mm_sub_pd(uv_end, uv), _mm_set1_pd(scale))), c.level);
  return {start, step};
}

// Draws pixel k < n of a run where `all` or bit k of the mask is set. Per-pixel
// Gouraud rows unless kPairs, where pixels 2k and 2k + 1 share the row of I + 2k dI.
template <DepthLight L, bool kPairs>
[[gnu::always_inline]] inline void draw_pixels(uint8_t* d, int32_t n, uint32_t mask, bool all,
                                               const uint32_t* offsets, int32_t intensity, int32_t di,
                                               const PerspConsts& c) {
  int32_t i = intensity;
  for (int32_t k = 0; k < n; ++k) {
    if (all || (mask >> k & 1)) {
      uint8_t t = c.texels.pixels[offsets[k]];
      if constexpr (L == kLightUnlit) {
        d[k] = t;
      } else if constexpr (L == kLightFlat) {
        d[k] = c.shade[t];
      } else {
        int32_t row_i = kPairs ? fx_madd(intensity, k & ~1, di) : i;
        d[k] = c.shade[rast_gouraud_row(row_i) + t];
      }
    }
    if constexpr (L == kLightGouraud && !kPairs) i = fx_add(i, di);
  }
}

// The passing pixels of a run of n; a run that passes whole skips the mask.
template <DepthLight L, int kShift, bool kPairs>
[[gnu::always_inline]] inline void draw_run(uint8_t* d, int32_t n, uint32_t mask, const Stepper& st,
                                            int32_t intensity, int32_t di, const PerspConsts& c) {
  alignas(16) uint32_t offsets[16];
  depth_texel_offsets<kShift>(offsets, n, _mm_shuffle_epi32(st.start, 0x00), _mm_shuffle_epi32(st.start, 0x55),
                              _mm_shuffle_epi32(st.step, 0x00), _mm_shuffle_epi32(st.step, 0x55), c.texels);
  if (n == 16 && mask == 0xFFFF) {
    draw_pixels<L, kPairs>(d, 16, mask, true, offsets, intensity, di, c);
  } else if (mask == (1u << n) - 1) {
    draw_pixels<L, kPairs>(d, n, mask, true, offsets, intensity, di, c);
  } else {
    draw_pixels<L, kPairs>(d, n, mask, false, offsets, intensity, di, c);
  }
}

template <DepthLight L, int kShift>
void span_persp(const DepthEdge* left, const DepthEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  const PerspConsts c = persp_consts(rast_depth.span);
  RunPartition part = rast_run_partition(r.x0, r.n);

  const double p = r.pre / 65536.0;
  double iz = left->inv_z + p * c.d_inv_z_dx;
  __m128d uvz = _mm_add_pd(_mm_set_pd(left->v_z, left->u_z), _mm_mul_pd(_mm_set1_pd(p), c.d_uv_z_dx));
  __m128d uv = _mm_mul_pd(uvz, _mm_set1_pd(kDepthPerspNumerator / iz));
  int32_t z = rast_depth_z(iz);
  const int32_t dz = c.depth_step;

  int32_t intensity = 0, di = 0;
  if constexpr (L == kLightGouraud) {
    di = rast_clamp_slope(fx_mul(fx_sub(right->intensity, left->intensity), rast_recip_fixed[r.n]));
    intensity = fx_add(left->intensity, fx_mul(r.pre, di));
  }

  const RenderTargetCache t = depth_viewport_target();
  uint8_t* d = rast_frame_at(t, left->line, r.x0);
  uint16_t* zp = rast_depth_at(t, left->line, r.x0);
  // Each run goes from the current 1/z, u/z, v/z (and true u, v) to its end point:
  // one pixel past a first run, 16 pixels on for a full run, the last run's own last
  // pixel. The end values become the next run's start whatever the masks.
  auto run = [&](int32_t n, int32_t back, bool steps, double iz_end, __m128d uvz_end, double scale,
                 bool pairs) __attribute__((always_inline)) {
    const uint32_t mask = depth_test_run(zp, n, back, z, dz);
    z = fx_madd(z, n, dz);
    __m128d uv_end = uv;
    if (steps) uv_end = _mm_mul_pd(uvz_end, _mm_set1_pd(kDepthPerspNumerator / iz_end));
    if (mask != 0) {
      const Stepper st = run_setup(uv, uv_end, scale, steps, c);
      if (pairs) {
        draw_run<L, kShift, true>(d, n, mask, st, intensity, di, c);
      } else {
        draw_run<L, kShift, false>(d, n, mask, st, intensity, di, c);
      }
    }
    if constexpr (L == kLightGouraud) intensity = fx_madd(intensity, n, di);
    iz = iz_end, uvz = uvz_end, uv = uv_end;
    d += n;
    zp += n;
  };

  if (part.first > 0) {
    const double f = part.first;
    run(part.first, r.n >= 16 ? 0 : -1, true, iz + f * c.d_inv_z_dx, _mm_add_pd(uvz, _mm_mul_pd(_mm_set1_pd(f), c.d_uv_z_dx)),
        rast_recip_float[part.first] * kDepthPerspScale, false);
  }
  for (int32_t k = 0; k < part.full; ++k) {
    run(16, 0, true, iz + c.inv_z_step16, _mm_add_pd(uvz, c.uv_z_step16), kDepthPerspFullRunScale, true);
  }
  if (part.last > 0) {
    const int32_t m = part.last - 1;
    const double fm = m;
    run(part.last, r.n >= 16 ? 16 - part.last : -1, m > 0, iz + fm * c.d_inv_z_dx, _mm_add_pd(uvz, _mm_mul_pd(_mm_set1_pd(fm), c.d_uv_z_dx)),
        rast_recip_float[m] * kDepthPerspScale, false);
  }
}

}  // namespace

#define RAST_Z_PERSP_FAMILY(family, light)                                                          \
  void span_z_##family(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 0>(l, r); }       \
  void span_z_##family##_w8(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 13>(l, r); } \
  void span_z_##family##_w16(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 12>(l, r); } \
  void span_z_##family##_w32(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 11>(l, r); } \
  void span_z_##family##_w64(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 10>(l, r); } \
  void span_z_##family##_w128(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 9>(l, r); } \
  void span_z_##family##_w256(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 8>(l, r); } \
  const DepthSpanFn rast_z_family_##family[kRastMemberCount] = {                                    \
      span_z_##family,       span_z_##family##_w8,   span_z_##family##_w16, span_z_##family##_w32,  \
      span_z_##family##_w64, span_z_##family##_w128, span_z_##family##_w256};

RAST_Z_PERSP_FAMILY(persp_unlit, kLightUnlit)
RAST_Z_PERSP_FAMILY(persp_remap, kLightFlat)
RAST_Z_PERSP_FAMILY(persp_gouraud, kLightGouraud)
#undef RAST_Z_PERSP_FAMILY
