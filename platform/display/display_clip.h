// Clipping of fill and copy rectangles to their surfaces. Rectangles come from
// data files and the GUI, so nothing outside a surface is ever touched.
#pragma once
#include <cstdint>

#include "platform/display_surface.h"

// A copy of width x height pixels from (sx, sy) of the source to (dx, dy) of
// the destination, inside both.
struct DisplayCopy {
  int32_t sx, sy, dx, dy, width, height;
};

// The source rectangle (null: the whole source) is first cut to the source,
// moving the destination point with it, then to the destination. False when
// nothing is left: a given rectangle of zero or negative width or height, or
// one wholly outside either surface.
bool disp_clip_copy(const DisplayFormat& dest, const DisplayFormat& source, int32_t x,
                           int32_t y, const DisplayRect* rect, DisplayCopy* out);

// The fill rectangle (null: the whole surface) cut to the surface. False for a
// given rectangle of zero or negative width or height; true with an empty
// `out` when it lies wholly outside.
bool disp_clip_fill(const DisplayFormat& surface, const DisplayRect* rect, DisplayRect* out);
