/*
 * Checks the fixed and float reciprocal tables entry by entry; each test fills them first, so it
 * can run alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "raster/common/recip.h"

namespace {

TEST(Reciprocals, EntryZeroStandsForOneOverZero) {
  rast_init_reciprocals();
  EXPECT_EQ(std::bit_cast<uint32_t>(rast_recip_float[0]), 0x7F7FC99Eu);
  EXPECT_EQ(rast_recip_fixed[0], 0x7FFFFFFF);
}

TEST(Reciprocals, FixedEntriesTruncateTowardZero) {
  rast_init_reciprocals();
  // 65536 / 7 is 9362.29, so entry 7 holds 9362.
  const struct { int i; int32_t fixed; } rows[] = {
      {1, 65536}, {2, 32768}, {3, 21845}, {7, 9362}, {640, 102}, {2047, 32}};
  for (const auto& r : rows) EXPECT_EQ(rast_recip_fixed[r.i], r.fixed) << r.i;
  for (int i = 1; i < kRastRecipSize; ++i) ASSERT_EQ(rast_recip_fixed[i], 65536 / i) << i;
}

TEST(Reciprocals, FloatEntriesAreSinglePrecisionQuotients) {
  rast_init_reciprocals();
  EXPECT_EQ(rast_recip_float[2], 0.5f);
  for (int i = 1; i < kRastRecipSize; ++i) {
    // The volatile operands make the division happen at run time in single precision instead of
    // being folded by the compiler.
    volatile float num = 1.0f, den = static_cast<float>(i);
    ASSERT_EQ(rast_recip_float[i], num / den) << i;
  }
}

}  // namespace
