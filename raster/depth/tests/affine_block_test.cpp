// The opaque affine families test depth in 16-pixel blocks from the span's first
// pixel; a per-pixel reference written from the rules (Gouraud rows per pixel pair
// inside full blocks, per pixel in the remainder) must give the same frame and
// depth words over every pattern of stored words.
#include <gtest/gtest.h>

#include <cmath>

#include "raster/common/depth_word.h"
#include "raster/common/fixed.h"
#include "raster/common/shading.h"
#include "raster/depth/spans.h"
#include "target.h"

namespace {

enum Kind { kUnlit, kRemap, kGouraud };

// Draws one span into t pixel by pixel, computing each value from the span start and the pixel
// index k instead of stepping it, so a hidden pixel cannot disturb a later one. It reads the
// texture, masks and shade table from rast_depth.span, which must be set before the call.
void reference(Target& t, Kind kind, const DepthEdge& l, const DepthEdge& r) {
  const DepthSpanState& s = rast_depth.span;
  // Both ends round up and the right one is exclusive. A left x of 2.25 starts at pixel 3 with a
  // prestep of 0.75.
  int32_t xl = fx_ceil_pixel(l.x), xr = fx_ceil_pixel(r.x);
  int32_t x0 = xl >> 16, n = (xr >> 16) - x0, pre = xl - l.x;
  if (n <= 0) return;
  auto step = [&](int32_t a, int32_t b) { return int32_t((int64_t(b - a) * rast_recip_fixed[n]) >> 16); };
  auto start = [&](int32_t a, int32_t st) { return a + int32_t((int64_t(pre) * st) >> 16); };
  int32_t du = step(l.u, r.u), dv = step(l.v, r.v);
  // The starts use the full-size steps, so du and dv may be shifted to the mip level only after
  // both are computed.
  uint32_t u = uint32_t((start(l.u, du) >> s.mip_level) + s.u_bias);
  uint32_t v = uint32_t((start(l.v, dv) >> s.mip_level) + s.v_bias);
  du >>= s.mip_level;
  dv >>= s.mip_level;
  int32_t di = step(l.intensity, r.intensity);
  // Small negative slopes are flattened: -1309 becomes 0, -1310 stays.
  if (di < 0 && di > -1310) di = 0;
  int32_t i0 = start(l.intensity, di);
  double slope = (double(r.inv_z) - l.inv_z) * rast_recip_float[n];
  int32_t z = int32_t(std::floor((l.inv_z + pre / 65536.0 * slope) * 65536.0));
  // Start and step are floored separately and then added as integers, so the rounding error grows
  // along the span as it does in a stepped filler. A slope of 0.05 gives a step of 3276, not
  // 3276.8.
  int32_t dz = int32_t(std::floor(slope * 65536.0));
  // With n = 40 this is 32: pixel 5 shares the intensity of pixel 4, while pixel 33 uses its own.
  const int32_t in_blocks = n & ~15;
  for (int32_t k = 0; k < n; ++k) {
    uint16_t w = rast_depth_word(z + k * dz);
    uint16_t& stored = t.z(x0 + k, l.line);
    if (w > stored) {
      stored = w;
      uint32_t uk = u + k * du, vk = v + k * dv;
      // The shift leaves the row already multiplied by the level width. For a 64-wide level, v =
      // 3.0 is shifted by 10 to give 192, which is 3 * 64.
      uint32_t row = (vk >> (16 - s.log2_level_width)) & s.v_mask;
      uint8_t texel = s.texture_pixels[row + ((uk & s.u_mask) >> 16)];
      int32_t ik = i0 + (k < in_blocks ? (k & ~1) : k) * di;
      uint8_t c = kind == kUnlit ? texel : kind == kRemap ? s.shade[texel] : s.shade[((ik >> 8) & 0x3F00) + texel];
      t.px(x0 + k, l.line) = c;
    }
  }
}

enum Pattern { kAllPass, kAllFail, kChecker, kRandom };

// A stored 0 lets any non-zero word pass, and 0xFFFF lets none pass because the test is strict.
// The random words, 400 to 799, overlap those of the test's 1/z range of about 0.4 to 0.9, so
// passes and failures mix.
void fill_depth(Target& t, Pattern p, std::mt19937& rng) {
  for (size_t i = 0; i < t.depth.size(); ++i) {
    switch (p) {
      case kAllPass: t.depth[i] = 0; break;
      case kAllFail: t.depth[i] = 0xFFFF; break;
      case kChecker: t.depth[i] = (i & 1) ? 0xFFFF : 0; break;
      case kRandom: t.depth[i] = uint16_t(400 + rng() % 400); break;
    }
  }
}

TEST(AffineBlocks, MatchThePerPixelReference) {
  const struct { const char* name; const DepthSpanFn* members; Kind kind; } families[] = {
      {"unlit", rast_z_family_affine_unlit, kUnlit},
      {"remap", rast_z_family_affine_remap, kRemap},
      {"gouraud", rast_z_family_affine_gouraud, kGouraud},
  };
  std::mt19937 rng(11);
  for (const auto& f : families) {
    for (RastWidthMember member : {kRastGeneral, kRastW64}) {
      for (int mip : {0, 1}) {
        // No full block for 1 and 15, exactly one for 16, one and a single pixel for 17, two and a
        // remainder of 8 for 40.
        for (int n : {1, 15, 16, 17, 40}) {
          for (Pattern pat : {kAllPass, kAllFail, kChecker, kRandom}) {
            for (int trial = 0; trial < 6; ++trial) {
              fresh_state();
              Target got(120, 3), want(120, 3);
              Level lv(6, 5, mip);
              if (f.kind == kRemap) rast_depth.span.shade = lv.shade + 17 * 256;
              DepthEdge l{}, r{};
              int x0 = 3 + int(rng() % 50);
              // The left x rounds up to x0 and the right x to x0 + n, so the span has exactly n
              // pixels whatever the fractions are.
              l.x = (x0 << 16) - int32_t(rng() % 65536);
              r.x = ((x0 + n - 1) << 16) + 1 + int32_t(rng() % 65535);
              l.line = 1;
              l.u = int32_t(rng()) >> 8;
              r.u = int32_t(rng()) >> 8;
              l.v = int32_t(rng()) >> 8;
              r.v = int32_t(rng()) >> 8;
              l.intensity = int32_t(rng() % (64 << 16));
              r.intensity = int32_t(rng() % (64 << 16));
              l.inv_z = 0.4f + float(rng() % 1000) / 2000.0f;
              r.inv_z = 0.4f + float(rng() % 1000) / 2000.0f;
              fill_depth(got, pat, rng);
              // Both targets start with the same words and the same random colours, so a pixel
              // written where it should have been hidden shows up as a difference.
              want.depth = got.depth;
              for (size_t i = 0; i < got.frame.size(); ++i) got.frame[i] = want.frame[i] = uint8_t(rng());
              reference(want, f.kind, l, r);
              got.bind();
              f.members[member](&l, &r);
              SCOPED_TRACE(testing::Message() << f.name << " member " << member << " mip " << mip << " n "
                                              << n << " pattern " << pat << " trial " << trial);
              ASSERT_EQ(first_difference(got.frame, want.frame), -1) << "x0 " << x0;
              ASSERT_EQ(first_difference(got.depth, want.depth), -1) << "x0 " << x0;
            }
          }
        }
      }
    }
  }
}

// A hidden block draws nothing and changes nothing; the block after it takes the
// texels it would have taken had the hidden one been drawn.
TEST(AffineBlocks, AHiddenBlockLeavesTheNextOneUnchanged) {
  fresh_state();
  Target vis(80, 2), hid(80, 2);
  Level lv(5, 5);
  DepthEdge l{}, r{};
  l.x = 0;
  r.x = 40 << 16;
  l.u = 0;
  r.u = 37 << 16;
  l.v = 3 << 16;
  r.v = 50 << 16;
  l.inv_z = r.inv_z = 1.0f;
  // The span starts at x = 0, so these 16 pixels are exactly its first block.
  for (int x = 0; x < 16; ++x) hid.z(x, 0) = 0xFFFF;
  std::vector<uint8_t> hidden_before(hid.frame);
  vis.bind();
  span_z_affine_unlit(&l, &r);
  hid.bind();
  span_z_affine_unlit(&l, &r);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(hid.px(x, 0), hidden_before[x]);
    EXPECT_EQ(hid.z(x, 0), 0xFFFF);
  }
  for (int x = 16; x < 40; ++x) {
    EXPECT_EQ(hid.px(x, 0), vis.px(x, 0)) << x;
    // 1/z is 1.0 at both edges, so each visible pixel stores 1.0 * 1024.
    EXPECT_EQ(hid.z(x, 0), 1024) << x;
  }
}

}  // namespace
