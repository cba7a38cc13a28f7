// Translucent and keyed perspective depth spans: the shared single-pixel runs, the
// depth start floored from the first pixel's 1/z. Each pixel is tested on its own
// before its texel is read.
#include "pixel.h"
#include "raster/common/persp_single_span.h"
#include "raster/depth/spans.h"

namespace {

template <DepthLight L, DepthPixel P>
void span_persp_pixels(const DepthEdge* left, const DepthEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  // A copy: the byte stores of the span may alias the global, the copy cannot.
  const DepthSpanState s = rast_depth.span;
  PerspPoint q = rast_persp_offset({left->inv_z, left->u_z, left->v_z}, r.pre / 65536.0, s);
  int32_t z = rast_depth_z(q.iz);
  const int32_t dz = s.depth_step;
  uint8_t* d = rast_frame_at(rast_target, left->line, r.x0);
  uint16_t* zp = rast_depth_at(rast_target, left->line, r.x0);
  // Every light kind reads the table for the last run's 1/m.
  rast_persp_single_runs<L == kLightGouraud, false>(
      left, right, r, q, s, [&](uint32_t U, uint32_t V, int32_t intensity) {
        if (depth_passes(*zp, z)) {
          uint8_t t = depth_texel<0>(s, U, V);
          if (!depth_keyed(P) || t != 0) {
            const uint8_t* lit = L == kLightGouraud ? s.shade + rast_gouraud_row(intensity) : s.shade;
            depth_put<L, P>(d, t, lit, s.blend_table);
            *zp = rast_depth_word(z);
          }
        }
        z = fx_add(z, dz);
        ++d, ++zp;
      });
}

}  // namespace

RAST_PERSP_SINGLES(span_z_, span_persp_pixels)
