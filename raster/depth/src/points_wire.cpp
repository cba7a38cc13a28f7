// Points and outlines draw over everything: they neither test nor write depth.
#include "g3d/camera.h"
#include "g3d/texture_set.h"
#include "platform/rounding.h"
#include "raster/common/render_target.h"
#include "raster/depth/drivers.h"
#include "raster/depth/state.h"
#include "raster/direct/line.h"

void rast_z_points(PolygonRecord* poly, TextureFrame* frame) {
  rast_target_refresh();
  DepthWalkState& w = rast_depth.walk;
  rast_depth.span.colour = frame->color & 0xFF;
  w.vertex_count = static_cast<int32_t>(poly->vertex_count);
  w.xyz = poly->xyz;
  for (int32_t i = 0; i < w.vertex_count; ++i) {
    *rast_frame_at(rast_target, rnd_floor(w.xyz[i].y), rnd_floor(w.xyz[i].x)) = rast_depth.span.colour;
  }
}

void rast_z_wire(PolygonRecord* poly, TextureFrame* frame) {
  Viewport* vp = g3d_current_camera->viewport;
  DepthWalkState& w = rast_depth.walk;
  rast_depth.span.colour = frame->color & 0xFF;
  w.vertex_count = static_cast<int32_t>(poly->vertex_count);
  w.xyz = poly->xyz;
  const int32_t n = w.vertex_count;
  if (n <= 0) return;
  const ScreenVertex* v = w.xyz;
  const uint32_t colour = rast_depth.span.colour;
  for (int32_t i = 0; i + 1 < n; ++i) {
    rast_line_patterned(vp, rnd_floor(v[i].x), rnd_floor(v[i].y), rnd_floor(v[i + 1].x),
                        rnd_floor(v[i + 1].y), colour, 0xFFFFFFFFu);
  }
  const int32_t last = n < 2 ? 0 : n - 1;
  rast_line_patterned(vp, rnd_floor(v[last].x), rnd_floor(v[last].y), rnd_floor(v[0].x),
                      rnd_floor(v[0].y), colour, 0xFFFFFFFFu);
}
