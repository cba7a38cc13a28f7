// Affine depth spans: u and v stepped linearly in 16.16 across the span. The opaque
// families test depth in blocks of 16 pixels that start at the span's first pixel
// (not at aligned columns) and then draw none, all or the passing pixels of a block;
// a Gouraud block takes one shade row per pixel pair. The remainder, and every
// translucent or keyed span, is tested pixel by pixel.
#include "pixel.h"
#include "raster/depth/spans.h"

namespace {

// Start values and per-pixel steps of a span. The texture fields are unsigned so that stepping
// past the range wraps with defined behaviour.
struct AffineStart {
  uint32_t u, v, du, dv;  // level-L, the start biased
  int32_t i, di;          // Gouraud intensity, slope clamped
};

// Slopes are the edge differences times the reciprocal of the pixel count, and the prestep moves
// the start from the left edge to the first pixel. This is done in level-0 texels; only then is
// everything shifted to level L. At level 2 a step of 0x20000 (two texels) becomes 0x8000, half a
// texel. The biases are added after the shift, so they count in level-L units.
inline AffineStart affine_start(const DepthEdge* left, const DepthEdge* right, const SpanRange& r,
                                bool gouraud) {
  const DepthSpanState& s = rast_depth.span;
  const int32_t recip = rast_recip_fixed[r.n];
  const int lv = s.mip_level;
  int32_t du = fx_mul(fx_sub(right->u, left->u), recip);
  int32_t dv = fx_mul(fx_sub(right->v, left->v), recip);
  int32_t u = fx_add(left->u, fx_mul(r.pre, du));
  int32_t v = fx_add(left->v, fx_mul(r.pre, dv));
  AffineStart a{};
  a.u = static_cast<uint32_t>(fx_add(u >> lv, s.u_bias));
  a.v = static_cast<uint32_t>(fx_add(v >> lv, s.v_bias));
  a.du = static_cast<uint32_t>(du >> lv);
  a.dv = static_cast<uint32_t>(dv >> lv);
  if (gouraud) {
    // The slope is clamped before the prestep uses it, so the start and the later steps follow the
    // same line.
    a.di = rast_clamp_slope(fx_mul(fx_sub(right->intensity, left->intensity), recip));
    a.i = fx_add(left->intensity, fx_mul(r.pre, a.di));
  }
  return a;
}

// A span of 37 pixels makes two blocks and a remainder of 5. Texel offsets and shade rows are
// worked out only for a block in which some pixel passed, but coordinates, intensity and pointers
// advance for each block, hidden or not, so the next one starts in the right place.
template <DepthLight L, int kShift>
void span_affine_blocks(const DepthEdge* left, const DepthEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  // Leaves before the count indexes the reciprocal tables.
  if (r.n <= 0) return;
  // A copy: the byte stores of the span may alias the global, the copy cannot.
  const DepthSpanState s = rast_depth.span;
  AffineStart a = affine_start(left, right, r, L == kLightGouraud);
  DepthRamp z = depth_ramp(left, right, r);
  const RenderTargetCache t = depth_viewport_target();
  uint8_t* d = rast_frame_at(t, left->line, r.x0);
  uint16_t* zp = rast_depth_at(t, left->line, r.x0);
  // Unlit texels never touch the row pointer, so the shade field does not matter to them.
  auto colour = [&](uint8_t texel, const uint8_t* row) -> uint8_t {
    if constexpr (L == kLightUnlit) return texel;
    return row[texel];
  };

  const DepthTexels tx = depth_texels(s);
  for (int32_t b = 0, blocks = r.n >> 4; b < blocks; ++b) {
    const uint32_t mask = depth_test_block16(zp, z.z, z.dz);
    // The test has already stored the passing words, so depth can move on before any colour is
    // written.
    z.z = fx_madd(z.z, 16, z.dz);
    zp += 16;
    if (mask != 0) {
      const uint8_t* rows[8];
      for (int j = 0; j < 8; ++j) {
        // Row j serves pixels 2j and 2j + 1 at the even pixel's intensity: pixels 6 and 7 both use
        // i + 6 * di.
        rows[j] = L == kLightGouraud ? s.shade + rast_gouraud_row(fx_madd(a.i, 2 * j, a.di)) : s.shade;
      }
      alignas(16) uint32_t offsets[16];
      depth_texel_offsets<kShift>(offsets, 16, a.u, a.v, a.du, a.dv, tx);
      // A fully visible block skips the per-pixel bit test.
      if (mask == 0xFFFF) {
        for (int k = 0; k < 16; ++k) d[k] = colour(tx.pixels[offsets[k]], rows[k >> 1]);
      } else {
        for (int k = 0; k < 16; ++k) {
          if (mask >> k & 1) d[k] = colour(tx.pixels[offsets[k]], rows[k >> 1]);
        }
      }
    }
    a.u += 16 * a.du;
    a.v += 16 * a.dv;
    if constexpr (L == kLightGouraud) a.i = fx_madd(a.i, 16, a.di);
    d += 16;
  }

  const int32_t rem = r.n & 15;
  if (rem == 0) return;
  // With 5 pixels left after a full block, the test window starts 11 pixels back, over pixels
  // already tested, whose words it leaves as they were. A span shorter than 16 passes -1, since
  // such a window would begin before the span.
  const uint32_t mask = depth_test_run(zp, rem, r.n >= 16 ? 16 - rem : -1, z.z, z.dz);
  if (mask == 0) return;
  alignas(16) uint32_t offsets[16];
  // Offsets are written in fours, so 5 pixels fill 8 entries; the array of 16 covers the largest
  // remainder, 15.
  depth_texel_offsets<kShift>(offsets, rem, a.u, a.v, a.du, a.dv, tx);
  for (int k = 0; k < rem; ++k) {
    if (mask >> k & 1) {
      // Unlike in the blocks, the row is taken for each pixel here, not for each pair.
      const uint8_t* row = L == kLightGouraud ? s.shade + rast_gouraud_row(a.i) : s.shade;
      d[k] = colour(tx.pixels[offsets[k]], row);
    }
    // Steps for hidden pixels too, so that intensity keeps pace with k.
    if constexpr (L == kLightGouraud) a.i = fx_add(a.i, a.di);
  }
}

// Translucent and keyed: per pixel, the texel read only where the test passes.
template <DepthLight L, DepthPixel P>
void span_affine_pixels(const DepthEdge* left, const DepthEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  // A copy: the byte stores of the span may alias the global, the copy cannot.
  const DepthSpanState s = rast_depth.span;
  AffineStart a = affine_start(left, right, r, L == kLightGouraud);
  DepthRamp z = depth_ramp(left, right, r);
  // Uses the cached target, so the driver must have refreshed it through depth_begin.
  uint8_t* d = rast_frame_at(rast_target, left->line, r.x0);
  uint16_t* zp = rast_depth_at(rast_target, left->line, r.x0);
  for (int32_t k = 0; k < r.n; ++k, ++d, ++zp) {
    // Tests without storing, because a keyed pixel over texel 0 must leave the depth word alone;
    // the word is written only after the colour.
    if (depth_passes(*zp, z.z)) {
      // Shift 0 makes the fetch derive the row shift from the level's width, so one routine serves
      // all widths.
      uint8_t texel = depth_texel<0>(s, a.u, a.v);
      if (!depth_keyed(P) || texel != 0) {
        const uint8_t* lit = L == kLightGouraud ? s.shade + rast_gouraud_row(a.i) : s.shade;
        depth_put<L, P>(d, texel, lit, s.blend_table);
        *zp = rast_depth_word(z.z);
      }
    }
    // Everything steps whether or not the pixel was drawn.
    z.z = fx_add(z.z, z.dz);
    a.u += a.du;
    a.v += a.dv;
    if constexpr (L == kLightGouraud) a.i = fx_add(a.i, a.di);
  }
}

}  // namespace

// The fixed shift is 16 - log2 width, which turns 16.16 v into a row offset once masked. For w8, v
// = 5.0 is 0x50000, and shifted right by 13 gives 40, the start of row 5 in a level 8 texels wide.
// The table lists the general member first and then rising widths, an order that must match
// RastWidthMember.
#define RAST_Z_AFFINE_FAMILY(family, light)                                                                \
  void span_z_##family(const DepthEdge* l, const DepthEdge* r) { span_affine_blocks<light, 0>(l, r); }       \
  void span_z_##family##_w8(const DepthEdge* l, const DepthEdge* r) { span_affine_blocks<light, 13>(l, r); } \
  void span_z_##family##_w16(const DepthEdge* l, const DepthEdge* r) { span_affine_blocks<light, 12>(l, r); } \
  void span_z_##family##_w32(const DepthEdge* l, const DepthEdge* r) { span_affine_blocks<light, 11>(l, r); } \
  void span_z_##family##_w64(const DepthEdge* l, const DepthEdge* r) { span_affine_blocks<light, 10>(l, r); } \
  void span_z_##family##_w128(const DepthEdge* l, const DepthEdge* r) { span_affine_blocks<light, 9>(l, r); } \
  void span_z_##family##_w256(const DepthEdge* l, const DepthEdge* r) { span_affine_blocks<light, 8>(l, r); } \
  const DepthSpanFn rast_z_family_##family[kRastMemberCount] = {                                            \
      span_z_##family,       span_z_##family##_w8,   span_z_##family##_w16, span_z_##family##_w32,          \
      span_z_##family##_w64, span_z_##family##_w128, span_z_##family##_w256};

// Flat lighting goes by the name remap here: the polygon's single shade row remaps each texel.
RAST_Z_AFFINE_FAMILY(affine_unlit, kLightUnlit)
RAST_Z_AFFINE_FAMILY(affine_remap, kLightFlat)
RAST_Z_AFFINE_FAMILY(affine_gouraud, kLightGouraud)
#undef RAST_Z_AFFINE_FAMILY

#define RAST_Z_AFFINE_SINGLE(name, light, pix) \
  void name(const DepthEdge* l, const DepthEdge* r) { span_affine_pixels<light, pix>(l, r); }

RAST_Z_AFFINE_SINGLE(span_z_affine_unlit_blend, kLightUnlit, kPixBlend)
RAST_Z_AFFINE_SINGLE(span_z_affine_unlit_keyed, kLightUnlit, kPixKeyed)
RAST_Z_AFFINE_SINGLE(span_z_affine_unlit_keyed_blend, kLightUnlit, kPixKeyedBlend)
RAST_Z_AFFINE_SINGLE(span_z_affine_remap_blend, kLightFlat, kPixBlend)
RAST_Z_AFFINE_SINGLE(span_z_affine_remap_keyed, kLightFlat, kPixKeyed)
RAST_Z_AFFINE_SINGLE(span_z_affine_remap_keyed_blend, kLightFlat, kPixKeyedBlend)
RAST_Z_AFFINE_SINGLE(span_z_affine_gouraud_blend, kLightGouraud, kPixBlend)
RAST_Z_AFFINE_SINGLE(span_z_affine_gouraud_keyed, kLightGouraud, kPixKeyed)
RAST_Z_AFFINE_SINGLE(span_z_affine_gouraud_keyed_blend, kLightGouraud, kPixKeyedBlend)
#undef RAST_Z_AFFINE_SINGLE
