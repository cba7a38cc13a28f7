// Opaque perspective fillers: 1/z, u/z and v/z linear across the span, a division
// at every run end (runs cut at screen columns that are multiples of 16), u and v
// stepped in 16.16 within a run. All float work is single precision; every
// conversion truncates toward zero. Gouraud full runs change the shade row once per
// pixel pair; first and last runs per pixel.
#include "persp_scale.h"
#include "pixel.h"
#include "raster/common/coverage.h"
#include "raster/common/runs.h"
#include "raster/direct/spans.h"
#include "target.h"

namespace {

// The per-polygon values a span reads, copied into locals (see DirectTexels).
struct PerspConsts {
  float d_inv_z_dx, d_u_z_dx, d_v_z_dx;
  float inv_z_step16, u_z_step16, v_z_step16;
  int32_t u_bias, v_bias;
};

struct RunStepper {
  uint32_t u, v;
  uint32_t du, dv;
};

inline int32_t to_fixed(float f) { return rnd_trunc(f); }

// Run set-up from the run's float start (us, vs), end (ue, ve) and scaled
// reciprocal R; U and V are level-L and biased.
template <int kShift>
inline void run_setup(RunStepper* st, float us, float vs, float ue, float ve, float R, int lv,
                      const PerspConsts& s) {
  st->u = static_cast<uint32_t>(fx_add(to_fixed(us * kPerspScale) >> lv, s.u_bias));
  st->v = static_cast<uint32_t>(fx_add(to_fixed(vs * kPerspScale) >> lv, s.v_bias));
  st->du = static_cast<uint32_t>(to_fixed((ue - us) * R) >> lv);
  st->dv = static_cast<uint32_t>(to_fixed((ve - vs) * R) >> lv);
  if constexpr (kShift != 0) {
    st->u <<= kShift;
    st->du <<= kShift;
  }
}

// A width member keeps U shifted left by its row shift, so that the column is the
// top log2 width bits and needs no mask: the shift is exact modulo 2^32, and the
// bits it drops lie above the column, where the mask would drop them anyway. It
// then steps U and V as one 64-bit word, U in the high half: a carry out of V lands
// in the low kShift bits of the shifted U, zero at every run start and never read,
// and the at most 17 steps before the next run set-up cannot carry past them
// (kShift >= 8).
template <int kShift>
struct PerspCursor {
  uint64_t p, dp;
  explicit PerspCursor(const RunStepper& st)
      : p((uint64_t(st.u) << 32) | st.v), dp((uint64_t(st.du) << 32) + st.dv) {}
  uint8_t texel(const DirectTexels& t) const {
    return t.pixels[((uint32_t(p) >> kShift) & t.v_mask) + uint32_t(p >> (48 + kShift))];
  }
  void step() { p += dp; }
  void store(RunStepper* st) const {
    st->u = uint32_t(p >> 32);
    st->v = uint32_t(p);
  }
};

template <>
struct PerspCursor<0> {
  uint32_t u, v, du, dv;
  explicit PerspCursor(const RunStepper& st) : u(st.u), v(st.v), du(st.du), dv(st.dv) {}
  uint8_t texel(const DirectTexels& t) const { return direct_texel(t, u, v); }
  void step() {
    u += du;
    v += dv;
  }
  void store(RunStepper* st) const {
    st->u = u;
    st->v = v;
  }
};

// The pixels of one run; everything it reads is local, so the byte stores cannot
// force reloads.
template <DirectLight L, int kShift, int kFixedLength = 0>
inline void draw_run(uint8_t*& d, int32_t length, RunStepper* st, int32_t* intensity, int32_t di,
                     const DirectTexels& tx, const uint8_t* shade) {
  const int32_t n = kFixedLength ? kFixedLength : length;
  PerspCursor<kShift> c(*st);
  int32_t i = *intensity;
  uint8_t* p = d;
#pragma GCC unroll 16
  for (int32_t k = 0; k < n; ++k) {
    uint8_t t = c.texel(tx);
    if constexpr (L == kLightGouraud) {
      p[k] = shade[rast_gouraud_row(i) + t];
      i = fx_add(i, di);
    } else {
      p[k] = L == kLightUnlit ? t : shade[t];
    }
    c.step();
  }
  d = p + n;
  c.store(st);
  *intensity = i;
}

template <DirectLight L, int kShift>
inline void draw_full_run(uint8_t*& d, RunStepper* st, int32_t* intensity, int32_t di,
                          const DirectTexels& tx, const uint8_t* shade) {
  if constexpr (L == kLightGouraud) {
    const uint8_t* rows[8];
    for (int j = 0; j < 8; ++j) rows[j] = shade + rast_gouraud_row(fx_madd(*intensity, 2 * j, di));
    PerspCursor<kShift> c(*st);
    uint8_t* p = d;
#pragma GCC unroll 16
    for (int k = 0; k < 16; ++k) {
      p[k] = rows[k >> 1][c.texel(tx)];
      c.step();
    }
    c.store(st);
    d = p + 16;
    *intensity = fx_madd(*intensity, 16, di);
  } else {
    draw_run<L, kShift, 16>(d, 16, st, intensity, di, tx, shade);
  }
}

template <DirectLight L, int kShift>
void span_persp(const DirectEdge* left, const DirectEdge* right) {
  SpanRange r = rast_span_range(left->x, right->x);
  if (r.n <= 0) return;
  const DirectSpanState& state = rast_direct.span;
  const PerspConsts s{state.d_inv_z_dx,   state.d_u_z_dx,   state.d_v_z_dx, state.inv_z_step16,
                      state.u_z_step16, state.v_z_step16, state.u_bias,   state.v_bias};
  const int lv = state.mip_level;
  RunPartition part = rast_run_partition(r.x0, r.n);

  const float p = static_cast<float>(r.pre) * (1.0f / 65536.0f);
  float iz = left->inv_z + p * s.d_inv_z_dx;
  float uz = left->u_z + p * s.d_u_z_dx;
  float vz = left->v_z + p * s.d_v_z_dx;
  float q = kPerspNumerator / iz;
  float us = uz * q, vs = vz * q;

  int32_t intensity = 0, di = 0;
  if constexpr (L == kLightGouraud) {
    di = rast_clamp_slope(fx_mul(fx_sub(right->intensity, left->intensity), rast_recip_fixed[r.n]));
    intensity = fx_add(left->intensity, fx_mul(r.pre, di));
  }

  const DirectTexels tx = direct_texels(state);
  const uint8_t* const shade = state.shade;
  uint8_t* d = direct_row(left->line) + r.x0;
  RunStepper st{};
  float biz, buz, bvz;  // values at the end of the next full run
  if (part.first > 0) {
    float fn = static_cast<float>(part.first);
    float eiz = iz + fn * s.d_inv_z_dx, euz = uz + fn * s.d_u_z_dx, evz = vz + fn * s.d_v_z_dx;
    float eq = kPerspNumerator / eiz;
    float ue = euz * eq, ve = evz * eq;
    run_setup<kShift>(&st, us, vs, ue, ve, rast_recip_float[part.first] * kPerspScale, lv, s);
    draw_run<L, kShift>(d, part.first, &st, &intensity, di, tx, shade);
    us = ue, vs = ve;
    biz = eiz + s.inv_z_step16, buz = euz + s.u_z_step16, bvz = evz + s.v_z_step16;
  } else {
    biz = iz + s.inv_z_step16, buz = uz + s.u_z_step16, bvz = vz + s.v_z_step16;
  }

  for (int32_t k = 0; k < part.full; ++k) {
    float eq = kPerspNumerator / biz;
    float ue = buz * eq, ve = bvz * eq;
    run_setup<kShift>(&st, us, vs, ue, ve, kPerspFullRunScale, lv, s);
    biz += s.inv_z_step16, buz += s.u_z_step16, bvz += s.v_z_step16;
    draw_full_run<L, kShift>(d, &st, &intensity, di, tx, shade);
    us = ue, vs = ve;
  }

  if (part.last > 0) {
    int32_t m = part.last - 1;
    if (m > 0) {
      float fm = static_cast<float>(m);
      float liz = biz - s.inv_z_step16 + fm * s.d_inv_z_dx;
      float luz = buz - s.u_z_step16 + fm * s.d_u_z_dx;
      float lvz = bvz - s.v_z_step16 + fm * s.d_v_z_dx;
      float lq = kPerspNumerator / liz;
      run_setup<kShift>(&st, us, vs, luz * lq, lvz * lq, rast_recip_float[m] * kPerspScale, lv, s);
    } else if (part.first == 0 && part.full == 0) {
      run_setup<kShift>(&st, us, vs, us, vs, 0.0f, lv, s);
    }
    draw_run<L, kShift>(d, part.last, &st, &intensity, di, tx, shade);
  }
}

}  // namespace

#define RAST_PERSP_FAMILY(family, light)                                                          \
  void span_##family(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 0>(l, r); }       \
  void span_##family##_w8(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 13>(l, r); } \
  void span_##family##_w16(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 12>(l, r); } \
  void span_##family##_w32(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 11>(l, r); } \
  void span_##family##_w64(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 10>(l, r); } \
  void span_##family##_w128(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 9>(l, r); } \
  void span_##family##_w256(const DirectEdge* l, const DirectEdge* r) { span_persp<light, 8>(l, r); } \
  const DirectSpanFn rast_family_##family[kRastMemberCount] = {                                   \
      span_##family,        span_##family##_w8,   span_##family##_w16, span_##family##_w32,       \
      span_##family##_w64,  span_##family##_w128, span_##family##_w256};

RAST_PERSP_FAMILY(persp_unlit, kLightUnlit)
RAST_PERSP_FAMILY(persp_remap, kLightFlat)
RAST_PERSP_FAMILY(persp_gouraud, kLightGouraud)
#undef RAST_PERSP_FAMILY
