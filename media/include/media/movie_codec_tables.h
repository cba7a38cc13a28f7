// The fixed tables of the movie block codec, shared by the decoder and the
// encoder: the 255 motion pairs of block codes 0..247 (and 2x2 code 253), and
// the 16 points per block size from which the 256 two-colour patterns are built.
#pragma once
#include <array>
#include <cstdint>

inline constexpr uint8_t kMovieBlockCodec = 1;  // the codec byte of block-coded video objects

struct MovieMotionPair {
  int8_t dx;
  int8_t dy;
};

// (0, 0) first, then the rings of Chebyshev distance 1, 2, ... each walked row
// by row (dy, then dx, ascending), until 255 pairs are listed.
constexpr std::array<MovieMotionPair, 255> MovieMotionPairs() {
  std::array<MovieMotionPair, 255> pairs{};
  int n = 0;
  pairs[size_t(n++)] = {0, 0};
  for (int r = 1; n < 255; ++r)
    for (int dy = -r; dy <= r && n < 255; ++dy)
      for (int dx = -r; dx <= r && n < 255; ++dx)
        if (dx == -r || dx == r || dy == -r || dy == r) pairs[size_t(n++)] = {int8_t(dx), int8_t(dy)};
  return pairs;
}
inline constexpr std::array<MovieMotionPair, 255> kMovieMotionPairs = MovieMotionPairs();

struct MoviePatternPoint {
  uint8_t x;
  uint8_t y;
};

// Around the edge clockwise from the top-left corner, then an inner square.
inline constexpr MoviePatternPoint kMoviePatternPoints8[16] = {
    {0, 0}, {2, 0}, {5, 0}, {7, 0}, {7, 2}, {7, 5}, {7, 7}, {5, 7},
    {2, 7}, {0, 7}, {0, 5}, {0, 2}, {2, 2}, {5, 2}, {5, 5}, {2, 5}};
inline constexpr MoviePatternPoint kMoviePatternPoints4[16] = {
    {0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3},
    {1, 3}, {0, 3}, {0, 2}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 2}};
