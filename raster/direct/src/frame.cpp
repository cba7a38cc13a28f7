#include "frame.h"

#include "g3d/texture_set.h"
#include "raster/common/fixed.h"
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
  *left = DirectEdge{};
  *right = DirectEdge{};
  left->end_vertex = rast_direct.walk.top_vertex;
  if (left_walker(left)) return false;
  right->end_vertex = rast_direct.walk.top_vertex;
  return right_walker(right) == 0;
}

namespace {

// One line down the edge; fields a walker did not set are 0 and stay so.
inline void advance(DirectEdge* e) {
  e->x = fx_add(e->x, e->x_step);
  e->u = fx_add(e->u, e->u_step);
  e->v = fx_add(e->v, e->v_step);
  e->intensity = fx_add(e->intensity, e->intensity_step);
  e->inv_z += e->inv_z_step;
  e->u_z += e->u_z_step;
  e->v_z += e->v_z_step;
  e->line += 1;
}

}  // namespace

void direct_lines(DirectEdge* left, DirectEdge* right, DirectEdgeFn left_walker,
                  DirectEdgeFn right_walker, DirectSpanFn span) {
  for (;;) {
    span(left, right);
    if (--left->lines_left == 0) {
      if (left_walker(left)) return;
    } else {
      advance(left);
    }
    if (--right->lines_left == 0) {
      if (right_walker(right)) return;
    } else {
      advance(right);
    }
  }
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
