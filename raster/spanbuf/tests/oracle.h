// A per-pixel oracle of polygon coverage: each edge stepped in 16.16 from its upper
// vertex as every back end steps it, each line drawn from the entering edge's x up
// to the leaving edge's (left inclusive, right exclusive, pixels at integers).
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "g3d/polygon.h"

struct OracleRun {
  int32_t line, x0, n;
};

inline int32_t oracle_fixed(double v) { return int32_t(std::floor(v * 65536.0)); }
inline int32_t oracle_ceil_px(int32_t x) { return int32_t((uint32_t(x) + 0xFFFFu) & 0xFFFF0000u) >> 16; }

// The runs of a convex ring whose downward edges are its left side (the pair order
// reversed when reversed is set).
inline std::vector<OracleRun> oracle_cover(const std::vector<ScreenVertex>& v, bool reversed) {
  std::vector<int32_t> left(480, INT32_MIN), right(480, INT32_MIN);
  const int n = int(v.size());
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    int a = reversed ? j : i, b = reversed ? i : j;
    int32_t ya = int32_t(std::ceil(v[a].y)), yb = int32_t(std::ceil(v[b].y));
    if (ya == yb) continue;
    bool down = yb > ya;
    const ScreenVertex& up = down ? v[a] : v[b];
    const ScreenVertex& lo = down ? v[b] : v[a];
    int32_t first = down ? ya : yb, count = down ? yb - ya : ya - yb;
    int32_t x, step = 0;
    if (count == 1) {
      x = oracle_fixed(up.x);
    } else {
      double r = 1.0 / (double(lo.y) - up.y);
      double slope = (double(lo.x) - up.x) * r;
      step = oracle_fixed(slope);
      x = oracle_fixed(up.x + slope * (first - double(up.y)));
    }
    for (int32_t k = 0; k < count; ++k, x = int32_t(uint32_t(x) + uint32_t(step)))
      (down ? left : right)[first + k] = x;
  }
  std::vector<OracleRun> runs;
  for (int32_t y = 0; y < 480; ++y) {
    if (left[y] == INT32_MIN || right[y] == INT32_MIN) continue;
    int32_t x0 = oracle_ceil_px(left[y]), x1 = oracle_ceil_px(right[y]);
    if (x1 > x0) runs.push_back({y, x0, x1 - x0});
  }
  return runs;
}
