#include "raster/depth/texture_setup.h"

#include "g3d/polygon_dispatch.h"
#include "platform/rounding.h"
#include "raster/common/gradients.h"
#include "raster/common/texel.h"
#include "raster/depth/state.h"
#include "frame.h"

namespace {

RastRefTriangle reference() {
  const DepthWalkState& w = rast_depth.walk;
  return rast_reference_triangle(w.xyz, w.vertex_count, w.top_vertex, w.bottom_vertex);
}

int32_t mip_level(float nearest_depth) {
  return g3d_mip_level(nearest_depth, static_cast<uint32_t>(rast_depth.walk.level_count_minus_one + 1));
}

}  // namespace

void rast_z_texture_setup_affine(float nearest_depth) {
  const DepthWalkState& w = rast_depth.walk;
  DepthSpanState& s = rast_depth.span;
  depth_vertex_inv_z();
  RastRefTriangle t = reference();
  RastGradient gu = rast_gradient(t, w.uv[t.p].u, w.uv[t.q].u, w.uv[t.r].u);
  RastGradient gv = rast_gradient(t, w.uv[t.p].v, w.uv[t.q].v, w.uv[t.r].v);
  s.mip_level = mip_level(nearest_depth);
  s.u_bias = rast_texel_bias(gu.d_dx, gu.d_dy);
  s.v_bias = rast_texel_bias(gv.d_dx, gv.d_dy);
}

void rast_z_texture_setup_persp(float nearest_depth) {
  DepthWalkState& w = rast_depth.walk;
  DepthSpanState& s = rast_depth.span;
  RastRefTriangle t = reference();
  RastPerspGradients g = rast_persp_gradients(t, w.xyz, w.uv, w.vertex_count, w.inv_z, w.u_z, w.v_z);
  s.d_inv_z_dx = static_cast<float>(g.inv_z.d_dx);
  s.d_inv_z_dy = static_cast<float>(g.inv_z.d_dy);
  s.d_u_z_dx = static_cast<float>(g.u_z.d_dx);
  s.d_u_z_dy = static_cast<float>(g.u_z.d_dy);
  s.d_v_z_dx = static_cast<float>(g.v_z.d_dx);
  s.d_v_z_dy = static_cast<float>(g.v_z.d_dy);
  s.depth_step = rnd_trunc(double(s.d_inv_z_dx) * 65536.0);
  s.mip_level = mip_level(nearest_depth);
  s.u_bias = rast_persp_texel_bias(w.inv_z[t.p], w.u_z[t.p], s.d_u_z_dx, s.d_u_z_dy, s.d_inv_z_dx, s.d_inv_z_dy);
  s.v_bias = rast_persp_texel_bias(w.inv_z[t.p], w.v_z[t.p], s.d_v_z_dx, s.d_v_z_dy, s.d_inv_z_dx, s.d_inv_z_dy);
}
