/*
 * Builds the bit masks that divide a block into two areas, for 8x8 and 4x4 blocks. Each mask joins
 * two of 16 points by a line and fills from it towards one side, chosen by the edges the points
 * lie on.
 */
#include <algorithm>
#include <cstdlib>

#include "media/movie_codec.h"
#include "media/movie_codec_tables.h"

namespace {

// Rows are tested first, so a corner counts as top or bottom.
int EdgeClass(int x, int y, int n) {
  if (y == 0) return 0;
  if (y == n - 1) return 1;
  if (x == 0) return 2;
  if (x == n - 1) return 3;
  return 4;
}

bool Either(int d, int e, int a, int not_b) { return (d == a && e != not_b) || (e == a && d != not_b); }

uint64_t BuildPattern(int n, const MoviePatternPoint* points, int k, int m) {
  const MoviePatternPoint pk = points[k], pm = points[m];
  const int d = EdgeClass(pk.x, pk.y, n), e = EdgeClass(pm.x, pm.y, n);
  const int steps = std::max(std::abs(pk.x - pm.x), std::abs(pk.y - pm.y)) + 1;
  const int f = steps - 1;
  uint64_t mask = 0;
  auto mark = [&](int x, int y) { mask |= uint64_t(1) << (x + n * y); };
  for (int i = 0; i < steps; ++i) {
    // f / 2 rounds to the nearest pixel: from (0,0) to (7,3), step 2 gives (17 / 7, 9 / 7) =
    // (2,1). Coinciding points make f 0 and must not divide.
    const int x = f ? ((f - i) * pm.x + i * pk.x + f / 2) / f : pk.x;
    const int y = f ? ((f - i) * pm.y + i * pk.y + f / 2) / f : pk.y;
    if ((d == 2 && e == 3) || (d == 3 && e == 2) || Either(d, e, 0, 1)) {
      for (int r = 0; r <= y; ++r) mark(x, r);
    } else if (Either(d, e, 1, 0)) {
      for (int r = y; r < n; ++r) mark(x, r);
    } else if ((d == 0 && e == 1) || (d == 1 && e == 0) || Either(d, e, 3, 2)) {
      for (int c = x; c < n; ++c) mark(c, y);
    } else if (Either(d, e, 2, 3)) {
      for (int c = 0; c <= x; ++c) mark(c, y);
    } else {
      mark(x, y);
    }
  }
  return mask;
}

struct Patterns {
  uint64_t eight[256];
  uint64_t four[256];
  Patterns() {
    for (int k = 0; k < 16; ++k)
      for (int m = 0; m < 16; ++m) {
        eight[k * 16 + m] = BuildPattern(8, kMoviePatternPoints8, k, m);
        four[k * 16 + m] = BuildPattern(4, kMoviePatternPoints4, k, m);
      }
  }
};

}  // namespace

uint64_t MovieCodecPatternMask(int n, int index) {
  // Built once, at the first call.
  static const Patterns patterns;
  return (n == 8 ? patterns.eight : patterns.four)[index & 255];
}
