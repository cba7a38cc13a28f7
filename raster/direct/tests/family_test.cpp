#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "canvas.h"
#include "raster/direct/spans.h"

namespace {

// A level of the given log2 width and height with pseudo-random texels, a shade
// table whose rows differ and the span state that addresses it.
struct Level {
  std::vector<uint8_t> texels;
  alignas(256) uint8_t shade[64 * 256];
  Level(int log2w, int log2h, int mip) {
    std::mt19937 rng(log2w * 31 + log2h);
    texels.resize(size_t(1) << (log2w + log2h));
    for (auto& t : texels) t = uint8_t(rng());
    for (int i = 0; i < 64 * 256; ++i) shade[i] = uint8_t(i * 7 + (i >> 8) * 29);
    DirectSpanState& s = rast_direct.span;
    s.mip_level = mip;
    s.level_pixels = texels.data();
    s.log2_level_width = log2w;
    s.u_mask = ((1 << log2w) - 1) << 16;
    s.v_mask = ((1 << log2h) - 1) << log2w;
    s.row_pitch = 1 << log2w;
    s.u_bias = 0x8000;
    s.v_bias = 0x7FFF;
    s.shade = shade;
    s.d_inv_z_dx = 0.0021f;
    s.d_u_z_dx = 0.91f;
    s.d_v_z_dx = 0.37f;
    s.inv_z_step16 = 16 * s.d_inv_z_dx;
    s.u_z_step16 = 16 * s.d_u_z_dx;
    s.v_z_step16 = 16 * s.d_v_z_dx;
  }
};

struct Family {
  const char* name;
  const DirectSpanFn* members;
  bool gouraud_shade_table;  // shade points at the table, else at one row
};

const Family kFamilies[] = {
    {"affine_unlit", rast_family_affine_unlit, false}, {"affine_remap", rast_family_affine_remap, false},
    {"affine_gouraud", rast_family_affine_gouraud, true}, {"persp_unlit", rast_family_persp_unlit, false},
    {"persp_remap", rast_family_persp_remap, false},     {"persp_gouraud", rast_family_persp_gouraud, true},
};

std::vector<uint8_t> draw(Canvas& c, DirectSpanFn fn, const DirectEdge& l, const DirectEdge& r) {
  std::memset(c.row(l.line), 0, c.width);
  fn(&l, &r);
  return std::vector<uint8_t>(c.row(l.line), c.row(l.line) + c.width);
}

// Every width member draws the bytes of the general member wherever the level's
// pitch equals its width, at levels 0 and 1, for spans of every partition, on
// levels short and tall (texel offsets within 16 bits and beyond).
TEST(Families, WidthMembersDrawTheGeneralMembersBytes) {
  Canvas c(700, 2);
  std::mt19937 rng(7);
  for (const Family& f : kFamilies) {
    for (int m = kRastW8; m <= kRastW256; ++m) {
      const int log2w = m + 2;
      for (int log2h : {5, 10})
      for (int mip : {0, 1}) {
        fresh_state();
        c.bind();
        Level lv(log2w, log2h, mip);
        for (int trial = 0; trial < 40; ++trial) {
          DirectEdge l{}, r{};
          int x0 = int(rng() % 300), n = int(rng() % 360);
          l.x = (x0 << 16) - int32_t(rng() % 65536);
          r.x = ((x0 + n) << 16) + int32_t(rng() % 65536);
          l.line = 1;
          l.u = int32_t(rng()) >> 6;  // up to +-512 texels, negative included
          r.u = int32_t(rng()) >> 6;
          l.v = int32_t(rng()) >> 6;
          r.v = int32_t(rng()) >> 6;
          l.intensity = int32_t(rng() % (64 << 16));
          r.intensity = int32_t(rng() % (64 << 16));
          l.inv_z = 0.05f + float(rng() % 1000) / 4000.0f;
          l.u_z = float(int(rng() % 2000) - 1000) / 10.0f;
          l.v_z = float(int(rng() % 2000) - 1000) / 10.0f;
          ASSERT_EQ(draw(c, f.members[m], l, r), draw(c, f.members[kRastGeneral], l, r))
              << f.name << " member " << m << " height " << (1 << log2h) << " mip " << mip << " trial " << trial;
        }
      }
    }
  }
  EXPECT_TRUE(c.guard_intact());
}

// The general member also serves levels narrower than 8 and wider than 256: a
// 4-wide level shifts rows by 14, a 512-wide one by 7.
TEST(Families, GeneralMemberAddressesNarrowAndWideLevels) {
  Canvas c(64, 2);
  for (int log2w : {2, 9}) {
    fresh_state();
    c.bind();
    Level lv(log2w, 3, 0);
    DirectEdge l{}, r{};
    l.x = 0, r.x = 32 << 16, l.line = 0;
    l.u = 1 << 16, r.u = (1 << 16) + (32 << 16);  // columns 1, 2, 3, ... (plus the bias)
    l.v = 5 << 16, r.v = 5 << 16;                 // row 5
    span_affine_unlit(&l, &r);
    const int w = 1 << log2w;
    for (int k = 0; k < 32; ++k) {
      int col = (1 + k) & (w - 1);
      ASSERT_EQ(c.at(k, 0), lv.texels[5 * w + col]) << "log2w " << log2w << " pixel " << k;
    }
  }
}

// u = -1 texel (before the bias) reads the level's last column; v wraps by its mask.
TEST(Families, NegativeCoordinatesWrap) {
  Canvas c(8, 1);
  for (int mip : {0, 1}) {
    fresh_state();
    c.bind();
    Level lv(4, 4, mip);
    rast_direct.span.u_bias = 0x7FFF;  // stay on the texel
    DirectEdge l{}, r{};
    l.x = 0, r.x = 1 << 16;
    l.u = r.u = -(1 << 16) << mip;   // -1 texel of this level
    l.v = r.v = (-3 << 16) << mip;   // row 16 - 3
    span_affine_unlit(&l, &r);
    EXPECT_EQ(c.at(0, 0), lv.texels[13 * 16 + 15]) << mip;
    l.inv_z = 1.0f;
    l.u_z = -1.0f * float(1 << mip);
    l.v_z = -3.0f * float(1 << mip);
    rast_direct.span.d_inv_z_dx = rast_direct.span.d_u_z_dx = rast_direct.span.d_v_z_dx = 0;
    c.at(0, 0) = 0;
    span_persp_unlit(&l, &r);
    EXPECT_EQ(c.at(0, 0), lv.texels[13 * 16 + 15]) << mip;
  }
}

// At level L the coordinates are divided by 2^L: u running 0..64 over 64 pixels on
// level 1 of a 64-wide image uses each column for two neighbouring pixels (with the
// bias 0x8000 of a rising u the pairs are 1-2, 3-4, ...).
TEST(Families, MipLevelHalvesTheCoordinates) {
  Canvas c(64, 1);
  fresh_state();
  c.bind();
  Level lv(5, 0, 1);  // level 1 of a 64 x 2 image: 32 x 1
  rast_direct.span.v_mask = 0;
  DirectEdge l{}, r{};
  l.x = 0, r.x = 64 << 16;
  l.u = 0, r.u = 64 << 16;
  span_affine_unlit_w32(&l, &r);
  for (int k = 0; k < 64; ++k) ASSERT_EQ(c.at(k, 0), lv.texels[((k + 1) / 2) & 31]) << k;
}

}  // namespace
