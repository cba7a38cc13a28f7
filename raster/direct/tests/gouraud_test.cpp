#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "raster/common/runs.h"
#include "raster/direct/spans.h"

namespace {

// Shade row r maps every colour to r, so a pixel shows the row it took.
struct RowShade {
  alignas(256) uint8_t table[64 * 256];
  RowShade() {
    for (int i = 0; i < 64 * 256; ++i) table[i] = uint8_t(i >> 8);
  }
};

struct Strip {
  Canvas canvas{96, 1};
  RowShade shade;
  uint8_t texel = 9;
  Strip() {
    fresh_state();
    canvas.bind();
    DirectSpanState& s = rast_direct.span;
    s.shade = shade.table;
    s.colour = 9;
    s.level_pixels = &texel;  // a 1 x 1 level
    s.log2_level_width = 0;
    s.u_mask = s.v_mask = 0;
  }
  std::vector<int> rows(DirectSpanFn fn, int x0, int n, int32_t i_left, int32_t i_right) {
    DirectEdge l{}, r{};
    l.x = x0 << 16, r.x = (x0 + n) << 16;
    l.intensity = i_left, r.intensity = i_right;
    l.inv_z = 1.0f;
    fn(&l, &r);
    return std::vector<int>(canvas.row(0) + x0, canvas.row(0) + x0 + n);
  }
};

// Row of every pixel when the intensity advances per pixel.
std::vector<int> per_pixel(int32_t i0, int32_t di, int n) {
  std::vector<int> out;
  for (int k = 0; k < n; ++k) out.push_back(((i0 + k * di) >> 16) & 63);
  return out;
}

// The opaque perspective fillers: per pixel in the first and last runs, per pair of
// pixels in full runs (pixels 2j, 2j+1 at I + 2j dI), I + 16 dI after each full run.
std::vector<int> pairs_in_full_runs(int x0, int32_t i0, int32_t di, int n) {
  RunPartition p = rast_run_partition(x0, n);
  std::vector<int> out;
  int32_t i = i0;
  for (int k = 0; k < p.first; ++k, i += di) out.push_back((i >> 16) & 63);
  for (int run = 0; run < p.full; ++run, i += 16 * di)
    for (int k = 0; k < 16; ++k) out.push_back(((i + (k & ~1) * di) >> 16) & 63);
  for (int k = 0; k < p.last; ++k, i += di) out.push_back((i >> 16) & 63);
  return out;
}

TEST(Gouraud, RowsPerPixelAndPerPair) {
  struct Row {
    int x0, n;
    int32_t i_left;
    int32_t step;  // the intended dI; the right intensity is i_left + n * step
  };
  const Row rows[] = {{5, 35, 10 << 16, 0x4000}, {16, 48, 2 << 16, 0x9000}, {3, 47, 60 << 16, 0x3000},
                      {32, 17, 0, 0x11000},       {40, 9, 20 << 16, 0x8000}};
  for (const Row& r : rows) {
    Strip s;
    int32_t right = r.i_left + r.n * r.step;
    int32_t di = int32_t((int64_t(right - r.i_left) * rast_recip_fixed[r.n]) >> 16);
    SCOPED_TRACE(testing::Message() << r.x0 << "," << r.n);
    EXPECT_EQ(s.rows(span_solid_gouraud, r.x0, r.n, r.i_left, right), per_pixel(r.i_left, di, r.n));
    EXPECT_EQ(s.rows(span_affine_gouraud, r.x0, r.n, r.i_left, right), per_pixel(r.i_left, di, r.n));
    EXPECT_EQ(s.rows(span_persp_gouraud_keyed, r.x0, r.n, r.i_left, right), per_pixel(r.i_left, di, r.n));
    EXPECT_EQ(s.rows(span_persp_gouraud, r.x0, r.n, r.i_left, right),
              pairs_in_full_runs(r.x0, r.i_left, di, r.n));
    EXPECT_EQ(s.rows(span_persp_gouraud_w64, r.x0, r.n, r.i_left, right),
              pairs_in_full_runs(r.x0, r.i_left, di, r.n));
  }
}

// A step with -1310 < dI < 0 is flat; -1310 and positive steps are used as computed.
// Rows wrap: an intensity rising past 63 continues at 0.
TEST(Gouraud, SlopeClampAndWrap) {
  const DirectSpanFn fns[] = {span_solid_gouraud, span_affine_gouraud, span_persp_gouraud,
                              span_persp_gouraud_blend};
  const int n = 64;
  for (DirectSpanFn fn : fns) {
    Strip s;
    s.canvas.bind();
    rast_direct.span.blend_table = nullptr;
    if (fn == span_persp_gouraud_blend) {
      static uint8_t pass[65536];  // B[a, b] = a
      for (int i = 0; i < 65536; ++i) pass[i] = uint8_t(i >> 8);
      rast_direct.span.blend_table = pass;
    }
    const int32_t start = (10 << 16) + 0x8000;
    // dI = -1000: drawn at row 10 throughout.
    EXPECT_EQ(s.rows(fn, 0, n, start, start - 1000 * n), std::vector<int>(n, 10));
    // dI = -1310 is kept: after 50 pixels the row has dropped below 10.
    std::vector<int> kept = s.rows(fn, 0, n, start, start - 1310 * n);
    EXPECT_LT(kept[n - 1], 10);
    // Rising past row 63 wraps to row 0.
    std::vector<int> wrap = s.rows(fn, 0, 16, 63 << 16, (63 << 16) + 16 * 0x8000);
    EXPECT_EQ(wrap.front(), 63);
    EXPECT_EQ(wrap.back(), 6);
  }
}

TEST(SolidSpan, FourByteStoresMatchSingleBytes) {
  for (int n = 0; n <= 12; ++n) {
    Canvas c(32, 1, 8, 0x11);
    fresh_state();
    c.bind();
    rast_direct.span.colour = 0xC3;
    DirectEdge l{}, r{};
    l.x = (3 << 16) - 1, r.x = (3 + n) << 16;  // starts at pixel 3
    span_solid(&l, &r);
    for (int x = 0; x < 32; ++x) ASSERT_EQ(c.at(x, 0), (x >= 3 && x < 3 + n) ? 0xC3 : 0x11) << n << " " << x;
    ASSERT_TRUE(c.guard_intact());
  }
}

}  // namespace
