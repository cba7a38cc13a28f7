// Opaque perspective depth fillers. The span is cut into runs at screen columns that
// are multiples of 16; every run is depth-tested first (its passing words stored, a
// mask built), then none, all or the passing pixels are drawn. The full runs are the
// 16-pixel depth blocks. 1/z, u/z and v/z are linear across the span, true u and v
// come from one division per run end, in double; U, V and their steps are rounded to
// nearest (halves to even), shifted right by the mip level; a one-pixel last run
// takes the converted coordinates of its own start. The depth value starts at
// floor(1/z * 65536) of the first pixel and steps once per pixel across all runs.
#include "persp_scale.h"
#include "pixel.h"
#include "raster/common/runs.h"
#include "raster/depth/spans.h"

namespace {

struct Stepper {
  uint32_t u, v, du, dv;
};

inline uint32_t start_coord(double c, int lv, int32_t bias) {
  return static_cast<uint32_t>(fx_add(rnd_nearest(c * kDepthPerspScale) >> lv, bias));
}

inline uint32_t step_coord(double delta, double scale, int lv) {
  return static_cast<uint32_t>(rnd_nearest(delta * scale) >> lv);
}

inline void run_setup(Stepper* st, double us, double vs, double ue, double ve, double scale,
                      const DepthSpanState& s) {
  st->u = start_coord(us, s.mip_level, s.u_bias);
  st->v = start_coord(vs, s.mip_level, s.v_bias);
  st->du = step_coord(ue - us, scale, s.mip_level);
  st->dv = step_coord(ve - vs, scale, s.mip_level);
}

// Tests n pixels from zp on; bit k of the result is set where pixel k passed.
inline uint32_t test_run(uint16_t* zp, int32_t n, int32_t* z, int32_t dz) {
  uint32_t mask = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (depth_test(zp + k, *z)) mask |= 1u << k;
    *z = fx_add(*z, dz);
  }
  return mask;
}

// Draws the passing pixels of a run of n. Per-pixel Gouraud rows unless kPairs,
// where pixels 2k and 2k + 1 share the row of I + 2k dI; I advances n dI either way.
template <DepthLight L, int kShift, bool kPairs>
inline void draw_run(uint8_t* d, int32_t n, uint32_t mask, const Stepper& st, int32_t* intensity,
                     int32_t di, const DepthSpanState& s) {
  uint32_t u = st.u, v = st.v;
  const bool all = mask == (1u << n) - 1;
  int32_t i = *intensity;
  for (int32_t k = 0; k < n; ++k, u += st.du, v += st.dv) {
    if (all || (mask >> k & 1)) {
      uint8_t t = depth_texel<kShift>(s, u, v);
      if constexpr (L == kLightUnlit) {
        d[k] = t;
      } else if constexpr (L == kLightFlat) {
        d[k] = s.shade[t];
      } else {
        int32_t row_i = kPairs ? fx_madd(*intensity, k & ~1, di) : i;
        d[k] = s.shade[rast_gouraud_row(row_i) + t];
      }
    }
    if constexpr (L == kLightGouraud && !kPairs) i = fx_add(i, di);
  }
  if constexpr (L == kLightGouraud) *intensity = fx_madd(*intensity, n, di);
}

template <DepthLight L, int kShift>
void span_persp(const DepthEdge* left, const DepthEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  // A copy: the byte stores of the span may alias the global, the copy cannot.
  const DepthSpanState s = rast_depth.span;
  RunPartition part = rast_run_partition(r.x0, r.n);

  const double p = r.pre / 65536.0;
  double iz = left->inv_z + p * s.d_inv_z_dx;
  double uz = left->u_z + p * s.d_u_z_dx;
  double vz = left->v_z + p * s.d_v_z_dx;
  double q = kDepthPerspNumerator / iz;
  double us = uz * q, vs = vz * q;
  int32_t z = rast_depth_z(iz);
  const int32_t dz = s.depth_step;

  int32_t intensity = 0, di = 0;
  if constexpr (L == kLightGouraud) {
    di = rast_clamp_slope(fx_mul(fx_sub(right->intensity, left->intensity), rast_recip_fixed[r.n]));
    intensity = fx_add(left->intensity, fx_mul(r.pre, di));
  }

  const RenderTargetCache t = depth_viewport_target();
  uint8_t* d = rast_frame_at(t, left->line, r.x0);
  uint16_t* zp = rast_depth_at(t, left->line, r.x0);
  Stepper st{};
  // Each run goes from the current 1/z, u/z, v/z (and true u, v) to its end point:
  // one pixel past a first run, 16 pixels on for a full run, the last run's own last
  // pixel. The end values become the next run's start whatever the masks.
  auto run = [&](int32_t n, int32_t m, double iz_end, double uz_end, double vz_end, double scale,
                 bool pairs) {
    uint32_t mask = test_run(zp, n, &z, dz);
    double q_end = kDepthPerspNumerator / iz_end;
    double ue = uz_end * q_end, ve = vz_end * q_end;
    if (mask != 0) {
      if (m > 0) {
        run_setup(&st, us, vs, ue, ve, scale, s);
      } else {
        run_setup(&st, us, vs, us, vs, 0.0, s);
      }
      if (pairs) {
        draw_run<L, kShift, true>(d, n, mask, st, &intensity, di, s);
      } else {
        draw_run<L, kShift, false>(d, n, mask, st, &intensity, di, s);
      }
    } else if constexpr (L == kLightGouraud) {
      intensity = fx_madd(intensity, n, di);
    }
    iz = iz_end, uz = uz_end, vz = vz_end;
    us = ue, vs = ve;
    d += n;
    zp += n;
  };

  if (part.first > 0) {
    const double f = part.first;
    run(part.first, part.first, iz + f * s.d_inv_z_dx, uz + f * s.d_u_z_dx, vz + f * s.d_v_z_dx,
        rast_recip_float[part.first] * kDepthPerspScale, false);
  }
  for (int32_t k = 0; k < part.full; ++k) {
    run(16, 16, iz + s.inv_z_step16, uz + s.u_z_step16, vz + s.v_z_step16, kDepthPerspFullRunScale, true);
  }
  if (part.last > 0) {
    const int32_t m = part.last - 1;
    run(part.last, m, iz + m * double(s.d_inv_z_dx), uz + m * double(s.d_u_z_dx), vz + m * double(s.d_v_z_dx),
        rast_recip_float[m] * kDepthPerspScale, false);
  }
}

}  // namespace

#define RAST_Z_PERSP_FAMILY(family, light)                                                          \
  void span_z_##family(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 0>(l, r); }       \
  void span_z_##family##_w8(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 13>(l, r); } \
  void span_z_##family##_w16(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 12>(l, r); } \
  void span_z_##family##_w32(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 11>(l, r); } \
  void span_z_##family##_w64(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 10>(l, r); } \
  void span_z_##family##_w128(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 9>(l, r); } \
  void span_z_##family##_w256(const DepthEdge* l, const DepthEdge* r) { span_persp<light, 8>(l, r); } \
  const DepthSpanFn rast_z_family_##family[kRastMemberCount] = {                                    \
      span_z_##family,       span_z_##family##_w8,   span_z_##family##_w16, span_z_##family##_w32,  \
      span_z_##family##_w64, span_z_##family##_w128, span_z_##family##_w256};

RAST_Z_PERSP_FAMILY(persp_unlit, kLightUnlit)
RAST_Z_PERSP_FAMILY(persp_remap, kLightFlat)
RAST_Z_PERSP_FAMILY(persp_gouraud, kLightGouraud)
#undef RAST_Z_PERSP_FAMILY
