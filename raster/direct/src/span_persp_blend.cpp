// Translucent and keyed perspective spans: the same runs as the opaque fillers,
// computed in double with 1/z, u/z, v/z and the run-start u and v kept as floats;
// every conversion floors. The intensity advances at every pixel of every run.
#include "pixel.h"
#include "raster/common/coverage.h"
#include "raster/common/persp_point.h"
#include "raster/common/runs.h"
#include "raster/direct/spans.h"
#include "target.h"

namespace {

template <DirectLight L, DirectPixel P>
void span_persp_blend(const DirectEdge* left, const DirectEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  const DirectSpanState& s = rast_direct.span;
  const int lv = s.mip_level;
  RunPartition part = rast_run_partition(r.x0, r.n);

  PerspPoint q = rast_persp_offset({left->inv_z, left->u_z, left->v_z}, r.pre / 65536.0, s);
  float us = static_cast<float>(double(q.uz) / q.iz);
  float vs = static_cast<float>(double(q.vz) / q.iz);

  int32_t intensity = 0, di = 0;
  if constexpr (L == kLightGouraud) {
    di = rast_clamp_slope(fx_mul(fx_sub(right->intensity, left->intensity), rast_recip_fixed[r.n]));
    intensity = fx_add(left->intensity, fx_mul(r.pre, di));
  }

  uint8_t* d = direct_row(left->line) + r.x0;
  uint32_t U = 0, V = 0, dU = 0, dV = 0;
  auto run_start = [&] {
    U = static_cast<uint32_t>(fx_add(fx_from_floor(us) >> lv, s.u_bias));
    V = static_cast<uint32_t>(fx_add(fx_from_floor(vs) >> lv, s.v_bias));
  };
  auto steps = [&](float ue, float ve, double per_pixel) {
    dU = static_cast<uint32_t>(rnd_floor((double(ue) - us) * per_pixel * 65536.0) >> lv);
    dV = static_cast<uint32_t>(rnd_floor((double(ve) - vs) * per_pixel * 65536.0) >> lv);
  };
  const DirectTexels tx = direct_texels(s);
  const uint8_t* const shade = s.shade;
  const uint8_t* const blend = s.blend_table;
  auto draw = [&](int32_t n) {
    for (int32_t k = 0; k < n; ++k, ++d) {
      uint8_t t = direct_texel(tx, U, V);
      const uint8_t* lit = L == kLightGouraud ? shade + rast_gouraud_row(intensity) : shade;
      direct_put<L, P>(d, t, lit, blend);
      U += dU;
      V += dV;
      if constexpr (L == kLightGouraud) intensity = fx_add(intensity, di);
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
    dU = static_cast<uint32_t>(rnd_floor((double(ue) - us) * 65536.0 / 16.0) >> lv);
    dV = static_cast<uint32_t>(rnd_floor((double(ve) - vs) * 65536.0 / 16.0) >> lv);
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
      // The unlit routines divide for 1/m; the lit ones read the table.
      double per_pixel = L == kLightUnlit ? 1.0 / m : double(rast_recip_float[m]);
      steps(ue, ve, per_pixel);
      run_start();
    } else if (part.first == 0 && part.full == 0) {
      run_start();
    }
    draw(part.last);
  }
}

}  // namespace

#define RAST_PERSP_SINGLE(name, light, pix) \
  void name(const DirectEdge* l, const DirectEdge* r) { span_persp_blend<light, pix>(l, r); }

RAST_PERSP_SINGLE(span_persp_unlit_blend, kLightUnlit, kPixBlend)
RAST_PERSP_SINGLE(span_persp_unlit_keyed, kLightUnlit, kPixKeyed)
RAST_PERSP_SINGLE(span_persp_unlit_keyed_blend, kLightUnlit, kPixKeyedBlend)
RAST_PERSP_SINGLE(span_persp_remap_blend, kLightFlat, kPixBlend)
RAST_PERSP_SINGLE(span_persp_remap_keyed, kLightFlat, kPixKeyed)
RAST_PERSP_SINGLE(span_persp_remap_keyed_blend, kLightFlat, kPixKeyedBlend)
RAST_PERSP_SINGLE(span_persp_gouraud_blend, kLightGouraud, kPixBlend)
RAST_PERSP_SINGLE(span_persp_gouraud_keyed, kLightGouraud, kPixKeyed)
RAST_PERSP_SINGLE(span_persp_gouraud_keyed_blend, kLightGouraud, kPixKeyedBlend)
#undef RAST_PERSP_SINGLE
