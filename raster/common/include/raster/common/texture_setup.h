// The texture set-up that the polygon-walking back ends share: the reference
// triangle, the mip level and the rounding biases (affine), plus the 1/z, u/z and
// v/z planes and their gradients (perspective). Walk and Span are a back end's
// walk and span state; they name their fields alike.
#pragma once
#include <cstdint>

#include "g3d/polygon_dispatch.h"
#include "raster/common/gradients.h"
#include "raster/common/texel.h"

template <class Walk>
RastRefTriangle rast_setup_reference(const Walk& w) {
  return rast_reference_triangle(w.xyz, w.vertex_count, w.top_vertex, w.bottom_vertex);
}

template <class Walk>
int32_t rast_setup_mip_level(const Walk& w, float nearest_depth) {
  return g3d_mip_level(nearest_depth, static_cast<uint32_t>(w.level_count_minus_one + 1));
}

template <class Walk, class Span>
void rast_setup_affine(const Walk& w, Span& s, float nearest_depth) {
  RastRefTriangle t = rast_setup_reference(w);
  RastGradient gu = rast_gradient(t, w.uv[t.p].u, w.uv[t.q].u, w.uv[t.r].u);
  RastGradient gv = rast_gradient(t, w.uv[t.p].v, w.uv[t.q].v, w.uv[t.r].v);
  s.mip_level = rast_setup_mip_level(w, nearest_depth);
  s.u_bias = rast_texel_bias(gu.d_dx, gu.d_dy);
  s.v_bias = rast_texel_bias(gv.d_dx, gv.d_dy);
}

template <class Walk, class Span>
void rast_setup_persp(Walk& w, Span& s, float nearest_depth) {
  RastRefTriangle t = rast_setup_reference(w);
  RastPerspGradients g = rast_persp_gradients(t, w.xyz, w.uv, w.vertex_count, w.inv_z, w.u_z, w.v_z);
  s.d_inv_z_dx = static_cast<float>(g.inv_z.d_dx);
  s.d_inv_z_dy = static_cast<float>(g.inv_z.d_dy);
  s.d_u_z_dx = static_cast<float>(g.u_z.d_dx);
  s.d_u_z_dy = static_cast<float>(g.u_z.d_dy);
  s.d_v_z_dx = static_cast<float>(g.v_z.d_dx);
  s.d_v_z_dy = static_cast<float>(g.v_z.d_dy);
  s.mip_level = rast_setup_mip_level(w, nearest_depth);
  s.u_bias = rast_persp_texel_bias(w.inv_z[t.p], w.u_z[t.p], s.d_u_z_dx, s.d_u_z_dy, s.d_inv_z_dx, s.d_inv_z_dy);
  s.v_bias = rast_persp_texel_bias(w.inv_z[t.p], w.v_z[t.p], s.d_v_z_dx, s.d_v_z_dy, s.d_inv_z_dx, s.d_inv_z_dy);
}
