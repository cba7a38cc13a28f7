// Untextured depth spans: every 16 pixels from the first are depth-tested together,
// then the passing ones drawn; the rest pixel by pixel.
#include "pixel.h"
#include "raster/depth/spans.h"

namespace {

template <bool kGouraud, bool kBlend>
void span_solid(const DepthEdge* left, const DepthEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  // A copy: the byte stores of the span may alias the global, the copy cannot.
  const DepthSpanState s = rast_depth.span;
  DepthRamp z = depth_ramp(left, right, r);
  int32_t i = 0, di = 0;
  if constexpr (kGouraud) {
    // The early return for r.n <= 0 keeps this index at 1 or more. The slope is spread over the
    // pixel count, then the start is moved by r.pre to the first pixel.
    di = rast_clamp_slope(fx_mul(fx_sub(right->intensity, left->intensity), rast_recip_fixed[r.n]));
    i = fx_add(left->intensity, fx_mul(r.pre, di));
  }
  uint8_t* d = rast_frame_at(rast_target, left->line, r.x0);
  uint16_t* zp = rast_depth_at(rast_target, left->line, r.x0);
  auto put = [&](uint8_t* p) {
    // Reads i by reference, so a pixel must be put before i steps on.
    uint8_t c = kGouraud ? s.shade[rast_gouraud_row(i) + s.colour] : s.colour;
    *p = kBlend ? s.blend_table[c * 256 + *p] : c;
  };
  int32_t k = 0;
  // Blocks count from the span's first pixel, not from a screen multiple of 16: 40 pixels give two
  // blocks and 8 single pixels.
  for (; k + 16 <= r.n; k += 16, d += 16, zp += 16) {
    const uint32_t mask = depth_test_block16(zp, z.z, z.dz);
    z.z = fx_madd(z.z, 16, z.dz);
    for (int32_t j = 0; j < 16; ++j) {
      if (mask >> j & 1) put(d + j);
      // Steps for hidden pixels too, so a pixel's row depends on its place in the span and not on
      // which pixels before it passed.
      if constexpr (kGouraud) i = fx_add(i, di);
    }
  }
  for (; k < r.n; ++k, ++d, ++zp) {
    if (depth_test(zp, z.z)) put(d);
    z.z = fx_add(z.z, z.dz);
    if constexpr (kGouraud) i = fx_add(i, di);
  }
}

}  // namespace

void span_z_solid_unlit(const DepthEdge* l, const DepthEdge* r) { span_solid<false, false>(l, r); }
void span_z_solid_unlit_blend(const DepthEdge* l, const DepthEdge* r) { span_solid<false, true>(l, r); }
// Same instance as the unlit span: it writes s.colour without a shade lookup, so the lit colour
// must already be there.
void span_z_solid_flatlit(const DepthEdge* l, const DepthEdge* r) { span_solid<false, false>(l, r); }
void span_z_solid_flatlit_blend(const DepthEdge* l, const DepthEdge* r) { span_solid<false, true>(l, r); }
void span_z_solid_gouraud(const DepthEdge* l, const DepthEdge* r) { span_solid<true, false>(l, r); }
void span_z_solid_gouraud_blend(const DepthEdge* l, const DepthEdge* r) { span_solid<true, true>(l, r); }
