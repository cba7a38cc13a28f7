// 1/z, u/z and v/z along a perspective span: the 16-pixel steps every perspective
// back end takes from its x gradients, and the points the translucent and keyed
// perspective spans of the direct and depth back ends step through, in double from
// the float values, each result rounded back to float.
// S is a span state with d_inv_z_dx, d_u_z_dx, d_v_z_dx and the 16-pixel steps
// inv_z_step16, u_z_step16, v_z_step16.
#pragma once
#include <cstdint>

// The 16-pixel steps of 1/z, u/z and v/z from their x gradients, in float; every
// perspective back end sets them after its set-up.
template <class S>
inline void rast_persp_set_steps16(S* s) {
  s->inv_z_step16 = 16.0f * s->d_inv_z_dx;
  s->u_z_step16 = 16.0f * s->d_u_z_dx;
  s->v_z_step16 = 16.0f * s->d_v_z_dx;
}

struct PerspPoint {
  float iz, uz, vz;
};

// k pixels on from a.
template <class S>
inline PerspPoint rast_persp_offset(const PerspPoint& a, double k, const S& s) {
  return {static_cast<float>(a.iz + k * s.d_inv_z_dx), static_cast<float>(a.uz + k * s.d_u_z_dx),
          static_cast<float>(a.vz + k * s.d_v_z_dx)};
}

// 16 pixels on from a, by the 16-pixel steps.
template <class S>
inline PerspPoint rast_persp_plus16(const PerspPoint& a, const S& s) {
  return {static_cast<float>(a.iz + double(s.inv_z_step16)), static_cast<float>(a.uz + double(s.u_z_step16)),
          static_cast<float>(a.vz + double(s.v_z_step16))};
}

// From the end of a would-be full run back to the run's start, then m pixels on.
template <class S>
inline PerspPoint rast_persp_last_pixel(const PerspPoint& a, int32_t m, const S& s) {
  return {static_cast<float>(a.iz - double(s.inv_z_step16) + m * double(s.d_inv_z_dx)),
          static_cast<float>(a.uz - double(s.u_z_step16) + m * double(s.d_u_z_dx)),
          static_cast<float>(a.vz - double(s.v_z_step16) + m * double(s.d_v_z_dx))};
}
