/*
 * Fills spans with the single colour held in the shared span state, either stored directly or
 * mixed with the pixels already there. The Gouraud pair first sends that colour through a shade
 * row that follows the intensity between the two edges. An empty range returns before the row
 * address is computed.
 */
#include <cstring>

#include "raster/common/coverage.h"
#include "raster/common/shading.h"
#include "raster/direct/spans.h"
#include "target.h"

void span_solid(const DirectEdge* left, const DirectEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  uint8_t* d = direct_row(left->line) + r.x0;
  const uint8_t c = rast_direct.span.colour;
  // Colour 0xC3 becomes 0xC3C3C3C3, the same in either byte order; memcpy lets the four-byte
  // stores start at an unaligned pixel.
  const uint32_t word = c * 0x01010101u;
  int32_t words = r.n >> 2;
  for (int32_t i = 0; i < words; ++i, d += 4) std::memcpy(d, &word, 4);
  for (int32_t i = 0; i < (r.n & 3); ++i) *d++ = c;
}

void span_solid_blend(const DirectEdge* left, const DirectEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  uint8_t* d = direct_row(left->line) + r.x0;
  // The colour selects a 256-byte row, indexed by the destination pixel.
  const uint8_t* b = rast_direct.span.blend_table + rast_direct.span.colour * 256;
  for (int32_t i = 0; i < r.n; ++i, ++d) *d = b[*d];
}

namespace {

template <bool kBlend>
void solid_gouraud(const DirectEdge* left, const DirectEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  const DirectSpanState& s = rast_direct.span;
  uint8_t* d = direct_row(left->line) + r.x0;
  int32_t di = rast_clamp_slope(fx_mul(fx_sub(right->intensity, left->intensity), rast_recip_fixed[r.n]));
  int32_t i = fx_add(left->intensity, fx_mul(r.pre, di));
  for (int32_t k = 0; k < r.n; ++k, ++d) {
    // Shading comes first, so blending picks its row by the lit colour.
    uint8_t c = s.shade[rast_gouraud_row(i) + s.colour];
    *d = kBlend ? s.blend_table[c * 256 + *d] : c;
    i = fx_add(i, di);
  }
}

}  // namespace

void span_solid_gouraud(const DirectEdge* left, const DirectEdge* right) {
  solid_gouraud<false>(left, right);
}

void span_solid_gouraud_blend(const DirectEdge* left, const DirectEdge* right) {
  solid_gouraud<true>(left, right);
}
