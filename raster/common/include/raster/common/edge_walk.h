// The edge walker of the polygon back ends. From the edge's end vertex it steps
// through the vertex ring by the chain's step to the next edge that covers at least
// one line (first lines by ceiling), and sets up x and the attributes its flags name
// at the edge's exact position on its first line (16.16 values floored). Edges of
// one line take that prestep too: starting them at the upper vertex's x would open
// gaps and overlaps along shallow shared edges (raster/common/coverage.h).
// Returns 0 with a new edge in the record, 1 when the chain has reached the bottom.
//
// Edge, Walk and Span are a back end's edge record, walk state and span state; the
// walker reads the fields its flags need (vertex arrays, chain steps, per-vertex
// 1/z, u/z, v/z and the set-up's screen gradients).
#pragma once
#include <cstdint>

#include "platform/rounding.h"
#include "raster/common/fixed.h"
#include "raster/common/gradients.h"

enum : int {
  kRastWalkUV = 1,         // affine u and v
  kRastWalkI = 2,          // Gouraud intensity
  kRastWalkPersp = 4,      // 1/z, u/z, v/z at the edge's exact x, from the screen gradients
  kRastWalkRecipMul = 8,   // every gradient multiplies one reciprocal of the edge's height
  kRastWalkInvZ = 16,      // 1/z linear along the edge, from its two vertices
};

namespace rast_walk_detail {

inline void attr_setup(double a, double b, double inv_dy, double dy, bool recip_mul, double pre,
                       int32_t* value, int32_t* step) {
  double gradient = recip_mul ? (b - a) * inv_dy : (b - a) / dy;
  *value = fx_from_floor(a + gradient * pre);
  *step = fx_from_floor(gradient);
}

// The value at (start x + dx_start, first line); its step per line follows the edge.
inline void persp_setup(float q_a, float dq_dx, float dq_dy, double pre, double dx_start, double slope,
                        float* value, float* step) {
  *value = static_cast<float>(q_a + pre * dq_dy + dx_start * dq_dx);
  *step = static_cast<float>(slope * dq_dx + dq_dy);
}

}  // namespace rast_walk_detail

template <int A, bool kLeft, class Edge, class Walk, class Span>
int rast_walk_edge(Edge* e, const Walk& w, const Span& s) {
  using namespace rast_walk_detail;
  int v = e->end_vertex;
  if (v == w.bottom_vertex) return 1;
  const int step = kLeft ? w.left_step : w.right_step;
  for (;;) {
    int next = rast_ring_next(v, step, w.vertex_count);
    const auto& a = w.xyz[v];
    const auto& b = w.xyz[next];
    int32_t first = rnd_ceil(a.y);
    int64_t lines = int64_t(rnd_ceil(b.y)) - first;
    if (lines > 0) {
      const bool rm = (A & kRastWalkRecipMul) != 0;
      double dy = double(b.y) - a.y;
      double inv_dy = rm ? 1.0 / dy : 0.0;
      double pre = first - double(a.y);
      double slope = rm ? (double(b.x) - a.x) * inv_dy : (double(b.x) - a.x) / dy;
      double start_x = a.x + slope * pre;
      e->x = fx_from_floor(start_x);
      e->x_step = fx_from_floor(slope);
      if constexpr ((A & kRastWalkInvZ) != 0) {
        double diz = double(w.inv_z[next]) - w.inv_z[v];
        double g = rm ? diz * inv_dy : diz / dy;
        e->inv_z_step = static_cast<float>(g);
        e->inv_z = static_cast<float>(w.inv_z[v] + g * pre);
      }
      if constexpr ((A & kRastWalkUV) != 0) {
        attr_setup(w.uv[v].u, w.uv[next].u, inv_dy, dy, rm, pre, &e->u, &e->u_step);
        attr_setup(w.uv[v].v, w.uv[next].v, inv_dy, dy, rm, pre, &e->v, &e->v_step);
      }
      if constexpr ((A & kRastWalkI) != 0) {
        attr_setup(w.intensity[v], w.intensity[next], inv_dy, dy, rm, pre, &e->intensity,
                   &e->intensity_step);
      }
      if constexpr ((A & kRastWalkPersp) != 0) {
        double dx_start = start_x - a.x;
        persp_setup(w.inv_z[v], s.d_inv_z_dx, s.d_inv_z_dy, pre, dx_start, slope, &e->inv_z,
                    &e->inv_z_step);
        persp_setup(w.u_z[v], s.d_u_z_dx, s.d_u_z_dy, pre, dx_start, slope, &e->u_z, &e->u_z_step);
        persp_setup(w.v_z[v], s.d_v_z_dx, s.d_v_z_dy, pre, dx_start, slope, &e->v_z, &e->v_z_step);
      }
      e->line = first;
      e->lines_left = static_cast<int32_t>(lines);
      e->end_vertex = next;
      return 0;
    }
    v = next;
    if (v == w.bottom_vertex) return 1;
  }
}
