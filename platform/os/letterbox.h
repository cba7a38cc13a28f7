// The display centred in a window at the largest whole scale that fits, or, in a
// window smaller than the display, the largest rectangle of its aspect;
// and the mapping of window positions into display positions. Integer only, so
// the display's present and the pointer agree to the pixel.
#pragma once

struct OsRect {
  int x, y, width, height;
};

// Window and display sizes must be positive.
OsRect os_letterbox(int window_width, int window_height, int display_width, int display_height);

// A window position mapped into the display, rounded down and clamped to
// 0..size-1 (positions in the bars land on the nearest display edge).
void os_letterbox_map(const OsRect& box, int display_width, int display_height, int window_x,
                      int window_y, int* display_x, int* display_y);
