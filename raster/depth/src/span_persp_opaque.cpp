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
  const bool all = mask == (n == 32 ? ~0u : (1u << n) - 1);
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
  const DepthSpanState& s = rast_depth.span;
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
  double biz, buz, bvz;  // 1/z, u/z, v/z at the end of the next full run
  if (part.first > 0) {
    uint32_t mask = test_run(zp, part.first, &z, dz);
    double eiz = iz + part.first * double(s.d_inv_z_dx);
    double euz = uz + part.first * double(s.d_u_z_dx);
    double evz = vz + part.first * double(s.d_v_z_dx);
    double eq = kDepthPerspNumerator / eiz;
    double ue = euz * eq, ve = evz * eq;
    if (mask != 0) {
      run_setup(&st, us, vs, ue, ve, rast_recip_float[part.first] * kDepthPerspScale, s);
      draw_run<L, kShift, false>(d, part.first, mask, st, &intensity, di, s);
    } else if constexpr (L == kLightGouraud) {
      intensity = fx_madd(intensity, part.first, di);
    }
    d += part.first;
    zp += part.first;
    us = ue, vs = ve;
    biz = eiz + s.inv_z_step16, buz = euz + s.u_z_step16, bvz = evz + s.v_z_step16;
  } else {
    biz = iz + s.inv_z_step16, buz = uz + s.u_z_step16, bvz = vz + s.v_z_step16;
  }

  for (int32_t k = 0; k < part.full; ++k) {
    uint32_t mask = test_run(zp, 16, &z, dz);
    double eq = kDepthPerspNumerator / biz;
    double ue = buz * eq, ve = bvz * eq;
    biz += s.inv_z_step16;
    if (mask != 0) {
      run_setup(&st, us, vs, ue, ve, kDepthPerspFullRunScale, s);
      draw_run<L, kShift, true>(d, 16, mask, st, &intensity, di, s);
    } else if constexpr (L == kLightGouraud) {
      intensity = fx_madd(intensity, 16, di);
    }
    us = ue, vs = ve;
    buz += s.u_z_step16, bvz += s.v_z_step16;
    d += 16;
    zp += 16;
  }

  if (part.last > 0) {
    const int32_t m = part.last - 1;
    uint32_t mask = test_run(zp, part.last, &z, dz);
    if (mask == 0) return;
    if (m > 0) {
      // The run starts 16 pixels before the boundary values; its end point is its
      // own last pixel.
      double liz = biz - s.inv_z_step16 + m * double(s.d_inv_z_dx);
      double luz = buz - s.u_z_step16 + m * double(s.d_u_z_dx);
      double lvz = bvz - s.v_z_step16 + m * double(s.d_v_z_dx);
      double lq = kDepthPerspNumerator / liz;
      run_setup(&st, us, vs, luz * lq, lvz * lq, rast_recip_float[m] * kDepthPerspScale, s);
    } else {
      run_setup(&st, us, vs, us, vs, 0.0, s);
    }
    draw_run<L, kShift, false>(d, part.last, mask, st, &intensity, di, s);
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
