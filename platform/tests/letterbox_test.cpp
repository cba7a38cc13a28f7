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
      {1280, 720, 640, 480, {160, 0, 960, 720}},    // bars left and right
      {800, 1000, 640, 480, {0, 200, 800, 600}},    // bars above and below
      {641, 480, 640, 480, {0, 0, 640, 480}},       // odd bar pixel stays on the right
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
  OsRect box = os_letterbox(800, 1000, 640, 480);  // scale 1.25, 200-pixel bars
  struct Case {
    int wx, wy, dx, dy;
  };
  const Case cases[] = {
      {0, 200, 0, 0},      {799, 799, 639, 479}, {4, 204, 3, 3},
      {5, 205, 4, 4},      {-50, 0, 0, 0},       {400, 999, 320, 479},
  };
  for (const Case& c : cases) {
    int dx = -1;
    int dy = -1;
    os_letterbox_map(box, 640, 480, c.wx, c.wy, &dx, &dy);
    EXPECT_EQ(dx, c.dx) << c.wx << "," << c.wy;
    EXPECT_EQ(dy, c.dy) << c.wx << "," << c.wy;
  }
}

}  // namespace
