// The opaque perspective depth fillers against a reference written from their
// rules: runs at 16-column boundaries, each run's tests before its pixels, one
// division per run end, conversions to nearest, a one-pixel last run from the
// converted start, Gouraud rows per pixel pair inside full runs.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rounding.h"
#include "raster/common/depth_word.h"
#include "raster/common/fixed.h"
#include "raster/depth/spans.h"
#include "target.h"

namespace {

// Selects how the reference turns a texel into a pixel: the texel itself, its entry in one fixed
// shade row, or its entry in a row taken from the interpolated intensity.
enum Kind { kUnlit, kRemap, kGouraud };

// Draws one span into t from the current span state. It splits the span into runs first; then each
// run does its depth tests, finds its end coordinates, draws the visible pixels and hands its end
// values to the next run.
void reference(Target& t, Kind kind, const DepthEdge& l, const DepthEdge& r) {
  const DepthSpanState& s = rast_depth.span;
  // Rounds 16.16 up to a whole column: 4.25 gives 5 and 5.0 stays 5. Used on both edges it makes
  // the right one exclusive, so 4.25 to 13.5 covers columns 5 to 13.
  auto ceil_px = [](int32_t x) { return (x & 0xFFFF) ? (x + 0x10000) & ~0xFFFF : x; };
  const int32_t x0 = ceil_px(l.x) >> 16, count = (ceil_px(r.x) >> 16) - x0;
  if (count <= 0) return;
  struct Run { int32_t n; bool block; bool last; };
  std::vector<Run> runs;
  int32_t first = x0 % 16 ? std::min(16 - x0 % 16, count) : 0;
  int32_t rest = count - first, blocks = rest / 16, last = rest % 16;
  // An exact multiple of 16 gives its final block to the last run, so (32, 16) is one last run of
  // 16, not a full run. (3, 47) splits into 13, 16, 16 and 2. A span that fits in the first run
  // has no last run.
  if (rest > 0 && last == 0) last = 16, --blocks;
  if (first) runs.push_back({first, false, false});
  for (int b = 0; b < blocks; ++b) runs.push_back({16, true, false});
  if (last) runs.push_back({last, false, true});

  const double f = ((x0 << 16) - l.x) / 65536.0;
  double iz = l.inv_z + f * s.d_inv_z_dx, uz = l.u_z + f * s.d_u_z_dx, vz = l.v_z + f * s.d_v_z_dx;
  int32_t d = int32_t(std::floor(iz * 65536.0));
  double u = uz / iz, v = vz / iz;
  int32_t di = 0, I = 0;
  if (kind == kGouraud) {
    di = int32_t((int64_t(r.intensity - l.intensity) * rast_recip_fixed[count]) >> 16);
    // Steps from -1309 to -1, less than about 0.02 of a shade row per pixel, become 0, so a very
    // slow fade stays at the left edge's intensity.
    if (di > -1310 && di < 0) di = 0;
    I = l.intensity + int32_t((int64_t((x0 << 16) - l.x) * di) >> 16);
  }
  int32_t x = x0;
  for (const Run& run : runs) {
    const int32_t n = run.n;
    uint32_t mask = 0;
    // The depth value advances on hidden pixels too. The comparison is strict, so an equal word
    // hides the pixel, and bit i of the mask records that pixel i passed.
    for (int32_t i = 0; i < n; ++i, d += s.depth_step) {
      uint16_t w = rast_depth_word(d);
      if (w > t.z(x + i, l.line)) t.z(x + i, l.line) = w, mask |= 1u << i;
    }
    // A first or full run ends one pixel past itself, at the next run's start. The last run ends
    // on its own final pixel, so n pixels span n - 1 steps, and none when n is 1.
    double k = run.block ? 16.0 : run.last ? n - 1 : n;
    double ez = run.block ? iz + s.inv_z_step16 : iz + k * s.d_inv_z_dx;
    double eu = run.block ? uz + s.u_z_step16 : uz + k * s.d_u_z_dx;
    double ev = run.block ? vz + s.v_z_step16 : vz + k * s.d_v_z_dx;
    double ue = eu / ez, ve = ev / ez;
    // A fully hidden run skips only the drawing. Its end values are still computed above and
    // carried below, or the next run would start from the wrong place.
    if (mask) {
      const int32_t m = run.last ? n - 1 : n;
      const double scale = run.block ? 65536.0 / 16 : m ? rast_recip_float[m] * 65536.0 : 0.0;
      // The order matters: round to 16.16, shift down to the mip level, then add the bias, which
      // is in that level's units. The steps are rounded and shifted on their own and get no bias.
      uint32_t U = uint32_t((rnd_nearest(u * 65536.0) >> s.mip_level) + s.u_bias);
      uint32_t V = uint32_t((rnd_nearest(v * 65536.0) >> s.mip_level) + s.v_bias);
      uint32_t dU = m ? uint32_t(rnd_nearest((ue - u) * scale) >> s.mip_level) : 0;
      uint32_t dV = m ? uint32_t(rnd_nearest((ve - v) * scale) >> s.mip_level) : 0;
      for (int32_t i = 0; i < n; ++i, U += dU, V += dV) {
        if (!(mask >> i & 1)) continue;
        // The shift leaves the row already multiplied by the level width. With width 32 and V at
        // 3.5 (0x38000), shifting by 11 gives 112, and the mask keeps 96, which is 3 * 32.
        uint8_t texel = s.texture_pixels[((V >> (16 - s.log2_level_width)) & s.v_mask) + ((U & s.u_mask) >> 16)];
        // In a full run pixels 6 and 7 both use I + 6 * di; partial runs step the intensity at
        // each pixel.
        int32_t Ii = I + (run.block ? (i & ~1) : i) * di;
        t.px(x + i, l.line) = kind == kUnlit ? texel : kind == kRemap ? s.shade[texel]
                                                                       : s.shade[((Ii >> 8) & 0x3F00) + texel];
      }
    }
    I += n * di;
    iz = ez, uz = eu, vz = ev, u = ue, v = ve;
    x += n;
  }
}

struct Span {
  DepthEdge l{}, r{};
};

// A span from column x0 of n pixels with a sub-pixel left edge and a plausible
// perspective state.
Span make_span(int x0, int n, std::mt19937& rng) {
  Span sp;
  DepthSpanState& s = rast_depth.span;
  sp.l.x = (x0 << 16) - int32_t(rng() % 65536);
  sp.r.x = ((x0 + n - 1) << 16) + 1 + int32_t(rng() % 65535);
  sp.l.line = 1;
  // 1/z starts at 0.3 or more and falls by at most 0.001 a column, so even 100 columns leave it
  // near 0.2 and the divisions stay well away from 0.
  sp.l.inv_z = 0.3f + float(rng() % 100) / 200.0f;
  // Scaling by 1/z makes the starting u itself lie within about 54 texels either side of 0, so
  // negative coordinates and wrapping are covered.
  sp.l.u_z = float(int(rng() % 4000) - 2000) / 37.0f * sp.l.inv_z;
  sp.l.v_z = float(int(rng() % 4000) - 2000) / 41.0f * sp.l.inv_z;
  s.d_inv_z_dx = float(int(rng() % 200) - 100) * 1e-5f;
  s.d_u_z_dx = float(int(rng() % 200) - 100) * 3e-3f;
  s.d_v_z_dx = float(int(rng() % 200) - 100) * 2e-3f;
  s.inv_z_step16 = 16 * s.d_inv_z_dx;
  s.u_z_step16 = 16 * s.d_u_z_dx;
  s.v_z_step16 = 16 * s.d_v_z_dx;
  s.depth_step = rnd_trunc(double(s.d_inv_z_dx) * 65536.0);
  sp.l.intensity = int32_t(rng() % (64 << 16));
  sp.r.intensity = int32_t(rng() % (64 << 16));
  return sp;
}

const struct { const char* name; const DepthSpanFn* members; Kind kind; } kFamilies[] = {
    {"unlit", rast_z_family_persp_unlit, kUnlit},
    {"remap", rast_z_family_persp_remap, kRemap},
    {"gouraud", rast_z_family_persp_gouraud, kGouraud},
};

TEST(PerspRuns, MatchTheReferenceAtEveryPartition) {
  const struct { int x0, n; } spans[] = {{5, 9}, {3, 47}, {32, 16}, {32, 17}, {64, 1}, {5, 30}, {5, 27}, {0, 100}};
  std::mt19937 rng(5);
  for (const auto& f : kFamilies) {
    // The level is 32 texels wide, so the general member and the 32-wide one must draw the same
    // pixels.
    for (RastWidthMember member : {kRastGeneral, kRastW32}) {
      for (int mip : {0, 2}) {
        for (const auto& c : spans) {
          for (int trial = 0; trial < 8; ++trial) {
            fresh_state();
            Target got(140, 3), want(140, 3);
            Level lv(5, 6, mip);
            // Must follow the Level constructor, which sets the table base. Only remap takes a
            // fixed row; Gouraud adds its own row offset to the base.
            if (f.kind == kRemap) rast_depth.span.shade = lv.shade + 9 * 256;
            Span sp = make_span(c.x0, c.n, rng);
            for (size_t i = 0; i < got.depth.size(); ++i) {
              // Odd trials make each pixel surely visible or surely hidden, which punches holes in
              // the runs; even trials store words in the range the span itself produces, so close
              // comparisons occur.
              got.depth[i] = trial % 2 ? uint16_t(rng() % 2 ? 0xFFFF : 0) : uint16_t(rng() % 1200);
              got.frame[i] = uint8_t(rng());
            }
            want.depth = got.depth;
            want.frame = got.frame;
            reference(want, f.kind, sp.l, sp.r);
            got.bind();
            f.members[member](&sp.l, &sp.r);
            SCOPED_TRACE(testing::Message() << f.name << " member " << member << " mip " << mip << " x0 "
                                            << c.x0 << " n " << c.n << " trial " << trial);
            ASSERT_EQ(first_difference(got.frame, want.frame), -1);
            ASSERT_EQ(first_difference(got.depth, want.depth), -1);
          }
        }
      }
    }
  }
}

// Inverse depths that cross the near depth (words saturate at 0xFFFF) or fall below
// 0 along the span (words 0), over full runs and partial ones.
TEST(PerspRuns, MatchTheReferenceWhereTheWordsSaturate) {
  // The first ramp reaches 64, where words saturate, after about 12 columns, and the second drops
  // below it after 25. The third passes 0 after 25 columns. The fourth stays at word 0, which is
  // never greater than a stored word, so nothing is drawn.
  const struct { float inv_z, slope; } ramps[] = {{63.95f, 4e-3f}, {64.5f, -2e-2f}, {0.01f, -4e-4f}, {1e-4f, 1e-6f}};
  const struct { int x0, n; } spans[] = {{5, 30}, {3, 47}, {0, 100}, {9, 7}};
  std::mt19937 rng(17);
  for (const auto& f : kFamilies) {
    for (const auto& ramp : ramps) {
      for (const auto& c : spans) {
        for (int trial = 0; trial < 4; ++trial) {
          fresh_state();
          Target got(140, 3), want(140, 3);
          Level lv(5, 6);
          Span sp = make_span(c.x0, c.n, rng);
          sp.l.inv_z = ramp.inv_z;
          // All three slope fields are replaced together; the runs and the depth words would
          // otherwise follow different ramps.
          rast_depth.span.d_inv_z_dx = ramp.slope;
          rast_depth.span.inv_z_step16 = 16 * ramp.slope;
          rast_depth.span.depth_step = rnd_trunc(double(ramp.slope) * 65536.0);
          for (size_t i = 0; i < got.depth.size(); ++i) {
            const uint16_t near[] = {0, 1, 0xFFFE, 0xFFFF};
            got.depth[i] = trial % 2 ? near[rng() % 4] : uint16_t(rng());
            got.frame[i] = uint8_t(rng());
          }
          want.depth = got.depth;
          want.frame = got.frame;
          reference(want, f.kind, sp.l, sp.r);
          got.bind();
          f.members[kRastW32](&sp.l, &sp.r);
          SCOPED_TRACE(testing::Message() << f.name << " 1/z " << ramp.inv_z << " x0 " << c.x0 << " n " << c.n);
          ASSERT_EQ(first_difference(got.frame, want.frame), -1);
          ASSERT_EQ(first_difference(got.depth, want.depth), -1);
        }
      }
    }
  }
}

// (32, 17): one full run and a one-pixel last run at column 48. With every test of
// the full run failing, the last pixel is the one drawn with the run visible.
TEST(PerspRuns, AHiddenFullRunLeavesTheLastPixelAsDrawnVisible) {
  std::mt19937 rng(9);
  for (const auto& f : kFamilies) {
    for (int trial = 0; trial < 10; ++trial) {
      fresh_state();
      Target vis(80, 3), hid(80, 3);
      Level lv(6, 6);
      Span sp = make_span(32, 17, rng);
      for (int x = 32; x < 48; ++x) hid.z(x, 1) = 0xFFFF;
      std::vector<uint8_t> before = hid.frame;
      vis.bind();
      f.members[kRastGeneral](&sp.l, &sp.r);
      hid.bind();
      f.members[kRastGeneral](&sp.l, &sp.r);
      for (int x = 32; x < 48; ++x) {
        EXPECT_EQ(hid.px(x, 1), before[80 + x]) << f.name << x;
        EXPECT_EQ(hid.z(x, 1), 0xFFFF);
      }
      EXPECT_EQ(hid.px(48, 1), vis.px(48, 1)) << f.name;
      EXPECT_EQ(hid.z(48, 1), vis.z(48, 1)) << f.name;
      // The stored word began at 0, so this proves that the last pixel was drawn and the two
      // equalities above did not compare untouched memory.
      EXPECT_NE(hid.z(48, 1), 0);
    }
  }
}

}  // namespace
