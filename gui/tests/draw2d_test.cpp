// Immediate drawing: fills, blends and shades kept to the canvas, outlines,
// lines as runs, line clipping, circles and the blended wedge.
#include <string>

#include "g3d/color_map.h"
#include "gui/draw2d.h"
#include "gui_fixture.h"

namespace {

// Draws with the immediate 2D operations into small 8-bit canvases and reads the pixels back. A
// canvas sits inside a sentinel-filled buffer, so an untouched pixel and a write past an edge both
// show up as exact byte values. Shading and blending look up their tables through the global shade
// map pointer, so tests of those operations keep a TestTables object alive around the draw calls.
// Results are compared as single pixels, as text pictures, or as counts and spans gathered per row
// or column.
constexpr uint8_t kSentinel = 0xEE;
constexpr uint8_t kInk = 9;

// Shade entry row x 256 + t is the row; blend entry t x 256 + c is t x 7 + c.
struct TestTables {
  // The map holds raw pointers into the two vectors below, so it is usable only while this object
  // lives.
  ColorMap map{};
  std::vector<uint8_t> shade = std::vector<uint8_t>(64 * 256);
  std::vector<uint8_t> blend = std::vector<uint8_t>(65536);
  // This initialiser runs before the constructor body, so it captures the earlier map before the
  // body replaces the pointer.
  ColorMap* saved = g3d_current_shade_map;
  TestTables() {
    for (int r = 0; r < 64; ++r)
      for (int t = 0; t < 256; ++t) shade[r * 256 + t] = uint8_t(r);
    // The factor 7 makes the table asymmetric, so swapped indices give another byte. For t = 238
    // and c = 9 the entry is 1675 mod 256 = 139; the other way round it is 301 mod 256 = 45.
    for (int t = 0; t < 256; ++t)
      for (int c = 0; c < 256; ++c) blend[t * 256 + c] = uint8_t(t * 7 + c);
    map.shade_table = shade.data();
    map.blend_table = blend.data();
    g3d_current_shade_map = &map;
  }
  // Puts the earlier map back before the vectors are destroyed, so the global never points at
  // freed tables.
  ~TestTables() { g3d_current_shade_map = saved; }
};

// A canvas inside a larger buffer: the guard band around it must stay untouched.
struct GuardedCanvas {
  // Width of the band on each side. Stray writes are detected up to 8 pixels out, so test shapes
  // should not be able to overshoot by much more than that.
  static constexpr int kGuard = 8;
  // Members are initialised in declaration order, and the buffer's size is computed from pitch, so
  // pitch has to stay declared before buffer.
  int w, h, pitch;
  std::vector<uint8_t> buffer;
  MemorySurface bounds;
  Canvas canvas{};
  GuardedCanvas(int width, int height)
      : w(width), h(height), pitch(width + 2 * kGuard),
        buffer(size_t(pitch) * (height + 2 * kGuard), kSentinel), bounds(width, height, 8) {
    // Pixel (0, 0) lies kGuard rows and kGuard columns into the buffer: for a 10 x 6 canvas the
    // pitch is 26 and the offset 8 x 26 + 8 = 216. The canvas keeps the addresses of bounds and
    // buffer, so this object must outlive its use and not be copied.
    canvas = Canvas{&bounds, buffer.data() + kGuard * pitch + kGuard, pitch};
  }
  // Takes guard coordinates too, from -8 up to w + 7 and h + 7. Adding kGuard before the cast
  // keeps a negative y from wrapping.
  uint8_t At(int x, int y) const { return buffer[size_t(y + kGuard) * pitch + x + kGuard]; }
  bool GuardIntact() const {
    for (int y = -kGuard; y < h + kGuard; ++y)
      for (int x = -kGuard; x < w + kGuard; ++x)
        if ((x < 0 || y < 0 || x >= w || y >= h) && At(x, y) != kSentinel) return false;
    return true;
  }
  // The canvas as text: '.' for the sentinel, '#' for kInk, '?' otherwise.
  std::string Picture() const {
    // Rows end in a newline, the last one included, so expected pictures need it as well. A
    // blended pixel appears as '?', since its value is neither sentinel nor ink.
    std::string s;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) s += At(x, y) == kSentinel ? '.' : At(x, y) == kInk ? '#' : '?';
      s += '\n';
    }
    return s;
  }
};

TEST(Draw2d, ShadeAndBlendStayInsideTheCanvas) {
  TestTables tables;
  // Shade entries hold their own row number, so the pixel tells which row was used: 50 must pick
  // row 32, while 100 and 255 must both end at the last row, 63.
  for (const int percent : {50, 100, 255}) {
    GuardedCanvas c(10, 6);
    // The right and bottom sides are exclusive: after cutting at the canvas, columns 0 to 4 and
    // rows 0 to 2 are shaded, making (4, 2) the last pixel.
    ShadeRect(&c.canvas, UiRect{-4, -3, 5, 3}, percent);
    EXPECT_TRUE(c.GuardIntact()) << percent;
    EXPECT_EQ(c.At(0, 0), percent == 50 ? 32 : 63);
    EXPECT_EQ(c.At(4, 2), c.At(0, 0));
    EXPECT_EQ(c.At(5, 2), kSentinel);
    EXPECT_EQ(c.At(4, 3), kSentinel);
  }
  GuardedCanvas c(10, 6);
  // Cut to columns 6 to 9 and rows 4 to 5 by the canvas alone, as no clip is given.
  BlendRect(&c.canvas, UiRect{6, 4, 20, 20}, kInk, nullptr);
  EXPECT_TRUE(c.GuardIntact());
  // The pixel already on the canvas picks the table row and the colour the entry in it, giving
  // 139.
  EXPECT_EQ(c.At(9, 5), uint8_t(kSentinel * 7 + kInk));
  EXPECT_EQ(c.At(5, 5), kSentinel);
  const UiRect clip{0, 0, 7, 5};
  BlendRect(&c.canvas, UiRect{0, 0, 10, 6}, 1, &clip);
  // Blended twice: the first pass left 139, and 139 x 7 + 1 = 974 wraps to 206.
  EXPECT_EQ(c.At(6, 4), uint8_t(uint8_t(kSentinel * 7 + kInk) * 7 + 1));
  EXPECT_EQ(c.At(7, 4), uint8_t(kSentinel * 7 + kInk));  // outside the clip: blended once
}

TEST(Draw2d, FillRectClipsToClipAndCanvas) {
  GuardedCanvas c(6, 4);
  const UiRect clip{1, 0, 40, 40};
  // Left and top come from the clip and the rectangle, right and bottom from the canvas: columns 1
  // to 5, rows 2 to 3. A clip larger than the canvas must not widen the limits.
  FillRect(&c.canvas, UiRect{-5, 2, 30, 9}, kInk, &clip);
  EXPECT_EQ(c.Picture(), "......\n......\n.#####\n.#####\n");
  EXPECT_TRUE(c.GuardIntact());
}

TEST(Draw2d, FrameRectDrawsTheEdgesInsideTheBounds) {
  struct Case {
    UiRect rect;
    const char* picture;
  };
  // Right and bottom are exclusive, so {1, 1, 5, 4} has its edges on columns 1 and 4 and rows 1
  // and 3. An edge cut off by the canvas is dropped, not moved inward, and a rectangle starting at
  // column 6 of a 6 wide canvas draws nothing.
  const Case cases[] = {
      {{1, 1, 5, 4}, "......\n.####.\n.#..#.\n.####.\n"},
      {{2, 0, 9, 3}, "..####\n..#...\n..####\n......\n"},  // past the right edge: no right edge
      {{3, 0, 4, 4}, "...#..\n...#..\n...#..\n...#..\n"},  // one pixel wide
      {{6, 0, 9, 3}, "......\n......\n......\n......\n"},
  };
  for (const Case& k : cases) {
    GuardedCanvas c(6, 4);
    DrawFrameRect(&c.canvas, k.rect, kInk, nullptr);
    EXPECT_EQ(c.Picture(), k.picture) << k.rect.left << "," << k.rect.top;
    EXPECT_TRUE(c.GuardIntact());
  }
}

TEST(Draw2d, LinesAreRunsOfPixels) {
  struct Case {
    Point a, b;
    std::vector<int> row_counts;  // pixels per row, rows 0.. on
  };
  // Horizontal and vertical lines leave out one end, so 0 to 10 gives 10 pixels and equal points
  // give none. Sloped lines include both ends: 2 + 3 + 4 + 2 = 11 pixels for x from 0 to 10.
  const Case cases[] = {
      {{10, 5}, {10, 5}, {}},
      {{0, 0}, {10, 0}, {10}},
      {{10, 0}, {0, 0}, {10}},
      {{0, 0}, {10, 3}, {2, 3, 4, 2}},
      {{0, 0}, {10, 5}, {1, 2, 2, 2, 2, 2}},
      {{10, 5}, {0, 0}, {1, 2, 2, 2, 2, 2}},  // the same pixels
      {{3, 0}, {3, 4}, {1, 1, 1, 1}},
  };
  for (const Case& k : cases) {
    GuardedCanvas c(12, 7);
    DrawLine(&c.canvas, k.a, k.b, kInk, nullptr);
    std::vector<int> counts;
    for (int y = 0; y < 7; ++y) {
      int n = 0;
      for (int x = 0; x < 12; ++x) n += c.At(x, y) == kInk;
      // Rows without ink are skipped, so the counts describe the shape of the line and not which
      // row it starts on.
      if (n) counts.push_back(n);
    }
    EXPECT_EQ(counts, k.row_counts) << k.a.x << "," << k.a.y << " " << k.b.x << "," << k.b.y;
  }
  GuardedCanvas c(12, 7);
  // Counts say nothing about columns, so positions are checked separately. The first run covers
  // columns 0 and 1, which puts the start of row 1 at column 2.
  DrawLine(&c.canvas, Point{0, 0}, Point{10, 3}, kInk, nullptr);
  EXPECT_EQ(c.At(0, 0), kInk);
  EXPECT_EQ(c.At(10, 3), kInk);
  EXPECT_EQ(c.At(2, 1), kInk);
}

TEST(Draw2d, ClippedLinesStayInside) {
  const UiRect clip{2, 2, 10, 8};
  // Both ends lie left of column 2, so no part of the segment can be inside and the call must
  // refuse it.
  Point a{0, 3}, b{1, 6};
  EXPECT_FALSE(ClipLine(clip, &a, &b));
  a = {5, -10};
  b = {5, 40};
  // An accepted line has its end points rewritten in place. The clip's bottom is exclusive, so y =
  // 40 becomes 7, not 8.
  EXPECT_TRUE(ClipLine(clip, &a, &b));
  EXPECT_EQ(a.y, 2);
  EXPECT_EQ(b.y, 7);
  // Lines that cross the clip in different directions, and one that starts inside and runs far
  // out. The canvas is larger than the clip, so a pixel between the clip and the canvas edge is
  // caught as well as one in the guard.
  for (const auto& [p, q] : std::vector<std::pair<Point, Point>>{{{-20, -15}, {30, 25}}, {{-5, 9}, {14, 0}},
                                                                  {{11, -3}, {0, 20}}, {{4, 4}, {300, -200}}}) {
    GuardedCanvas c(12, 10);
    DrawLine(&c.canvas, p, q, kInk, &clip);
    EXPECT_TRUE(c.GuardIntact());
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 12; ++x)
        if (c.At(x, y) == kInk) EXPECT_TRUE(x >= 2 && x < 10 && y >= 2 && y < 8) << x << "," << y;
  }
}

// The midpoint circle of radius 0 to 5 about (6, 6) of a 13 x 13 canvas.
const char* const kCircles[] = {
    R"(
.............
.............
.............
.............
.............
......#......
......#......
......#......
.............
.............
.............
.............
.............
)",
    R"(
.............
.............
.............
.............
.............
.....###.....
.....#.#.....
.....###.....
.............
.............
.............
.............
.............
)",
    R"(
.............
.............
.............
.............
.....###.....
....#...#....
....#...#....
....#...#....
.....###.....
.............
.............
.............
.............
)",
    R"(
.............
.............
.............
.....###.....
....#...#....
...#.....#...
...#.....#...
...#.....#...
....#...#....
.....###.....
.............
.............
.............
)",
    R"(
.............
.............
.....###.....
...##...##...
...#.....#...
..#.......#..
..#.......#..
..#.......#..
...#.....#...
...##...##...
.....###.....
.............
.............
)",
    R"(
.............
....#####....
...#.....#...
..#.......#..
.#.........#.
.#.........#.
.#.........#.
.#.........#.
.#.........#.
..#.......#..
...#.....#...
....#####....
.............
)",
};

TEST(Draw2d, CirclePixelSets) {
  for (int radius = 0; radius <= 5; ++radius) {
    GuardedCanvas g(13, 13);
    DrawCircle(&g.canvas, Point{6, 6}, radius, kInk, nullptr);
    // The raw string literals begin with a line break right after the opening bracket, hence the
    // newline put before the picture. Radius 0 is not a single dot: it gives three pixels in a
    // column.
    EXPECT_EQ("\n" + g.Picture(), kCircles[radius]) << radius;
  }
  GuardedCanvas none(13, 13);
  DrawCircle(&none.canvas, Point{6, 6}, -1, kInk, nullptr);
  EXPECT_EQ(none.Picture(), GuardedCanvas(13, 13).Picture());
  GuardedCanvas corner(6, 6);
  // With its centre on the corner pixel, only the lower right quarter fits. The rest reaches 5
  // pixels out, within the guard band, and (5, 0) is the last column of the 6 wide canvas.
  DrawCircle(&corner.canvas, Point{0, 0}, 5, kInk, nullptr);
  EXPECT_TRUE(corner.GuardIntact());
  EXPECT_EQ(corner.At(5, 0), kInk);
}

TEST(Draw2d, BlendedWedge) {
  TestTables tables;
  GuardedCanvas none(10, 10);
  // The far edge is on the apex's own column, so the wedge has no width and nothing is blended.
  FillBlendedWedge(&none.canvas, 1, Point{4, 4}, WedgeEdge{4, 0, 9}, nullptr);
  EXPECT_TRUE(none.GuardIntact());
  EXPECT_EQ(none.Picture(), GuardedCanvas(10, 10).Picture());

  auto columns = [](const GuardedCanvas& c) {
    std::vector<std::pair<int, int>> spans;  // first and end row of the blended pixels per column
    for (int x = 0; x < c.w; ++x) {
      int first = -1, end = -1;
      // Any changed pixel counts; blending colour 1 over the sentinel gives 131, so a blended
      // pixel can't be mistaken for an untouched one. A column with no change stays at {-1, -1}.
      for (int y = 0; y < c.h; ++y)
        if (c.At(x, y) != kSentinel) {
          if (first < 0) first = y;
          end = y + 1;
        }
      spans.push_back({first, end});
    }
    return spans;
  };
  GuardedCanvas whole(10, 10);
  // The wedge opens from (0, 5) to rows 1 to 9 at column 8. The end row is exclusive in the spans,
  // and the edge's column is too, so column 8 stays empty.
  FillBlendedWedge(&whole.canvas, 1, Point{0, 5}, WedgeEdge{8, 1, 9}, nullptr);
  const auto full = columns(whole);
  EXPECT_EQ(full[0], std::make_pair(-1, -1));  // the apex column is empty: top = bottom
  EXPECT_EQ(full[4], std::make_pair(4, 6));
  EXPECT_EQ(full[7], std::make_pair(2, 8));
  EXPECT_EQ(full[8], std::make_pair(-1, -1));
  EXPECT_EQ(whole.At(7, 4), uint8_t(kSentinel * 7 + 1));
  GuardedCanvas clipped(10, 10);
  const UiRect clip{3, 0, 10, 10};
  // Starting at column 3 skips part of the slope. The edges must still be stepped over the skipped
  // columns, or the remaining spans would be narrower than in the unclipped wedge.
  FillBlendedWedge(&clipped.canvas, 1, Point{0, 5}, WedgeEdge{8, 1, 9}, &clip);
  const auto part = columns(clipped);
  for (int x = 3; x < 10; ++x) EXPECT_EQ(part[x], full[x]) << x;
  EXPECT_EQ(part[2], std::make_pair(-1, -1));
}

}  // namespace
