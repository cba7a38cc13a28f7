#include "frame.h"

#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "raster/common/edge_lines.h"
#include "raster/common/render_target.h"

bool depth_begin(const PolygonRecord* poly) {
  DepthWalkState& w = rast_depth.walk;
  if (poly->vertex_count < 1 || poly->vertex_count > kDepthMaxVertices) return false;
  if (poly->top_vertex >= poly->vertex_count || poly->bottom_vertex >= poly->vertex_count) return false;
  if (!rast_target_refresh()) return false;
  w.vertex_count = static_cast<int32_t>(poly->vertex_count);
  w.xyz = poly->xyz;
  w.uv = poly->uv;
  w.intensity = poly->intensity;
  w.top_vertex = static_cast<int32_t>(poly->top_vertex);
  w.bottom_vertex = static_cast<int32_t>(poly->bottom_vertex);
  w.left_step = poly->reversed ? -1 : 1;
  w.right_step = -w.left_step;
  return true;
}

void depth_vertex_inv_z() {
  DepthWalkState& w = rast_depth.walk;
  for (int i = 0; i < w.vertex_count; ++i) w.inv_z[i] = static_cast<float>(1.0 / double(w.xyz[i].depth));
}

bool depth_first_edges(DepthEdge* left, DepthEdge* right, DepthEdgeFn left_walker,
                       DepthEdgeFn right_walker) {
  return rast_first_edges(left, right, left_walker, right_walker, rast_depth.walk.top_vertex);
}

void depth_lines(DepthEdge* left, DepthEdge* right, DepthEdgeFn left_walker,
                 DepthEdgeFn right_walker, DepthSpanFn span) {
  rast_lines(left, right, left_walker, right_walker, span);
}

void depth_bind_level(const TextureImage* image) {
  DepthSpanState& s = rast_depth.span;
  const int32_t L = s.mip_level;
  const DisplaySurface* level = image->levels[L];
  s.texture_pixels = level->pixels;
  s.log2_level_width = image->log2_width - L;
  s.u_mask = static_cast<int32_t>((image->u_mask >> L) << 16);
  s.v_mask = static_cast<int32_t>((image->v_mask >> L) << (image->log2_width - L));
  s.span_key = level->format.pitch_bytes;
}
