// Points and outlines draw over everything: they neither test nor write depth.
#include "g3d/camera.h"
#include "g3d/texture_set.h"
#include "platform/rounding.h"
#include "raster/common/render_target.h"
#include "raster/depth/drivers.h"
#include "raster/depth/state.h"
#include "raster/direct/line.h"

// Flooring picks the pixel that contains the vertex: x = 10.7 lands in column 10. There is no
// bounds check in the loop, so it relies on the vertices having been clipped beforehand.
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

// No target refresh is needed here, because the outline routine is handed the camera's viewport
// directly.
void rast_z_wire(PolygonRecord* poly, TextureFrame* frame) {
  DepthWalkState& w = rast_depth.walk;
  rast_depth.span.colour = frame->color & 0xFF;
  w.vertex_count = static_cast<int32_t>(poly->vertex_count);
  w.xyz = poly->xyz;
  rast_line_outline(g3d_current_camera->viewport, w.xyz, w.vertex_count, rast_depth.span.colour);
}
