#include "raster/direct/walkers.h"

#include "platform/rounding.h"
#include "raster/common/fixed.h"
#include "raster/common/gradients.h"

namespace {

enum : int {
  kWalkUV = 1,         // affine u and v
  kWalkI = 2,          // Gouraud intensity
  kWalkPersp = 4,      // 1/z, u/z, v/z at the edge's exact x (left edges)
  kWalkRecipMul = 8,   // slope and intensity gradient multiply one reciprocal of dy
};

// A 16.16 attribute with values a and b at the edge's ends, on its first line.
inline void attr_setup(double a, double b, double inv_dy, double dy, bool recip_mul, double pre,
                       int32_t* value, int32_t* step) {
  double gradient = recip_mul ? (b - a) * inv_dy : (b - a) / dy;
  *value = fx_from_floor(a + gradient * pre);
  *step = fx_from_floor(gradient);
}

inline void persp_setup(float q_a, float dq_dx, float dq_dy, double pre, double dx_start, double slope,
                        float* value, float* step) {
  *value = static_cast<float>(q_a + pre * dq_dy + dx_start * dq_dx);
  *step = static_cast<float>(slope * dq_dx + dq_dy);
}

// Every edge, one line long or more, starts at its exact position on its first
// line (the prestep applied): an edge of one line that started at its upper
// vertex's x instead would leave a gap or an overlap with the neighbouring polygon
// wherever it is far from vertical.
template <int A, bool kLeft>
int walk(DirectEdge* e) {
  const DirectWalkState& w = rast_direct.walk;
  int v = e->end_vertex;
  if (v == w.bottom_vertex) return 1;
  const int step = kLeft ? w.left_step : w.right_step;
  for (;;) {
    int next = rast_ring_next(v, step, w.vertex_count);
    const ScreenVertex& a = w.xyz[v];
    const ScreenVertex& b = w.xyz[next];
    int32_t first = rnd_ceil(a.y);
    int64_t lines = int64_t(rnd_ceil(b.y)) - first;
    if (lines > 0) {
      const bool rm = (A & kWalkRecipMul) != 0;
      double dy = double(b.y) - a.y;
      double inv_dy = rm ? 1.0 / dy : 0.0;
      double pre = first - double(a.y);
      double slope = rm ? (double(b.x) - a.x) * inv_dy : (double(b.x) - a.x) / dy;
      double start_x = a.x + slope * pre;
      e->x = fx_from_floor(start_x);
      e->x_step = fx_from_floor(slope);
      if constexpr ((A & kWalkUV) != 0) {
        attr_setup(w.uv[v].u, w.uv[next].u, inv_dy, dy, rm, pre, &e->u, &e->u_step);
        attr_setup(w.uv[v].v, w.uv[next].v, inv_dy, dy, rm, pre, &e->v, &e->v_step);
      }
      if constexpr ((A & kWalkI) != 0) {
        attr_setup(w.intensity[v], w.intensity[next], inv_dy, dy, rm, pre, &e->intensity,
                   &e->intensity_step);
      }
      if constexpr ((A & kWalkPersp) != 0) {
        const DirectSpanState& s = rast_direct.span;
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

}  // namespace

int rast_solid_unlit_edge_left(DirectEdge* e) { return walk<0, true>(e); }
int rast_solid_unlit_edge_right(DirectEdge* e) { return walk<0, false>(e); }
int rast_solid_gouraud_edge_left(DirectEdge* e) { return walk<kWalkI, true>(e); }
int rast_solid_gouraud_edge_right(DirectEdge* e) { return walk<kWalkI, false>(e); }
int rast_affine_unlit_edge_left(DirectEdge* e) { return walk<kWalkUV, true>(e); }
int rast_affine_unlit_edge_right(DirectEdge* e) { return walk<kWalkUV, false>(e); }
int rast_affine_flatlit_edge_left(DirectEdge* e) { return walk<kWalkUV, true>(e); }
int rast_affine_flatlit_edge_right(DirectEdge* e) { return walk<kWalkUV, false>(e); }
int rast_affine_gouraud_edge_left(DirectEdge* e) { return walk<kWalkUV | kWalkI, true>(e); }
int rast_affine_gouraud_edge_right(DirectEdge* e) { return walk<kWalkUV | kWalkI, false>(e); }
int rast_persp_unlit_edge_left(DirectEdge* e) { return walk<kWalkPersp, true>(e); }
int rast_persp_unlit_edge_right(DirectEdge* e) { return walk<0, false>(e); }
int rast_persp_gouraud_edge_left(DirectEdge* e) {
  return walk<kWalkPersp | kWalkI | kWalkRecipMul, true>(e);
}
int rast_persp_gouraud_edge_right(DirectEdge* e) { return walk<kWalkI | kWalkRecipMul, false>(e); }
