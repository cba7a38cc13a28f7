// Perspective fillers against a reference transcribed from their run rules: a
// division at each run end, U and V restarted from it, Gouraud rows per pixel pair
// in full runs.

#include "platform/rounding.h"
#include "raster/common/depth_word.h"
#include "raster/common/fixed.h"
#include "raster/common/recip.h"
#include "raster/common/shading.h"
#include "raster/spanbuf/variants.h"
#include "scene.h"
#include "src/sbuf_local.h"
#include "texture.h"

namespace {

enum Light { kUnlit, kRemap, kGouraud };

// The pixels of one span, step by step as the run rules say.
std::vector<uint8_t> reference(const SbufSpan& sp, const SbufSpanState& s, Light light) {
  const int n = sp.count, L = s.level;
  // The lead run ends at the next x that is a multiple of 16. A span with x = 30 and n = 40 splits
  // into f = 2, two full runs and a last run of 6.
  const int f = sp.x % 16 ? std::min(n, 16 - sp.x % 16) : 0;
  int full = 0, last = 0;
  if (n - f > 0) {
    full = (n - f) / 16, last = (n - f) % 16;
    // A remainder of 0 turns the final full run into a last run of 16, so pixels left after the
    // lead run close with a run that ends on the span's own last pixel.
    if (last == 0) --full, last = 16;
  }
  const float iz = sp.inv_z, uz0 = sbuf_bits_float(sp.a), vz0 = sbuf_bits_float(sp.b);
  std::vector<uint8_t> out;
  uint32_t U = 0, V = 0, dU = 0, dV = 0;
  int32_t I = sp.intensity;
  auto start = [&](float us, float vs) {
    // The level shift comes before the bias, so the bias counts in texels of the drawn level and
    // is not scaled down with the coordinates.
    U = uint32_t((rnd_trunc(us * 65536.0f) >> L) + s.u_bias);
    V = uint32_t((rnd_trunc(vs * 65536.0f) >> L) + s.v_bias);
  };
  auto steps = [&](float us, float vs, float ue, float ve, float recip) {
    dU = uint32_t(rnd_trunc((ue - us) * recip * 65536.0f) >> L);
    dV = uint32_t(rnd_trunc((ve - vs) * recip * 65536.0f) >> L);
  };
  auto texel = [&]() { return s.texels[((V >> s.row_shift) & s.v_mask) + ((U & s.u_mask) >> 16)]; };
  auto put = [&](int32_t row_intensity) {
    uint8_t t = texel();
    out.push_back(light == kUnlit ? t : light == kRemap ? s.shade_row[t] : s.shade_row[rast_gouraud_row(row_intensity) + t]);
    U += dU, V += dV;
  };
  auto per_pixel_run = [&](int count) {
    for (int k = 0; k < count; ++k) {
      put(I);
      I = fx_add(I, sp.intensity_step);
    }
  };
  float z = 1.0f / iz, us = uz0 * z, vs = vz0 * z;
  float w, uz, vz;
  if (f > 0) {
    w = iz + float(f) * s.d_inv_z_dx, uz = uz0 + float(f) * s.d_u_z_dx, vz = vz0 + float(f) * s.d_v_z_dx;
    float ze = 1.0f / w, ue = uz * ze, ve = vz * ze;
    start(us, vs);
    steps(us, vs, ue, ve, rast_recip_float[f]);
    per_pixel_run(f);
    us = ue, vs = ve;
    w += s.inv_z_step16, uz += s.u_z_step16, vz += s.v_z_step16;
  } else {
    w = iz + s.inv_z_step16, uz = uz0 + s.u_z_step16, vz = vz0 + s.v_z_step16;
  }
  float ze = full > 0 ? 1.0f / w : 0.0f;
  for (int r = 0; r < full; ++r) {
    float ue = uz * ze, ve = vz * ze;
    start(us, vs);
    steps(us, vs, ue, ve, 1.0f / 16.0f);
    w += s.inv_z_step16;
    float next = 1.0f / w;
    for (int k = 0; k < 16; ++k) put(fx_madd(I, k & ~1, sp.intensity_step));
    I = fx_madd(I, 16, sp.intensity_step);
    us = ue, vs = ve, ze = next;
    uz += s.u_z_step16, vz += s.v_z_step16;
  }
  if (last == 1) {
    // A lone pixel has no length to divide over. After an earlier run U and V have already been
    // stepped to it and go on unchanged; they need a start only when the pixel is the whole span.
    if (f == 0 && full == 0) start(us, vs);
    per_pixel_run(1);
  } else if (last >= 2) {
    const int m = last - 1;
    // The last run ends at its last pixel, m steps on, while w stands 16 pixels ahead. A last run
    // of 6 therefore adds 5 pixel steps and takes one 16-pixel step off. Regrouping the float
    // operations could change the result, and the pixels are compared exactly.
    w = w + float(m) * s.d_inv_z_dx - s.inv_z_step16;
    uz = uz + float(m) * s.d_u_z_dx - s.u_z_step16;
    vz = vz + float(m) * s.d_v_z_dx - s.v_z_step16;
    float zl = 1.0f / w;
    start(us, vs);
    steps(us, vs, uz * zl, vz * zl, rast_recip_float[m]);
    per_pixel_run(last);
  }
  return out;
}

class Persp : public SpanScene {
 protected:
  TestTexture tex{6, 5};
  TestTexture keyed_tex{6, 6, true};

  // A slot over a receding plane: 1/z falls to the right, u/z and v/z vary.
  SbufSlot slot_for(const TestTexture& t, int level = 0) {
    SbufSlot s = texture_slot(t, shade);
    s.mip_level = level;
    // 1/z has to stay positive because the run ends divide by it. From 0.31 the longest case, 300
    // pixels, falls by 0.12 to 0.19.
    s.d_inv_z_dx = -0.0004f;
    s.d_u_z_dx = 0.013f;
    s.d_v_z_dx = -0.0071f;
    s.inv_z_step16 = 16.0f * s.d_inv_z_dx;
    s.u_z_step16 = 16.0f * s.d_u_z_dx;
    s.v_z_step16 = 16.0f * s.d_v_z_dx;
    s.depth_step = rnd_trunc(s.d_inv_z_dx * 65536.0);
    return s;
  }
  SbufSpan span(int x, int n) {
    // The intensity starts halfway through row 31 and climbs about a third of a row per pixel, so
    // over 300 pixels it wraps past row 63.
    return SbufSpan{x, n, 4, sbuf_float_bits(3.7f), sbuf_float_bits(-1.3f), 0, 0, 0.31f, 0x1F8000, 0x5311, nullptr};
  }
  std::vector<uint8_t> drawn(const SbufSpan& sp) { return {frame.row(sp.line) + sp.x, frame.row(sp.line) + sp.x + sp.count}; }
};

TEST_F(Persp, RunCasesMatchTheReference) {
  struct Case {
    // The cases include a lone pixel (32, 1), a lead run alone (5, 7), a whole run that counts as
    // the last (32, 16), and a single pixel after a lead run (30, 3) or after full runs (48, 33).
    int x, n;
  } cases[] = {{32, 1}, {30, 3}, {32, 16}, {32, 17}, {30, 40}, {5, 7}, {0, 300}, {17, 250}, {48, 33}};
  struct Family {
    SbufFillFn fn;
    Light light;
  } families[] = {{span_rec_persp_unlit, kUnlit}, {span_rec_persp_remap, kRemap}, {span_rec_persp_gouraud, kGouraud}};
  for (int level : {0, 1}) {
    SbufSlot slot = slot_for(tex, level);
    if (level) {  // level 1 of the same texels: a 32-wide level
      // These are set before sbuf_begin_drawer, since the fillers and the reference work from the
      // state it prepares. The masks wrap at 32 both ways, so indices end at 31 * 32 + 31 = 1023,
      // inside the 64-wide image.
      slot.level_log2_width = 5;
      slot.u_mask = 31u << 16;
      slot.v_mask = 31u << 5;
    }
    sbuf_begin_drawer(&slot);
    for (const Family& fam : families)
      for (const Case& c : cases) {
        SbufSpan sp = span(c.x, c.n);
        frame.clear();
        fam.fn(&sp);
        EXPECT_EQ(drawn(sp), reference(sp, sbuf.span_state, fam.light))
            << "x " << c.x << " n " << c.n << " light " << fam.light << " level " << level;
      }
  }
}

TEST_F(Persp, WidthMembersEqualTheGeneralMember) {
  const SbufFillFn* families[] = {sbuf_family_persp_unlit, sbuf_family_persp_remap, sbuf_family_persp_gouraud};
  for (int lw = 3; lw <= 8; ++lw) {
    TestTexture t(lw, uint32_t(40 + lw));
    SbufSlot slot = slot_for(t);
    sbuf_begin_drawer(&slot);
    for (const SbufFillFn* family : families)
      for (int x : {0, 13, 200}) {
        SbufSpan sp = span(x, 181);
        frame.clear();
        family[kRastGeneral](&sp);
        std::vector<uint8_t> general = drawn(sp);
        frame.clear();
        family[lw - 2](&sp);
        EXPECT_EQ(drawn(sp), general) << "width " << (1 << lw);
      }
  }
}

TEST_F(Persp, KeyedFillersSkipTexelZeroAndWriteThePlainDepth) {
  SbufSlot slot = slot_for(keyed_tex);
  sbuf_begin_drawer(&slot);
  for (SbufFillFn keyed : {span_rec_persp_unlit_keyed, span_rec_persp_remap_keyed, span_rec_persp_gouraud_keyed}) {
    // x = 8 gives a lead run of 8, then 192 pixels as 11 full runs and a last run of 16.
    SbufSpan sp = span(8, 200);
    frame.clear();
    depth.clear();
    span_rec_depth_only(&sp);
    std::vector<uint16_t> plain;
    for (int k = 0; k < sp.count; ++k) plain.push_back(depth.word(sp.x + k, sp.line));
    std::vector<uint8_t> unlit = reference(sp, sbuf.span_state, kUnlit);  // texels: 0 where keyed
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < kW; ++x) {
        // The refill has to wait until the plain depth has been read off. The bytes EF BE read
        // back as the word 0xBEEF on a little-endian machine.
        frame.px(x, y) = 0xEE;
        std::memcpy(depth.row(y) + 2 * x, "\xEF\xBE", 2);
      }
    keyed(&sp);
    int skipped = 0;
    for (int k = 0; k < sp.count; ++k) {
      if (unlit[k] == 0) {
        ++skipped;
        EXPECT_EQ(frame.px(sp.x + k, sp.line), 0xEE) << k;
        EXPECT_EQ(depth.word(sp.x + k, sp.line), 0xBEEF) << k;
      } else {
        EXPECT_NE(frame.px(sp.x + k, sp.line), 0xEE) << k;
        EXPECT_EQ(depth.word(sp.x + k, sp.line), plain[k]) << k;
      }
    }
    EXPECT_GT(skipped, 30);
    EXPECT_EQ(frame.px(sp.x - 1, sp.line), 0xEE);
    EXPECT_EQ(frame.px(sp.x + sp.count, sp.line), 0xEE);
  }
}

}  // namespace
