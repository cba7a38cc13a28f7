#include "frame.h"

#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "raster/common/fixed.h"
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
  *left = DepthEdge{};
  *right = DepthEdge{};
  left->end_vertex = rast_depth.walk.top_vertex;
  if (left_walker(left)) return false;
  right->end_vertex = rast_depth.walk.top_vertex;
  return right_walker(right) == 0;
}

namespace {

// One line down the edge; fields a walker did not set are 0 and stay so.
inline void advance(DepthEdge* e) {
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

void depth_lines(DepthEdge* left, DepthEdge* right, DepthEdgeFn left_walker,
                 DepthEdgeFn right_walker, DepthSpanFn span) {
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
