/*
 * Places the display inside a window and converts pointer positions back through the same box.
 * os_letterbox computes the box from pixel sizes, and os_letterbox_map_pointer scales a position
 * to pixels before mapping it through that box.
 */
#include "os/letterbox.h"

#include <algorithm>
#include <cstdint>

OsRect os_letterbox(int window_width, int window_height, int display_width, int display_height) {
  // The largest whole multiple that fits keeps every display pixel the same size.
  int scale = std::min(window_width / display_width, window_height / display_height);
  // For 640x480 in 1500x1000 the scale is 2, giving 1280x960 at 110, 20.
  if (scale >= 1) {
    int width = display_width * scale;
    int height = display_height * scale;
    return {(window_width - width) / 2, (window_height - height) / 2, width, height};
  }
  OsRect box{0, 0, window_width, window_height};
  // Cross products compare the two aspects without division, in 64 bits against overflow. For
  // 640x480 in 500x300, 240000 exceeds 192000, so the width becomes 400 and x 50.
  int64_t wide = int64_t{window_width} * display_height;
  int64_t tall = int64_t{window_height} * display_width;
  if (wide > tall) {  // bars left and right
    box.width = static_cast<int>(tall / display_height);
    box.x = (window_width - box.width) / 2;
  } else if (wide < tall) {  // bars above and below
    box.height = static_cast<int>(wide / display_width);
    box.y = (window_height - box.height) / 2;
  }
  // A very thin window can round a side to 0, which map_axis would divide by.
  box.width = std::max(box.width, 1);
  box.height = std::max(box.height, 1);
  return box;
}

// position * to / from, rounded toward minus infinity.
static int scale_down(int position, int from, int to) {
  int64_t scaled = int64_t{position} * to;
  // Plain division would round -1/2 to 0; this gives -1.
  return static_cast<int>(scaled >= 0 ? scaled / from : -((-scaled + from - 1) / from));
}

static int map_axis(int position, int origin, int extent, int size) {
  // Stopping at extent - 1 keeps the result below size: 399 * 640 / 400 gives 638.
  int inside = std::clamp(position - origin, 0, extent - 1);
  return static_cast<int>(int64_t{inside} * size / extent);
}

void os_letterbox_map(const OsRect& box, int display_width, int display_height, int window_x,
                      int window_y, int* display_x, int* display_y) {
  *display_x = map_axis(window_x, box.x, box.width, display_width);
  *display_y = map_axis(window_y, box.y, box.height, display_height);
}

void os_letterbox_map_pointer(const OsWindowSize& window, int display_width, int display_height,
                              int window_x, int window_y, int* display_x, int* display_y) {
  OsRect box = os_letterbox(window.pixel_width, window.pixel_height, display_width, display_height);
  os_letterbox_map(box, display_width, display_height,
                   scale_down(window_x, window.width, window.pixel_width),
                   scale_down(window_y, window.height, window.pixel_height), display_x, display_y);
}
