#include "frame.h"

#include "g3d/texture_set.h"
#include "raster/common/edge_lines.h"
#include "platform/display_surface.h"

bool direct_begin(const PolygonRecord* poly) {
  DirectWalkState& w = rast_direct.walk;
  int32_t count = static_cast<int32_t>(poly->vertex_count);
  if (poly->vertex_count < 1 || poly->vertex_count > kDirectMaxVertices) return false;
  if (poly->top_vertex >= poly->vertex_count || poly->bottom_vertex >= poly->vertex_count) return false;
  w.vertex_count = count;
  w.xyz = poly->xyz;
  w.uv = poly->uv;
  w.intensity = poly->intensity;
  w.top_vertex = static_cast<int32_t>(poly->top_vertex);
  w.bottom_vertex = static_cast<int32_t>(poly->bottom_vertex);
  w.left_step = poly->reversed ? -1 : 1;
  w.right_step = -w.left_step;
  return true;
}

bool direct_first_edges(DirectEdge* left, DirectEdge* right, DirectEdgeFn left_walker,
                        DirectEdgeFn right_walker) {
  return rast_first_edges(left, right, left_walker, right_walker, rast_direct.walk.top_vertex);
}

void direct_lines(DirectEdge* left, DirectEdge* right, DirectEdgeFn left_walker,
                  DirectEdgeFn right_walker, DirectSpanFn span) {
  rast_lines(left, right, left_walker, right_walker, span);
}

void direct_bind_level(const TextureImage* image) {
  DirectSpanState& s = rast_direct.span;
  const int32_t L = s.mip_level;
  const DisplaySurface* level = image->levels[L];
  s.level_pixels = level->pixels;
  s.log2_level_width = image->log2_width - L;
  s.u_mask = static_cast<int32_t>((image->u_mask >> L) << 16);
  s.v_mask = static_cast<int32_t>((image->v_mask >> L) << (image->log2_width - L));
  s.row_pitch = level->format.pitch_bytes;
}
