#include <gtest/gtest.h>

#include "os/letterbox.h"

namespace {

TEST(Letterbox, FitsTheDisplayCentredInTheWindow) {
  struct Case {
    int window_w, window_h, display_w, display_h;
    OsRect box;
  };
  const Case cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},       // same size
      {1280, 960, 640, 480, {0, 0, 1280, 960}},     // exact multiple
      {1280, 720, 640, 480, {320, 120, 640, 480}},  // whole scale 1 in a wider window
      {2000, 1000, 640, 480, {360, 20, 1280, 960}}, // whole scale 2
      {641, 480, 640, 480, {0, 0, 640, 480}},       // odd bar pixel stays on the right
      {600, 480, 640, 480, {0, 15, 600, 450}},      // smaller: bars above and below
      {640, 300, 640, 480, {120, 0, 400, 300}},     // smaller: bars left and right
      {1, 1, 640, 480, {0, 0, 1, 1}},               // never empty
  };
  for (const Case& c : cases) {
    OsRect box = os_letterbox(c.window_w, c.window_h, c.display_w, c.display_h);
    EXPECT_EQ(box.x, c.box.x) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(box.y, c.box.y) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(box.width, c.box.width) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(box.height, c.box.height) << c.window_w << "x" << c.window_h;
  }
}

TEST(Letterbox, MapsWindowPositionsDownAndClampsToTheDisplay) {
  OsRect box = os_letterbox(500, 1000, 640, 480);  // scale 0.78125, 1000 - 375 bars
  struct Case {
    int wx, wy, dx, dy;
  };
  const Case cases[] = {
      {0, 312, 0, 0},      {499, 686, 638, 478}, {4, 316, 5, 5},
      {5, 317, 6, 6},      {-50, 0, 0, 0},       {250, 999, 320, 478},
  };
  for (const Case& c : cases) {
    int dx = -1;
    int dy = -1;
    os_letterbox_map(box, 640, 480, c.wx, c.wy, &dx, &dy);
    EXPECT_EQ(dx, c.dx) << c.wx << "," << c.wy;
    EXPECT_EQ(dy, c.dy) << c.wx << "," << c.wy;
  }
}

TEST(Letterbox, PointerMapsThroughThePresentBoxInRendererPixels) {
  // The renderer has twice the window's pixels each way: the present box is
  // computed in renderer pixels, so pointer positions are scaled to them first.
  struct Case {
    OsWindowSize window;
    int wx, wy, dx, dy;
  };
  const Case cases[] = {
      {{640, 480, 1280, 960}, 320, 240, 320, 240},     // box 1280 x 960 at 0, 0 (scale 2)
      {{640, 480, 1280, 960}, 639, 479, 639, 479},
      {{1000, 500, 2000, 1000}, 500, 250, 320, 240},   // box 1280 x 960 at 360, 20
      {{1000, 500, 2000, 1000}, 180, 10, 0, 0},        // the box's top-left corner
      {{1000, 500, 2000, 1000}, 819, 489, 639, 479},   // its bottom-right pixel
      {{1000, 500, 2000, 1000}, -5, 700, 0, 479},      // outside: the nearest edge
      {{400, 300, 800, 600}, 200, 150, 320, 240},      // smaller than the display: 800 x 600
      {{1000, 500, 1000, 500}, 500, 250, 320, 240},    // no high density: as before
  };
  for (const Case& c : cases) {
    int dx = -1;
    int dy = -1;
    os_letterbox_map_pointer(c.window, 640, 480, c.wx, c.wy, &dx, &dy);
    EXPECT_EQ(dx, c.dx) << c.window.width << "x" << c.window.height << " at " << c.wx << "," << c.wy;
    EXPECT_EQ(dy, c.dy) << c.window.width << "x" << c.window.height << " at " << c.wx << "," << c.wy;
  }
}

}  // namespace
