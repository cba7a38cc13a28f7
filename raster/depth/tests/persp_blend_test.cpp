// The translucent and keyed perspective spans test pixel by pixel: a hidden pixel
// (or a keyed texel 0) changes neither frame nor depth and shifts nothing after it,
// and the depth words are single steps from the first pixel's floor(1/z * 65536).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rounding.h"
#include "raster/common/depth_word.h"
#include "raster/depth/spans.h"
#include "target.h"

namespace {

// Each routine draws the same two edges twice: into an open target, where every stored word is 0,
// then into one with about a third of row 0 at 0xFFFF. The open result shows which pixels the
// texel key let through, so the expected colours need no second texture walk.
TEST(PerspPixelSpans, HiddenPixelsShiftNothingAndWordsStepPerPixel) {
  const struct { const char* name; DepthSpanFn fn; bool keyed; } routines[] = {
      {"unlit_blend", span_z_persp_unlit_blend, false},
      {"unlit_keyed", span_z_persp_unlit_keyed, true},
      {"unlit_keyed_blend", span_z_persp_unlit_keyed_blend, true},
      {"remap_blend", span_z_persp_remap_blend, false},
      {"remap_keyed", span_z_persp_remap_keyed, true},
      {"remap_keyed_blend", span_z_persp_remap_keyed_blend, true},
      {"gouraud_blend", span_z_persp_gouraud_blend, false},
      {"gouraud_keyed", span_z_persp_gouraud_keyed, true},
      {"gouraud_keyed_blend", span_z_persp_gouraud_keyed_blend, true},
  };
  // Placed against the 16-column boundaries: inside one block (5 to 13), across several (3 to 49),
  // exactly one block, one pixel more, a single pixel, and ending on a boundary (5 to 31).
  const struct { int x0, n; } spans[] = {{5, 9}, {3, 47}, {32, 16}, {32, 17}, {64, 1}, {5, 27}};
  std::mt19937 rng(21);
  for (const auto& r : routines) {
    for (const auto& c : spans) {
      fresh_state();
      Target open(140, 2), masked(140, 2);
      Level lv(5, 5, 0, r.keyed);
      DepthSpanState& s = rast_depth.span;
      DepthEdge l{}, rt{};
      // The left edge lies in (x0 - 1, x0] and the right one in (x0 + n - 1, x0 + n]. Rounded up
      // they give columns x0 to x0 + n - 1, whatever the fractions.
      l.x = (c.x0 << 16) - int32_t(rng() % 65536);
      rt.x = ((c.x0 + c.n - 1) << 16) + 1 + int32_t(rng() % 65535);
      l.inv_z = 0.5f;
      l.u_z = 3.0f;
      l.v_z = -2.0f;
      l.intensity = 20 << 16;
      rt.intensity = 30 << 16;
      s.d_inv_z_dx = 0.0007f;
      s.d_u_z_dx = 0.21f;
      s.d_v_z_dx = 0.13f;
      s.inv_z_step16 = 16 * s.d_inv_z_dx;
      s.u_z_step16 = 16 * s.d_u_z_dx;
      s.v_z_step16 = 16 * s.d_v_z_dx;
      s.depth_step = rnd_trunc(double(s.d_inv_z_dx) * 65536.0);
      open.clear(9, 0);
      masked.clear(9, 0);
      for (int x = 0; x < 140; ++x)
        if (rng() % 3 == 0) masked.z(x, 0) = 0xFFFF;
      const std::vector<uint16_t> masked_before = masked.depth;
      open.bind();
      r.fn(&l, &rt);
      masked.bind();
      r.fn(&l, &rt);
      SCOPED_TRACE(testing::Message() << r.name << " x0 " << c.x0 << " n " << c.n);
      const int32_t x0 = c.x0;
      const double pre = ((x0 << 16) - l.x) / 65536.0;
      // Only this first value is floored from 1/z; later pixels add the integer step, so the
      // truncation error builds up along the span and must be matched.
      int32_t z = int32_t(std::floor((l.inv_z + pre * s.d_inv_z_dx) * 65536.0));
      int drawn = 0;
      for (int x = 0; x < 140; ++x) {
        const bool in_span = x >= x0 && x < x0 + c.n;
        // 1/z starts near 0.5, so drawn words are about 512 or more, and a word still 0 means the
        // pixel was skipped.
        if (!in_span || open.z(x, 0) == 0) {  // outside, or a keyed texel 0
          EXPECT_EQ(open.px(x, 0), 9) << x;
          EXPECT_EQ(masked.px(x, 0), 9) << x;
          EXPECT_EQ(masked.z(x, 0), masked_before[x]) << x;
          if (in_span) {
            EXPECT_TRUE(r.keyed) << x;
          }
        } else {
          ++drawn;
          EXPECT_EQ(open.z(x, 0), rast_depth_word(z + (x - x0) * s.depth_step)) << x;
          if (masked_before[x] == 0xFFFF) {
            EXPECT_EQ(masked.px(x, 0), 9) << x;
            EXPECT_EQ(masked.z(x, 0), 0xFFFF) << x;
          } else {
            // Equal colours after a hidden pixel prove that the texture coordinates and intensity
            // advanced across it.
            EXPECT_EQ(masked.px(x, 0), open.px(x, 0)) << x;
            EXPECT_EQ(masked.z(x, 0), open.z(x, 0)) << x;
          }
        }
      }
      EXPECT_GT(drawn, 0);
    }
  }
}

}  // namespace
