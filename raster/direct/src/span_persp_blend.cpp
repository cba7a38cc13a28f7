// Translucent and keyed perspective spans: the shared single-pixel runs, each pixel
// drawn by the direct pixel rules.
#include "pixel.h"
#include "raster/common/persp_single_span.h"
#include "raster/direct/spans.h"
#include "target.h"

namespace {

template <DirectLight L, DirectPixel P>
void span_persp_blend(const DirectEdge* left, const DirectEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  const DirectSpanState& s = rast_direct.span;
  PerspPoint q = rast_persp_offset({left->inv_z, left->u_z, left->v_z}, r.pre / 65536.0, s);
  uint8_t* d = direct_row(left->line) + r.x0;
  const DirectTexels tx = direct_texels(s);
  const uint8_t* const shade = s.shade;
  const uint8_t* const blend = s.blend_table;
  // The unlit routines divide for the last run's 1/m; the lit ones read the table.
  rast_persp_single_runs<L == kLightGouraud, L == kLightUnlit>(
      left, right, r, q, s, [&](uint32_t U, uint32_t V, int32_t intensity) {
        uint8_t t = direct_texel(tx, U, V);
        const uint8_t* lit = L == kLightGouraud ? shade + rast_gouraud_row(intensity) : shade;
        direct_put<L, P>(d++, t, lit, blend);
      });
}

}  // namespace

RAST_PERSP_SINGLES(span_, span_persp_blend)
