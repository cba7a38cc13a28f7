/*
 * Checks the double-to-int32 roundings twice: against a hand-written table of edge cases, and
 * against reference results computed from the standard library over about 120,000 inputs. The
 * paired SSE2 rounding is held to the scalar rnd_nearest, which the table alone pins down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/rounding.h"

namespace {

struct RoundingRow {
  double input;
  int32_t floor, ceil, trunc, nearest;
};

// The value for results that do not fit is also a valid result: the last table row reaches
// -2147483648 legitimately, so a caller cannot tell the two apart.
constexpr int32_t kBad = INT32_MIN;
const double kInf = std::numeric_limits<double>::infinity();

// Nearest sends ties to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. The range
// test applies to the rounded result, so 2147483647.5 has a floor but its ceiling and nearest,
// 2147483648, do not fit.
TEST(Rounding, TableOfNamedRoundings) {
  const RoundingRow rows[] = {
      {-2.5, -3, -2, -2, -2},
      {-1.5, -2, -1, -1, -2},
      {-0.5, -1, 0, 0, 0},
      {-0.0, 0, 0, 0, 0},
      {0.5, 0, 1, 0, 0},
      {1.5, 1, 2, 1, 2},
      {2.5, 2, 3, 2, 2},
      {1e9, 1000000000, 1000000000, 1000000000, 1000000000},
      {3e9, kBad, kBad, kBad, kBad},
      {-3e9, kBad, kBad, kBad, kBad},
      {kInf, kBad, kBad, kBad, kBad},
      {-kInf, kBad, kBad, kBad, kBad},
      {std::nan(""), kBad, kBad, kBad, kBad},
      {2147483647.5, 2147483647, kBad, 2147483647, kBad},
      {-2147483648.5, kBad, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
  };
  for (const RoundingRow& r : rows) {
    SCOPED_TRACE(r.input);
    EXPECT_EQ(rnd_floor(r.input), r.floor);
    EXPECT_EQ(rnd_ceil(r.input), r.ceil);
    EXPECT_EQ(rnd_trunc(r.input), r.trunc);
    EXPECT_EQ(rnd_nearest(r.input), r.nearest);
  }
}

// The roundings from their definitions (the library's floor and ceil, then the
// int32 range), and the paired rounding against the scalar one: the table's inputs,
// halves and their neighbours across the int32 range, and random doubles of every
// magnitude.
TEST(Rounding, FastFormsMatchTheirDefinitions) {
  std::vector<double> in = {-2.5, -1.5, -0.5, -0.0, 0.5, 1.5, 2.5, 1e9, 3e9, -3e9, kInf, -kInf,
                            std::nan(""), 2147483647.5, -2147483648.5, 2147483647.0, -2147483648.0,
                            2147483647.4999998, -2147483648.4999998, 0x1p-1074, -0x1p-1074,
                            -2147483648.5, -2147483649.0, 2147483648.0, 9.3e18, -9.3e18, 0x1p63, -0x1p63};
  std::mt19937_64 rng(5);
  for (int i = 0; i < 20000; ++i) {
    // Odd rounds reach to about 2.2e9 either way, just past the int32 limits; even rounds stay
    // within -100 to 99.
    const double whole = double(i % 2 ? int64_t(rng() % 4400000000u) - 2200000000 : int64_t(rng() % 200) - 100);
    const double half = whole + 0.5;
    in.insert(in.end(), {half, std::nextafter(half, -kInf), std::nextafter(half, kInf), -half});
    uint64_t bits = rng();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    in.push_back(any);
    in.push_back(std::ldexp(double(int64_t(rng() >> 11)) * 0x1p-53, int(rng() % 80) - 40));
  }
  // The range is tested before the cast, which would be undefined outside it. NaN fails both
  // comparisons and so ends as kBad.
  auto bounded = [](double r) { return r >= -2147483648.0 && r < 2147483648.0 ? int32_t(r) : kBad; };
  for (size_t i = 0; i + 1 < in.size(); ++i) {
    ASSERT_EQ(rnd_floor(in[i]), bounded(std::floor(in[i]))) << in[i];
    ASSERT_EQ(rnd_ceil(in[i]), bounded(std::ceil(in[i]))) << in[i];
    int32_t out[4];
    // _mm_set_pd takes the high lane first, so in[i] comes out as out[0].
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), rnd_nearest_pair(_mm_set_pd(in[i + 1], in[i])));
    ASSERT_EQ(out[0], rnd_nearest(in[i])) << in[i];
    ASSERT_EQ(out[1], rnd_nearest(in[i + 1])) << in[i + 1];
  }
}

}  // namespace
