#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rounding.h"

namespace {

struct RoundingRow {
  double input;
  int32_t floor, ceil, trunc, nearest;
};

constexpr int32_t kBad = INT32_MIN;
const double kInf = std::numeric_limits<double>::infinity();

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

}  // namespace
