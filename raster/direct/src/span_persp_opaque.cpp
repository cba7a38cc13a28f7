// Opaque perspective fillers: the shared perspective fill on the current camera's
// frame surface (see raster/common/persp_fill.h).
#include <cstddef>

#include "pixel.h"
#include "raster/common/coverage.h"
#include "raster/common/persp_fill.h"
#include "raster/direct/spans.h"
#include "target.h"

namespace {

// The lanes come from adjacent fields: the x gradients at every other float from
// d_inv_z_dx, the 16-pixel steps side by side, the two biases side by side.
static_assert(offsetof(DirectSpanState, d_u_z_dx) == offsetof(DirectSpanState, d_inv_z_dx) + 8);
static_assert(offsetof(DirectSpanState, d_v_z_dx) == offsetof(DirectSpanState, d_inv_z_dx) + 16);
static_assert(offsetof(DirectSpanState, u_z_step16) == offsetof(DirectSpanState, inv_z_step16) + 4);
static_assert(offsetof(DirectSpanState, v_z_step16) == offsetof(DirectSpanState, inv_z_step16) + 8);
static_assert(offsetof(DirectSpanState, v_bias) == offsetof(DirectSpanState, u_bias) + 4);
// The edge values sit 8 bytes apart as well, because the span loads its starting 1/z, u/z and v/z
// from inv_z with the same every-other-float helper as the gradients.
static_assert(offsetof(DirectEdge, u_z) == offsetof(DirectEdge, inv_z) + 8);
static_assert(offsetof(DirectEdge, v_z) == offsetof(DirectEdge, inv_z) + 16);

// Draws one span from the left edge's perspective values, moved to the first pixel by the
// pre-step, and the span state's x gradients. The right edge gives just the end x and, for
// Gouraud, the end intensity. A non-zero kShift fixes the row shift for one level width: 16 -
// log2(width), so 10 for 64 texels.
template <DirectLight L, int kShift>
void span_persp(const DirectEdge* left, const DirectEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  const DirectSpanState& s = rast_direct.span;
  // The 64-bit load takes u_bias and v_bias together, which is why they must be neighbours. The
  // row shift is also passed at run time, for the general member with kShift 0.
  const RastPerspLanes c = rast_persp_lanes<kShift>(
      rast_lanes_every_other(&s.d_inv_z_dx), rast_lanes_adjacent(&s.inv_z_step16),
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&s.u_bias)), s.mip_level, uint32_t(s.u_mask),
      uint32_t(s.v_mask), 16 - s.log2_level_width, s.level_pixels);
  // r.pre is 16.16 fixed point, so 0x8000 becomes 0.5 of a pixel's gradient.
  const float p = static_cast<float>(r.pre) * (1.0f / 65536.0f);
  const __m128 z0 = _mm_add_ps(rast_lanes_every_other(&left->inv_z), _mm_mul_ps(_mm_set1_ps(p), c.grad));
  int32_t intensity = 0, di = 0;
  if constexpr (L == kLightGouraud) {
    // The slope is clamped before the pre-step uses it, so the starting intensity and the later
    // steps agree. Indexing the reciprocal by r.n relies on the early return for empty spans.
    di = rast_clamp_slope(fx_mul(fx_sub(right->intensity, left->intensity), rast_recip_fixed[r.n]));
    intensity = fx_add(left->intensity, fx_mul(r.pre, di));
  }
  rast_persp_fill<L, kShift, kRastLastBackThenOn>(direct_row(left->line) + r.x0, r.x0, r.n, z0, intensity, di,
                                                  c, s.shade);
}

}  // namespace

// The table order is the member index: general first, then widths 8 to 256, so index m from 1 to 6
// serves width 2^(m+2). Index 3 is the 32-wide filler with shift 11.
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

// The remap family passes zero intensity, so s.shade must already point at the wanted row; Gouraud
// needs the table's start.
RAST_PERSP_FAMILY(persp_unlit, kLightUnlit)
RAST_PERSP_FAMILY(persp_remap, kLightFlat)
RAST_PERSP_FAMILY(persp_gouraud, kLightGouraud)
#undef RAST_PERSP_FAMILY
