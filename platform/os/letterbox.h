// The display centred in a window at the largest whole scale that fits, or, in a
// window smaller than the display, the largest rectangle of its aspect;
// and the mapping of window positions into display positions. Integer only, so
// the display's present and the pointer agree to the pixel.
#pragma once

struct OsRect {
  int x, y, width, height;
};

// A window's size in window units, which pointer positions are given in, and in
// the renderer's pixels, which the present box is computed in; the two differ on
// a high-density screen. All four positive.
struct OsWindowSize {
  int width, height;
  int pixel_width, pixel_height;
};

// Window and display sizes must be positive.
OsRect os_letterbox(int window_width, int window_height, int display_width, int display_height);

// A window position mapped into the display, rounded down and clamped to
// 0..size-1 (positions in the bars land on the nearest display edge).
void os_letterbox_map(const OsRect& box, int display_width, int display_height, int window_x,
                      int window_y, int* display_x, int* display_y);

// A pointer position in window units mapped through the box the present draws
// (os_letterbox of the pixel size): scaled to pixels, rounded down, then mapped
// as above.
void os_letterbox_map_pointer(const OsWindowSize& window, int display_width, int display_height,
                              int window_x, int window_y, int* display_x, int* display_y);
