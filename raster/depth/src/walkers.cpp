#include "raster/depth/walkers.h"

#include "platform/rounding.h"
#include "raster/common/fixed.h"
#include "raster/common/gradients.h"

namespace {

enum : int {
  kWalkUV = 1,         // affine u and v
  kWalkI = 2,          // Gouraud intensity
  kWalkPersp = 4,      // 1/z, u/z, v/z at the edge's exact x (perspective left edges)
  kWalkRecipMul = 8,   // every gradient multiplies one reciprocal of dy
  kWalkInvZ = 16,      // 1/z linear along the edge (untextured and affine)
};

constexpr int kSolid = kWalkInvZ | kWalkRecipMul;

inline void attr_setup(double a, double b, double inv_dy, double dy, bool recip_mul, bool one_line,
                       double pre, int32_t* value, int32_t* step) {
  if (one_line) {
    *value = fx_from_floor(a);
    return;
  }
  double gradient = recip_mul ? (b - a) * inv_dy : (b - a) / dy;
  *value = fx_from_floor(a + gradient * pre);
  *step = fx_from_floor(gradient);
}

inline void persp_setup(float q_a, float dq_dx, float dq_dy, double pre, double dx_start, double slope,
                        bool one_line, float* value, float* step) {
  *value = static_cast<float>(q_a + pre * dq_dy + dx_start * dq_dx);
  if (!one_line) *step = static_cast<float>(slope * dq_dx + dq_dy);
}

template <int A, bool kLeft>
int walk(DepthEdge* e) {
  const DepthWalkState& w = rast_depth.walk;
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
      const bool one = lines == 1;
      const bool rm = (A & kWalkRecipMul) != 0;
      double dy = double(b.y) - a.y;
      double inv_dy = rm ? 1.0 / dy : 0.0;
      double pre = first - double(a.y);
      double slope = 0.0, start_x = a.x;
      if (one) {
        e->x = fx_from_floor(a.x);
      } else {
        slope = rm ? (double(b.x) - a.x) * inv_dy : (double(b.x) - a.x) / dy;
        start_x = a.x + slope * pre;
        e->x = fx_from_floor(start_x);
        e->x_step = fx_from_floor(slope);
      }
      if constexpr ((A & kWalkInvZ) != 0) {
        if (one) {
          e->inv_z = w.inv_z[v];
        } else {
          double s = (double(w.inv_z[next]) - w.inv_z[v]) * inv_dy;
          e->inv_z_step = static_cast<float>(s);
          e->inv_z = static_cast<float>(w.inv_z[v] + s * pre);
        }
      }
      if constexpr ((A & kWalkUV) != 0) {
        attr_setup(w.uv[v].u, w.uv[next].u, inv_dy, dy, rm, one, pre, &e->u, &e->u_step);
        attr_setup(w.uv[v].v, w.uv[next].v, inv_dy, dy, rm, one, pre, &e->v, &e->v_step);
      }
      if constexpr ((A & kWalkI) != 0) {
        attr_setup(w.intensity[v], w.intensity[next], inv_dy, dy, rm, one, pre, &e->intensity,
                   &e->intensity_step);
      }
      if constexpr ((A & kWalkPersp) != 0) {
        const DepthSpanState& s = rast_depth.span;
        double dx_start = start_x - a.x;
        persp_setup(w.inv_z[v], s.d_inv_z_dx, s.d_inv_z_dy, pre, dx_start, slope, one, &e->inv_z,
                    &e->inv_z_step);
        persp_setup(w.u_z[v], s.d_u_z_dx, s.d_u_z_dy, pre, dx_start, slope, one, &e->u_z, &e->u_z_step);
        persp_setup(w.v_z[v], s.d_v_z_dx, s.d_v_z_dy, pre, dx_start, slope, one, &e->v_z, &e->v_z_step);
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

int rast_z_solid_unlit_edge_left(DepthEdge* e) { return walk<kSolid, true>(e); }
int rast_z_solid_unlit_edge_right(DepthEdge* e) { return walk<kSolid, false>(e); }
int rast_z_solid_flatlit_edge_left(DepthEdge* e) { return walk<kSolid, true>(e); }
int rast_z_solid_flatlit_edge_right(DepthEdge* e) { return walk<kSolid, false>(e); }
int rast_z_solid_gouraud_edge_left(DepthEdge* e) { return walk<kSolid | kWalkI, true>(e); }
int rast_z_solid_gouraud_edge_right(DepthEdge* e) { return walk<kSolid | kWalkI, false>(e); }
int rast_z_affine_unlit_edge_left(DepthEdge* e) { return walk<kSolid | kWalkUV, true>(e); }
int rast_z_affine_unlit_edge_right(DepthEdge* e) { return walk<kSolid | kWalkUV, false>(e); }
int rast_z_affine_flatlit_edge_left(DepthEdge* e) { return walk<kSolid | kWalkUV, true>(e); }
int rast_z_affine_flatlit_edge_right(DepthEdge* e) { return walk<kSolid | kWalkUV, false>(e); }
int rast_z_affine_gouraud_edge_left(DepthEdge* e) { return walk<kSolid | kWalkUV | kWalkI, true>(e); }
int rast_z_affine_gouraud_edge_right(DepthEdge* e) { return walk<kSolid | kWalkUV | kWalkI, false>(e); }
int rast_z_persp_unlit_edge_left(DepthEdge* e) { return walk<kWalkPersp, true>(e); }
int rast_z_persp_unlit_edge_right(DepthEdge* e) { return walk<0, false>(e); }
int rast_z_persp_flatlit_edge_left(DepthEdge* e) { return walk<kWalkPersp, true>(e); }
int rast_z_persp_flatlit_edge_right(DepthEdge* e) { return walk<0, false>(e); }
int rast_z_persp_gouraud_edge_left(DepthEdge* e) {
  return walk<kWalkPersp | kWalkI | kWalkRecipMul, true>(e);
}
int rast_z_persp_gouraud_edge_right(DepthEdge* e) { return walk<kWalkI | kWalkRecipMul, false>(e); }
