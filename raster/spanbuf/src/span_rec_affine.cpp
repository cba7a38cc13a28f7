// Affine span-record fillers: u, v (and the intensity) stepped in 16.16 per pixel
// from the span's start values; the keyed ones skip texel 0 and write depth where
// they draw.
#include "fill_local.h"
#include "raster/common/depth_word.h"
#include "raster/common/fixed.h"
#include "raster/common/render_target.h"
#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"

namespace {

template <SbufLight L, int kShift>
void affine(SbufSpan* sp) {
  // A local copy, because stores through the uint8_t pointer could alias the global state and
  // force it to be reloaded for every pixel.
  const SbufSpanState s = sbuf.span_state;
  // Unsigned sums wrap by definition, so negative biases and steps work as two's complement:
  // 0x00018000 plus a step of 0xFFFF0000 (-1.0) gives 0x00008000.
  uint32_t u = sp->a + uint32_t(s.u_bias);
  uint32_t v = uint32_t(sp->c) + uint32_t(s.v_bias);
  const uint32_t du = sp->b, dv = uint32_t(sp->d);
  int32_t i = sp->intensity;
  uint8_t* d = rast_frame_at(rast_target, sp->line, sp->x);
  for (int32_t k = 0; k < sp->count; ++k) {
    d[k] = sbuf_lit<L>(s, sbuf_texel<kShift>(s, u, v), i);
    u += du;
    v += dv;
    if constexpr (L == kSbufGouraud) i = fx_add(i, sp->intensity_step);
  }
}

template <SbufLight L>
void affine_keyed(SbufSpan* sp) {
  const SbufSpanState s = sbuf.span_state;
  int32_t z = rast_depth_z(sp->inv_z);
  uint32_t u = sp->a + uint32_t(s.u_bias);
  uint32_t v = uint32_t(sp->c) + uint32_t(s.v_bias);
  int32_t i = sp->intensity;
  uint8_t* d = rast_frame_at(rast_target, sp->line, sp->x);
  // Without a depth surface zd stays null and only colours are drawn.
  uint16_t* zd = rast_target.depth_pixels ? rast_depth_at(rast_target, sp->line, sp->x) : nullptr;
  for (int32_t k = 0; k < sp->count; ++k) {
    uint8_t t = sbuf_texel<0>(s, u, v);
    // The key test is on the raw texel, before lighting, so a texel that the light turns into 0 is
    // still drawn.
    if (t != 0) {
      d[k] = sbuf_lit<L>(s, t, i);
      if (zd) zd[k] = rast_depth_word(z);
    }
    // Z, u and v advance over skipped pixels as well, so a pixel after a gap gets its own depth:
    // from 1000 with step 100, pixel 2 has 1200 even if pixel 1 was skipped.
    z = fx_add(z, s.depth_step);
    u += sp->b;
    v += uint32_t(sp->d);
    if constexpr (L == kSbufGouraud) i = fx_add(i, sp->intensity_step);
  }
}

}  // namespace

SBUF_FAMILY_DEFINE(span_rec_affine_unlit, affine, kSbufUnlit)
SBUF_FAMILY_DEFINE(span_rec_affine_remap, affine, kSbufRemap)
SBUF_FAMILY_DEFINE(span_rec_affine_gouraud, affine, kSbufGouraud)
SBUF_FAMILY_TABLE(sbuf_family_affine_unlit, span_rec_affine_unlit)
SBUF_FAMILY_TABLE(sbuf_family_affine_remap, span_rec_affine_remap)
SBUF_FAMILY_TABLE(sbuf_family_affine_gouraud, span_rec_affine_gouraud)

void span_rec_affine_unlit_keyed(SbufSpan* sp) { affine_keyed<kSbufUnlit>(sp); }
void span_rec_affine_remap_keyed(SbufSpan* sp) { affine_keyed<kSbufRemap>(sp); }
void span_rec_affine_gouraud_keyed(SbufSpan* sp) { affine_keyed<kSbufGouraud>(sp); }
