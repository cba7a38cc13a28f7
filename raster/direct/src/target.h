// Where the direct back end draws: the frame surface of the current camera's
// viewport. Every driver binds it when it starts; span routines then address rows
// through it.
#pragma once
#include <cstdint>

struct DisplaySurface;

struct DirectTarget {
  DisplaySurface* surface;
  uint8_t* pixels;
  int32_t pitch;  // bytes from one row to the next
};

extern DirectTarget direct_target;

// Reads the current camera's frame surface into direct_target.
void direct_bind_target();
// Points direct_target at a surface (tests and tools drawing without a camera).
void direct_set_target(DisplaySurface* surface);

inline uint8_t* direct_row(int32_t line) {
  return direct_target.pixels + static_cast<intptr_t>(line) * direct_target.pitch;
}
