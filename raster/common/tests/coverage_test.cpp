/*
 * Checks the fixed-point rules that decide which pixels a span covers, how it splits into 16-pixel
 * runs, and which shade row and texel routine serve it. The tests share no state, and F writes
 * 16.16 inputs as plain decimals.
 */
#include <gtest/gtest.h>

#include "raster/common/coverage.h"
#include "raster/common/runs.h"
#include "raster/common/shading.h"
#include "raster/common/texel.h"

namespace {

// Truncates toward zero, but the fractions used here are exact in 16.16: F(3.25) is 212992.
constexpr int32_t F(double v) { return static_cast<int32_t>(v * 65536.0); }

TEST(Coverage, SpanRangeFromEdgeX) {
  // A span runs from ceil(xl) up to, not including, ceil(xr): 3.25 to 7.5 covers pixels 4 to 7,
  // with prestep 4 - 3.25.
  const struct { int32_t xl, xr, x0, n, pre; } rows[] = {
      {F(3.0), F(7.0), 3, 4, 0},             // integral left starts at its pixel, right excluded
      {F(3.25), F(7.5), 4, 4, F(0.75)},      // prestep to the first pixel centre
      {F(3.25), F(3.75), 4, 0, F(0.75)},     // same ceiling pixel: nothing
      {F(5.0), F(4.0), 5, 0, 0},             // crossed edges draw nothing
      {F(-0.5), F(0.5), 0, 1, F(0.5)},       // x0 rounds toward plus infinity
      {0, F(2047.0), 0, 2047, 0},            // the widest span the tables serve
      {0, F(2048.0), 0, 0, 0},               // wider ones draw nothing
  };
  for (const auto& r : rows) {
    SpanRange s = rast_span_range(r.xl, r.xr);
    EXPECT_EQ(s.x0, r.x0) << r.xl;
    EXPECT_EQ(s.n, r.n) << r.xl;
    // An empty span's prestep is not compared, so pre in those rows is not enforced.
    if (s.n > 0) {
      EXPECT_EQ(s.pre, r.pre) << r.xl;
    }
  }
}

TEST(Coverage, FirstLineIsTheCeiling) {
  EXPECT_EQ(rast_first_line(2.0f), 2);
  EXPECT_EQ(rast_first_line(2.01f), 3);
  EXPECT_EQ(rast_first_line(-0.5f), 0);
}

TEST(Runs, PartitionAtMultiplesOfSixteen) {
  // From 5, 35 pixels split as 11 up to 16, one full run up to 32, and 8 more. A span ending on a
  // boundary puts its final 16 in last, not in full.
  const struct { int32_t x0, n, first, full, last; } rows[] = {
      {5, 35, 11, 1, 8},  {16, 32, 0, 1, 16}, {3, 5, 5, 0, 0},  {32, 1, 0, 0, 1},
      {20, 13, 12, 0, 1}, {3, 47, 13, 2, 2},  {32, 16, 0, 0, 16}, {32, 17, 0, 1, 1},
      {5, 9, 9, 0, 0},    {40, 9, 8, 0, 1},   {64, 1, 0, 0, 1},   {15, 1, 1, 0, 0},
  };
  for (const auto& r : rows) {
    RunPartition p = rast_run_partition(r.x0, r.n);
    EXPECT_EQ(p.first, r.first) << r.x0 << "," << r.n;
    EXPECT_EQ(p.full, r.full) << r.x0 << "," << r.n;
    EXPECT_EQ(p.last, r.last) << r.x0 << "," << r.n;
    EXPECT_EQ(p.first + 16 * p.full + p.last, r.n);
  }
}

TEST(Shading, RowsAndSlopeClamp) {
  EXPECT_EQ(rast_flat_row(5.9f), 5);
  EXPECT_EQ(rast_flat_row(63.9f), 63);
  EXPECT_EQ(rast_gouraud_row(F(10.5)), 10 * 256);
  EXPECT_EQ(rast_gouraud_row(-1), 63 * 256);      // just below 0 is row 63
  EXPECT_EQ(rast_gouraud_row(F(64.0)), 0);        // rows wrap modulo 64
  // The cut lies between -1309 and -1310: smaller negative slopes become 0, steeper ones pass
  // unchanged.
  const struct { int32_t in, out; } slopes[] = {{-1, 0}, {-1000, 0}, {-1309, 0}, {-1310, -1310},
                                                {-5000, -5000}, {0, 0}, {1000, 1000}};
  for (const auto& s : slopes) EXPECT_EQ(rast_clamp_slope(s.in), s.out) << s.in;
}

TEST(Texel, BiasFromGradients) {
  // The sign of dx picks the bias; dy decides only when dx is 0.
  const struct { double dx, dy; int32_t bias; } rows[] = {
      {1.0, -1.0, 0x8000}, {-1.0, 1.0, 0x7FFF}, {0.0, -1.0, 0x7FFF}, {0.0, 1.0, 0x8000}, {0.0, 0.0, 0x8000}};
  for (const auto& r : rows) EXPECT_EQ(rast_texel_bias(r.dx, r.dy), r.bias);
}

TEST(Texel, WidthMemberByPitch) {
  // The shift is 16 minus log2 of the pitch, so 64 gives 10; other pitches take the general member
  // with shift 0.
  const struct { int32_t pitch; RastWidthMember m; int shift; } rows[] = {
      {8, kRastW8, 13},    {16, kRastW16, 12},   {32, kRastW32, 11},        {64, kRastW64, 10},
      {128, kRastW128, 9}, {256, kRastW256, 8},  {4, kRastGeneral, 0},      {512, kRastGeneral, 0},
      {48, kRastGeneral, 0}, {-64, kRastGeneral, 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(rast_width_member(r.pitch), r.m) << r.pitch;
    EXPECT_EQ(rast_member_shift(r.m), r.shift) << r.pitch;
  }
}

}  // namespace
