// Which pixels a polygon covers. Pixels are sampled at integer coordinates: an edge
// from ya down to yb covers lines ceil(ya) .. ceil(yb) - 1, and on a line pixel i is
// drawn when xL <= i < xR. The right edge and the bottom line are exclusive, so two
// polygons that share an edge draw each pixel on it exactly once.
#pragma once
#include <cstdint>

#include "platform/rounding.h"
#include "raster/common/fixed.h"
#include "raster/common/recip.h"

// Edge set-up (every back end): an edge from (xa, ya) down to (xb, yb) covering
// lines = ceil(yb) - ceil(ya) > 0 starts on line ceil(ya) at
// x = floor((xa + slope * prestep) * 65536), prestep = ceil(ya) - ya, with step
// floor(slope * 65536); every 16.16 attribute likewise from its gradient. This
// holds for edges of one line too: taking xa unstepped there would open gaps and
// overlaps along shallow shared edges.
//
// The first line an edge starting at y covers (and, for its lower end, the line it
// stops before).
inline int32_t rast_first_line(float y) { return rnd_ceil(y); }

// One line's pixel range between a left and a right 16.16 x.
struct SpanRange {
  int32_t x0;   // first pixel
  int32_t n;    // pixel count; 0 draws nothing
  int32_t pre;  // 16.16 distance from the left edge to the centre of x0, in [0, 1)
};

// The reciprocal tables end at 2047, so a span of 2048 pixels or more (never seen
// in a viewport of the program's sizes) draws nothing rather than reading past them.
inline SpanRange rast_span_range(int32_t x_left, int32_t x_right) {
  int32_t xl = fx_ceil_pixel(x_left);
  int32_t xr = fx_ceil_pixel(x_right);
  SpanRange s;
  s.x0 = xl >> 16;
  s.n = (xr >> 16) - s.x0;
  s.pre = fx_sub(xl, x_left);
  if (s.n <= 0 || s.n >= kRastRecipSize) s.n = 0;
  return s;
}
