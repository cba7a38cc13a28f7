// Perspective span-record fillers: 1/z, u/z and v/z linear along the span, a true
// division at every run end (runs cut at screen columns that are multiples of 16),
// u and v stepped in 16.16 inside a run. Each run restarts from a divided value, so
// stepping errors never carry over.
//
// The plain families work in single precision and truncate every conversion
// toward zero; Gouraud full runs take one shade row per pixel pair. The keyed
// fillers floor their conversions, take the row of every pixel, skip texel 0 and
// write the depth word of each pixel they draw (the pixel's own position's Z).
#include <cstddef>

#include "fill_local.h"
#include "platform/rounding.h"
#include "raster/common/depth_word.h"
#include "raster/common/fixed.h"
#include "raster/common/persp_fill.h"
#include "raster/common/recip.h"
#include "raster/common/runs.h"
#include "raster/common/render_target.h"
#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"

namespace {

struct Pen {
  uint8_t* d;
  uint16_t* z;    // keyed fillers with a depth surface
  int32_t depth;  // Z of the current pixel
  uint32_t u, v, du, dv;
  int32_t i, di;
};

template <bool kKeyed>
inline int32_t to_int(float f) {
  return kKeyed ? rnd_floor(f) : rnd_trunc(f);
}

// Run start from u, v at its first pixel and at its end, the end difference
// scaled by R (65536 over the run's length). U and V are level-L and biased.
template <bool kKeyed>
inline void run_setup(Pen* p, const SbufSpanState& s, float us, float vs, float ue, float ve,
                      float R) {
  const int lv = s.level;
  p->u = uint32_t(fx_add(to_int<kKeyed>(us * 65536.0f) >> lv, s.u_bias));
  p->v = uint32_t(fx_add(to_int<kKeyed>(vs * 65536.0f) >> lv, s.v_bias));
  p->du = uint32_t(to_int<kKeyed>((ue - us) * R) >> lv);
  p->dv = uint32_t(to_int<kKeyed>((ve - vs) * R) >> lv);
}

template <SbufLight L, int kShift, bool kKeyed>
inline void pixel(Pen* p, const SbufSpanState& s, const uint8_t* row) {
  uint8_t t = sbuf_texel<kShift>(s, p->u, p->v);
  if constexpr (kKeyed) {
    if (t != 0) {
      *p->d = sbuf_lit<L>(s, t, p->i);
      if (p->z) *p->z = rast_depth_word(p->depth);
    }
    if (p->z) ++p->z;
    p->depth = fx_add(p->depth, s.depth_step);
  } else if constexpr (L == kSbufGouraud) {
    *p->d = row[t];
  } else {
    *p->d = sbuf_lit<L>(s, t, 0);
  }
  ++p->d;
  p->u += p->du;
  p->v += p->dv;
}

// A first or last run (or, keyed, any run): the row of every pixel's own intensity.
template <SbufLight L, int kShift, bool kKeyed>
inline void draw_run(Pen* p, const SbufSpanState& s, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    const uint8_t* row = nullptr;
    if constexpr (L == kSbufGouraud && !kKeyed) row = s.shade_row + rast_gouraud_row(p->i);
    pixel<L, kShift, kKeyed>(p, s, row);
    if constexpr (L == kSbufGouraud) p->i = fx_add(p->i, p->di);
  }
}

template <SbufLight L, int kShift, bool kKeyed>
inline void draw_full_run(Pen* p, const SbufSpanState& s) {
  if constexpr (L == kSbufGouraud && !kKeyed) {
    const uint8_t* rows[8];
    for (int j = 0; j < 8; ++j) rows[j] = s.shade_row + rast_gouraud_row(fx_madd(p->i, 2 * j, p->di));
    for (int k = 0; k < 16; ++k) pixel<L, kShift, kKeyed>(p, s, rows[k >> 1]);
    p->i = fx_madd(p->i, 16, p->di);
  } else {
    draw_run<L, kShift, kKeyed>(p, s, 16);
  }
}

template <SbufLight L, int kShift, bool kKeyed>
void persp(SbufSpan* sp) {
  const SbufSpanState s = sbuf.span_state;
  const RunPartition part = rast_run_partition(sp->x, sp->count);
  Pen p{};
  p.d = rast_frame_at(rast_target, sp->line, sp->x);
  if constexpr (kKeyed) {
    p.z = rast_target.depth_pixels ? rast_depth_at(rast_target, sp->line, sp->x) : nullptr;
    p.depth = rast_depth_z(sp->inv_z);
  }
  p.i = sp->intensity;
  p.di = sp->intensity_step;

  const float uz0 = sbuf_bits_float(sp->a), vz0 = sbuf_bits_float(sp->b);
  const float z0 = 1.0f / sp->inv_z;
  float us = uz0 * z0, vs = vz0 * z0;
  float w, uz, vz;  // 1/z, u/z, v/z 16 pixels past the start of the next run
  if (part.first > 0) {
    const float f = float(part.first);
    float ew = sp->inv_z + f * s.d_inv_z_dx, euz = uz0 + f * s.d_u_z_dx, evz = vz0 + f * s.d_v_z_dx;
    float ez = 1.0f / ew;
    float ue = euz * ez, ve = evz * ez;
    run_setup<kKeyed>(&p, s, us, vs, ue, ve, rast_recip_float[part.first] * 65536.0f);
    draw_run<L, kShift, kKeyed>(&p, s, part.first);
    us = ue, vs = ve;
    w = ew + s.inv_z_step16, uz = euz + s.u_z_step16, vz = evz + s.v_z_step16;
  } else {
    w = sp->inv_z + s.inv_z_step16, uz = uz0 + s.u_z_step16, vz = vz0 + s.v_z_step16;
  }

  for (int32_t k = 0; k < part.full; ++k) {
    float ez = 1.0f / w;
    float ue = uz * ez, ve = vz * ez;
    run_setup<kKeyed>(&p, s, us, vs, ue, ve, 65536.0f / 16.0f);
    w += s.inv_z_step16;
    draw_full_run<L, kShift, kKeyed>(&p, s);
    us = ue, vs = ve;
    uz += s.u_z_step16, vz += s.v_z_step16;
  }

  if (part.last >= 2) {
    const int32_t m = part.last - 1;
    const float fm = float(m);
    float lw = w + fm * s.d_inv_z_dx - s.inv_z_step16;
    float luz = uz + fm * s.d_u_z_dx - s.u_z_step16;
    float lvz = vz + fm * s.d_v_z_dx - s.v_z_step16;
    float lz = 1.0f / lw;
    run_setup<kKeyed>(&p, s, us, vs, luz * lz, lvz * lz, rast_recip_float[m] * 65536.0f);
    draw_run<L, kShift, kKeyed>(&p, s, part.last);
  } else if (part.last == 1) {
    // One pixel: where the preceding run's stepping left off, or the span's start.
    if (part.first == 0 && part.full == 0) run_setup<kKeyed>(&p, s, us, vs, us, vs, 0.0f);
    draw_run<L, kShift, kKeyed>(&p, s, 1);
  }
}

static_assert(offsetof(SbufSpanState, d_v_z_dx) == offsetof(SbufSpanState, d_inv_z_dx) + 8);
static_assert(offsetof(SbufSpanState, v_z_step16) == offsetof(SbufSpanState, inv_z_step16) + 8);
static_assert(offsetof(SbufSpanState, v_bias) == offsetof(SbufSpanState, u_bias) + 4);

constexpr RastLight kRastLight[] = {kLightUnlit, kLightFlat, kLightGouraud};  // by SbufLight

// The plain families: the shared perspective fill.
template <SbufLight L, int kShift>
void persp_plain(SbufSpan* sp) {
  const SbufSpanState& s = sbuf.span_state;
  const RastPerspLanes c = rast_persp_lanes<kShift>(
      rast_lanes_adjacent(&s.d_inv_z_dx), rast_lanes_adjacent(&s.inv_z_step16),
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&s.u_bias)), s.level, s.u_mask, s.v_mask,
      s.row_shift, s.texels);
  const float uz = sbuf_bits_float(sp->a), vz = sbuf_bits_float(sp->b);
  rast_persp_fill<kRastLight[L], kShift, kRastLastOnThenBack>(
      rast_frame_at(rast_target, sp->line, sp->x), sp->x, sp->count, _mm_setr_ps(sp->inv_z, uz, vz, vz),
      sp->intensity, sp->intensity_step, c, s.shade_row);
}

}  // namespace

SBUF_FAMILY_DEFINE(span_rec_persp_unlit, persp_plain, kSbufUnlit)
SBUF_FAMILY_DEFINE(span_rec_persp_remap, persp_plain, kSbufRemap)
SBUF_FAMILY_DEFINE(span_rec_persp_gouraud, persp_plain, kSbufGouraud)
SBUF_FAMILY_TABLE(sbuf_family_persp_unlit, span_rec_persp_unlit)
SBUF_FAMILY_TABLE(sbuf_family_persp_remap, span_rec_persp_remap)
SBUF_FAMILY_TABLE(sbuf_family_persp_gouraud, span_rec_persp_gouraud)

void span_rec_persp_unlit_keyed(SbufSpan* sp) { persp<kSbufUnlit, 0, true>(sp); }
void span_rec_persp_remap_keyed(SbufSpan* sp) { persp<kSbufRemap, 0, true>(sp); }
void span_rec_persp_gouraud_keyed(SbufSpan* sp) { persp<kSbufGouraud, 0, true>(sp); }
