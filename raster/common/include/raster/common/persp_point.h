// 1/z, u/z and v/z at a pixel of a perspective span, stepped the way the
// translucent and keyed perspective spans of the direct and depth back ends step
// them: in double from the float values, each result rounded back to float.
// S is a span state with d_inv_z_dx, d_u_z_dx, d_v_z_dx and the 16-pixel steps
// inv_z_step16, u_z_step16, v_z_step16.
#pragma once
#include <cstdint>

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
