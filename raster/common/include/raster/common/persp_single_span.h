// The runs of a translucent or keyed perspective span, which the direct and depth
// back ends share: the runs of the opaque fillers, computed in double with 1/z,
// u/z, v/z and the run-start u and v kept as floats; every conversion floors. A
// one-pixel last run continues from the stepped coordinates of the run before it
// (or takes the line's start when there is none). The intensity advances at every
// pixel of every run.
// S is a span state with the perspective gradients and 16-pixel steps, mip_level,
// u_bias and v_bias.
#pragma once
#include <cstdint>

#include "platform/rounding.h"
#include "raster/common/coverage.h"
#include "raster/common/edge.h"
#include "raster/common/fixed.h"
#include "raster/common/persp_point.h"
#include "raster/common/pixel_kinds.h"
#include "raster/common/recip.h"
#include "raster/common/runs.h"
#include "raster/common/shading.h"

// q: 1/z, u/z, v/z at the span's first pixel. pixel(U, V, intensity) draws the
// next pixel from its 16.16 level-L coordinates and its 16.16 intensity (0 unless
// kGouraud). kDivideLast: the steps of a last run of m + 1 pixels take 1.0 / m
// rather than the float table's 1/m.
template <bool kGouraud, bool kDivideLast, class S, class Pixel>
void rast_persp_single_runs(const RastEdge* left, const RastEdge* right, const SpanRange& r, PerspPoint q,
                            const S& s, Pixel&& pixel) {
  const int lv = s.mip_level;
  const int32_t u_bias = s.u_bias, v_bias = s.v_bias;
  RunPartition part = rast_run_partition(r.x0, r.n);
  float us = static_cast<float>(double(q.uz) / q.iz);
  float vs = static_cast<float>(double(q.vz) / q.iz);

  int32_t intensity = 0, di = 0;
  if constexpr (kGouraud) {
    di = rast_clamp_slope(fx_mul(fx_sub(right->intensity, left->intensity), rast_recip_fixed[r.n]));
    intensity = fx_add(left->intensity, fx_mul(r.pre, di));
  }

  uint32_t U = 0, V = 0, dU = 0, dV = 0;
  auto run_start = [&] {
    U = static_cast<uint32_t>(fx_add(fx_from_floor(us) >> lv, u_bias));
    V = static_cast<uint32_t>(fx_add(fx_from_floor(vs) >> lv, v_bias));
  };
  auto steps = [&](float ue, float ve, double per_pixel) {
    dU = static_cast<uint32_t>(rnd_floor((double(ue) - us) * per_pixel * 65536.0) >> lv);
    dV = static_cast<uint32_t>(rnd_floor((double(ve) - vs) * per_pixel * 65536.0) >> lv);
  };
  auto draw = [&](int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
      pixel(U, V, intensity);
      U += dU;
      V += dV;
      if constexpr (kGouraud) intensity = fx_add(intensity, di);
    }
  };

  if (part.first > 0) {
    PerspPoint e = rast_persp_offset(q, part.first, s);
    float ue = static_cast<float>(double(e.uz) / e.iz), ve = static_cast<float>(double(e.vz) / e.iz);
    steps(ue, ve, rast_recip_float[part.first]);
    run_start();
    draw(part.first);
    us = ue, vs = ve;
    q = rast_persp_plus16(e, s);
  } else {
    q = rast_persp_plus16(q, s);
  }

  for (int32_t k = 0; k < part.full; ++k) {
    float ue = static_cast<float>(double(q.uz) / q.iz), ve = static_cast<float>(double(q.vz) / q.iz);
    steps(ue, ve, 1.0 / 16.0);
    run_start();
    draw(16);
    us = ue, vs = ve;
    q = rast_persp_plus16(q, s);
  }

  if (part.last > 0) {
    int32_t m = part.last - 1;
    if (m > 0) {
      PerspPoint e = rast_persp_last_pixel(q, m, s);
      float ue = static_cast<float>(double(e.uz) / e.iz), ve = static_cast<float>(double(e.vz) / e.iz);
      steps(ue, ve, kDivideLast ? 1.0 / m : double(rast_recip_float[m]));
      run_start();
    } else if (part.first == 0 && part.full == 0) {
      run_start();
    }
    draw(part.last);
  }
}

// The nine translucent and keyed perspective routines of a back end: prefix its
// span routine prefix (span_ or span_z_), routine<RastLight, RastPixel> its span.
#define RAST_PERSP_SINGLES(prefix, routine)                                                    \
  void prefix##persp_unlit_blend(const RastEdge* l, const RastEdge* r) {                       \
    routine<kLightUnlit, kPixBlend>(l, r);                                                     \
  }                                                                                            \
  void prefix##persp_unlit_keyed(const RastEdge* l, const RastEdge* r) {                       \
    routine<kLightUnlit, kPixKeyed>(l, r);                                                     \
  }                                                                                            \
  void prefix##persp_unlit_keyed_blend(const RastEdge* l, const RastEdge* r) {                 \
    routine<kLightUnlit, kPixKeyedBlend>(l, r);                                                \
  }                                                                                            \
  void prefix##persp_remap_blend(const RastEdge* l, const RastEdge* r) {                       \
    routine<kLightFlat, kPixBlend>(l, r);                                                      \
  }                                                                                            \
  void prefix##persp_remap_keyed(const RastEdge* l, const RastEdge* r) {                       \
    routine<kLightFlat, kPixKeyed>(l, r);                                                      \
  }                                                                                            \
  void prefix##persp_remap_keyed_blend(const RastEdge* l, const RastEdge* r) {                 \
    routine<kLightFlat, kPixKeyedBlend>(l, r);                                                 \
  }                                                                                            \
  void prefix##persp_gouraud_blend(const RastEdge* l, const RastEdge* r) {                     \
    routine<kLightGouraud, kPixBlend>(l, r);                                                   \
  }                                                                                            \
  void prefix##persp_gouraud_keyed(const RastEdge* l, const RastEdge* r) {                     \
    routine<kLightGouraud, kPixKeyed>(l, r);                                                   \
  }                                                                                            \
  void prefix##persp_gouraud_keyed_blend(const RastEdge* l, const RastEdge* r) {               \
    routine<kLightGouraud, kPixKeyedBlend>(l, r);                                              \
  }
