#include <gtest/gtest.h>

#include <cstdint>

#include "raster/common/depth_word.h"

namespace {

// The word of a depth, through the 16.16 inverse depth every writer forms.
uint16_t word_of_depth(double depth) { return rast_depth_word(rast_depth_z(1.0 / depth)); }

TEST(DepthWord, ConventionTable) {
  const struct { double depth; uint16_t word; } rows[] = {
      {1.0, 1024},        {8.0, 128},        {0.5, 2048},
      {1024.0, 1},        {1025.0, 0},       {1e6, 0},
      // At and inside the near depth the word saturates instead of wrapping to 0.
      {1.0 / 64, 0xFFFF}, {1.0 / 63.99, 0xFFF5}, {1.0 / 1000, 0xFFFF}, {1e-12, 0xFFFF},
  };
  for (const auto& r : rows) EXPECT_EQ(word_of_depth(r.depth), r.word) << r.depth;
}

TEST(DepthWord, ZSaturatesAtBothEnds) {
  const struct { int32_t z; uint16_t word; } rows[] = {
      {0, 0},          {63, 0},           {64, 1},          {65536, 1024},
      {(1 << 22) - 2, 0xFFFF}, {(1 << 22) - 1, 0xFFFF}, {1 << 22, 0xFFFF}, {INT32_MAX, 0xFFFF},
      {-1, 0},         {INT32_MIN, 0},
  };
  for (const auto& r : rows) EXPECT_EQ(rast_depth_word(r.z), r.word) << r.z;
}

}  // namespace
