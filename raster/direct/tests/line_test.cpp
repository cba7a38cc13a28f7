/*
 * Checks the patterned line drawer by reading back what it leaves on a small canvas. One helper
 * binds the canvas and draws, and another clears it first and lists the non-zero pixels. The
 * expected results fix the path, both end points, the order in which pattern bits are used and the
 * width of the stored colour.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "canvas.h"
#include "raster/direct/line.h"

namespace {

void draw(Canvas& c, int x0, int y0, int x1, int y1, uint32_t colour, uint32_t pattern) {
  // Binding fills in the canvas's viewport, surface pointer included, before that viewport is
  // handed to the line drawer.
  c.bind();
  rast_line_patterned(&c.viewport, x0, y0, x1, y1, colour, pattern);
}

using Pixels = std::vector<std::pair<int, int>>;

// The pixels a line writes on a cleared canvas, by rows.
Pixels drawn(Canvas& c, int x0, int y0, int x1, int y1, uint32_t pattern = 0xFFFFFFFFu) {
  // Clears one byte per pixel, so this helper suits 8-bit canvases; colour 7 then tells drawn
  // pixels from cleared ones.
  for (int y = 0; y < c.height; ++y) std::memset(c.row(y), 0, c.width);
  draw(c, x0, y0, x1, y1, 7, pattern);
  Pixels out;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (c.at(x, y)) out.push_back({x, y});
  return out;
}

// Puts expected pixels, written in path order, into the row-by-row order in which the canvas is
// scanned.
Pixels sorted(Pixels p) {
  std::sort(p.begin(), p.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
  return p;
}

TEST(Line, ExamplesFromTheContract) {
  Canvas c(16, 16);
  // 5 steps in x and 2 in y give 5 + 2 + 1 = 8 pixels, with no diagonal step.
  EXPECT_EQ(drawn(c, 0, 0, 5, 2), sorted({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {5, 2}}));
  EXPECT_EQ(drawn(c, 0, 0, 2, 2), sorted({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}}));  // ties step in y
  EXPECT_EQ(drawn(c, 3, 3, 3, 3), Pixels({{3, 3}}));
  // The first pixel takes bit 31, which is clear here, so a one-pixel line draws nothing.
  EXPECT_EQ(drawn(c, 3, 3, 3, 3, 0x7FFFFFFFu), Pixels{});
  EXPECT_EQ(drawn(c, 2, 5, 6, 5), sorted({{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}));
  EXPECT_EQ(drawn(c, 4, 6, 4, 3), sorted({{4, 3}, {4, 4}, {4, 5}, {4, 6}}));
}

// Every line of the neighbourhood: |dx| + |dy| + 1 pixels forming a 4-connected path
// whose two ends are the start and the end point.
TEST(Line, EveryDirectionIsFourConnectedAndEndsAtTheEnd) {
  // From the centre at 45, offsets of up to 40 reach 5 to 85, inside the 96-pixel canvas.
  Canvas c(96, 96, 16);
  const int cx = 45, cy = 45;
  for (int dx = -40; dx <= 40; ++dx) {
    for (int dy = -40; dy <= 40; ++dy) {
      for (int y = 0; y < c.height; ++y) std::memset(c.row(y), 0, size_t(c.width) * 2);
      draw(c, cx, cy, cx + dx, cy + dy, 1, 0xFFFFFFFFu);
      std::set<std::pair<int, int>> pts;
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
          uint16_t w;
          std::memcpy(&w, c.row(y) + 2 * x, 2);
          if (w) pts.insert({x, y});
        }
      ASSERT_EQ(int(pts.size()), std::abs(dx) + std::abs(dy) + 1) << dx << "," << dy;
      ASSERT_TRUE(pts.count({cx, cy}) && pts.count({cx + dx, cy + dy})) << dx << "," << dy;
      // A simple 4-connected path: two neighbours in the set for every pixel but the ends.
      for (auto [x, y] : pts) {
        // A diagonal step would leave its pixels short of a neighbour, and a doubled-back path
        // would give some pixel too many.
        int nb = pts.count({x + 1, y}) + pts.count({x - 1, y}) + pts.count({x, y + 1}) + pts.count({x, y - 1});
        bool end = (x == cx && y == cy) || (x == cx + dx && y == cy + dy);
        // A single point has no neighbours, so the end rule of exactly one cannot apply.
        if (dx == 0 && dy == 0) continue;
        ASSERT_EQ(nb, end ? 1 : 2) << dx << "," << dy << " at " << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(c.guard_intact());
}

TEST(Line, PatternBitsPickPixelsAndRepeatEvery32) {
  Canvas c(80, 4);
  Pixels p = drawn(c, 0, 1, 70, 1, 0xAAAAAAAAu);  // bit 31 set, then every second bit
  Pixels want;
  // The pattern has an even period, so the alternation runs on unbroken across x = 32 and 64.
  for (int x = 0; x <= 70; x += 2) want.push_back({x, 1});
  EXPECT_EQ(p, want);
  p = drawn(c, 0, 1, 70, 1, 0x80000000u);  // only pixels 0, 32, 64
  EXPECT_EQ(p, Pixels({{0, 1}, {32, 1}, {64, 1}}));
}

TEST(Line, SixteenBitSurfaceStoresTheWholeWord) {
  Canvas c(8, 8, 16);
  draw(c, 1, 2, 3, 2, 0x1234u, 0xFFFFFFFFu);
  for (int x = 1; x <= 3; ++x) {
    uint16_t w;
    std::memcpy(&w, c.row(2) + 2 * x, 2);
    EXPECT_EQ(w, 0x1234);
  }
  Canvas b(8, 8, 8);
  draw(b, 1, 2, 3, 2, 0x1234u, 0xFFFFFFFFu);
  // An 8-bit surface keeps the low byte of 0x1234, and the pixel just past the end stays clear.
  EXPECT_EQ(b.at(2, 2), 0x34);
  EXPECT_EQ(b.at(4, 2), 0);
}

}  // namespace
