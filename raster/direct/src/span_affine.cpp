// Affine span routines: u and v stepped linearly in 16.16 across the span.
#include "pixel.h"
#include "raster/common/coverage.h"
#include "raster/direct/spans.h"
#include "target.h"

namespace {

// Serves every light and pixel rule from one body. kShift 0 takes the row shift from the level at
// run time; otherwise it is 16 - log2 width and must match the level the masks were built for.
template <DirectLight L, DirectPixel P, int kShift>
void span_affine(const DirectEdge* left, const DirectEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  const DirectSpanState& s = rast_direct.span;
  // The count indexes the table, so the empty-span return has to come first.
  const int32_t recip = rast_recip_fixed[r.n];
  const int lv = s.mip_level;
  int32_t du = fx_mul(fx_sub(right->u, left->u), recip);
  int32_t dv = fx_mul(fx_sub(right->v, left->v), recip);
  // Moves the start from the edge to the first covered pixel, r.pre being the 16.16 distance
  // between them.
  int32_t u = fx_add(left->u, fx_mul(r.pre, du));
  int32_t v = fx_add(left->v, fx_mul(r.pre, dv));
  // Width members keep u shifted left by their row shift: the column is then its
  // top bits and needs no mask (exact modulo 2^32; the dropped bits lie above it).
  uint32_t uu = static_cast<uint32_t>(fx_add(u >> lv, s.u_bias)) << kShift;
  // The bias is added after the shift to level L, so it counts in that level's texels: at level 1,
  // u = 5.0 becomes 2.5, and 0x8000 makes it 3.0. v is not pre-shifted, since its row bits still
  // need the mask.
  uint32_t vv = static_cast<uint32_t>(fx_add(v >> lv, s.v_bias));
  const uint32_t duu = static_cast<uint32_t>(du >> lv) << kShift, dvv = static_cast<uint32_t>(dv >> lv);
  int32_t i = 0, di = 0;
  if constexpr (L == kLightGouraud) {
    // The prestep below uses the clamped slope too, so the first pixel and the later steps agree.
    di = rast_clamp_slope(fx_mul(fx_sub(right->intensity, left->intensity), recip));
    i = fx_add(left->intensity, fx_mul(r.pre, di));
  }
  const DirectTexels tx = direct_texels(s);
  const uint8_t* const shade = s.shade;
  const uint8_t* const blend = s.blend_table;
  uint8_t* d = direct_row(left->line) + r.x0;
#pragma GCC unroll 4
  for (int32_t k = 0; k < r.n; ++k, ++d) {
    // For width 64, kShift is 10 and uu >> 26 leaves six bits: u = 65.0 loses its 64 off the top
    // and reads column 1. For v = 9.0 on an 8 x 8 level, 72 & 0x38 = 8, the start of row 1.
    uint8_t t = kShift ? tx.pixels[((vv >> kShift) & tx.v_mask) + (uu >> (16 + kShift))]
                       : direct_texel(tx, uu, vv);
    const uint8_t* lit = L == kLightGouraud ? shade + rast_gouraud_row(i) : shade;
    // A keyed pixel may return without writing; d, uu, vv and i still advance, so later texels
    // stay in place.
    direct_put<L, P>(d, t, lit, blend);
    uu += duu;
    vv += dvv;
    if constexpr (L == kLightGouraud) i = fx_add(i, di);
  }
}

}  // namespace

// Shifts run from 13 for width 8 down to 8 for width 256. The array must keep the order of
// RastWidthMember, its index. Its extern declaration in spans.h gives it external linkage; a const
// array alone would be private to this file.
#define RAST_AFFINE_FAMILY(family, light)                                                              \
  void span_##family(const DirectEdge* l, const DirectEdge* r) { span_affine<light, kPixOpaque, 0>(l, r); }    \
  void span_##family##_w8(const DirectEdge* l, const DirectEdge* r) { span_affine<light, kPixOpaque, 13>(l, r); } \
  void span_##family##_w16(const DirectEdge* l, const DirectEdge* r) { span_affine<light, kPixOpaque, 12>(l, r); } \
  void span_##family##_w32(const DirectEdge* l, const DirectEdge* r) { span_affine<light, kPixOpaque, 11>(l, r); } \
  void span_##family##_w64(const DirectEdge* l, const DirectEdge* r) { span_affine<light, kPixOpaque, 10>(l, r); } \
  void span_##family##_w128(const DirectEdge* l, const DirectEdge* r) { span_affine<light, kPixOpaque, 9>(l, r); } \
  void span_##family##_w256(const DirectEdge* l, const DirectEdge* r) { span_affine<light, kPixOpaque, 8>(l, r); } \
  const DirectSpanFn rast_family_##family[kRastMemberCount] = {span_##family, span_##family##_w8, span_##family##_w16, span_##family##_w32, \
      span_##family##_w64, span_##family##_w128, span_##family##_w256};

// The remap family is the flat-lit one: it expects s.shade to be the polygon's row, while gouraud
// expects the start of the table and adds a row offset per pixel.
RAST_AFFINE_FAMILY(affine_unlit, kLightUnlit)
RAST_AFFINE_FAMILY(affine_remap, kLightFlat)
RAST_AFFINE_FAMILY(affine_gouraud, kLightGouraud)
#undef RAST_AFFINE_FAMILY

#define RAST_AFFINE_SINGLE(name, light, pix) \
  void name(const DirectEdge* l, const DirectEdge* r) { span_affine<light, pix, 0>(l, r); }

RAST_AFFINE_SINGLE(span_affine_unlit_blend, kLightUnlit, kPixBlend)
RAST_AFFINE_SINGLE(span_affine_unlit_keyed, kLightUnlit, kPixKeyed)
RAST_AFFINE_SINGLE(span_affine_unlit_keyed_blend, kLightUnlit, kPixKeyedBlend)
RAST_AFFINE_SINGLE(span_affine_remap_blend, kLightFlat, kPixBlend)
RAST_AFFINE_SINGLE(span_affine_remap_keyed, kLightFlat, kPixKeyed)
RAST_AFFINE_SINGLE(span_affine_remap_keyed_blend, kLightFlat, kPixKeyedBlend)
RAST_AFFINE_SINGLE(span_affine_gouraud_blend, kLightGouraud, kPixBlend)
RAST_AFFINE_SINGLE(span_affine_gouraud_keyed, kLightGouraud, kPixKeyed)
RAST_AFFINE_SINGLE(span_affine_gouraud_keyed_blend, kLightGouraud, kPixKeyedBlend)
#undef RAST_AFFINE_SINGLE
