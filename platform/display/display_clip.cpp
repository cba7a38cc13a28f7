/*
 * Trims copy and fill rectangles to the surfaces they touch, one axis at a time through a shared
 * helper. For a copy, whatever one side loses at its left or top edge is added to the other side's
 * start, so source and destination pixels stay paired.
 */
#include "display/display_clip.h"

#include <algorithm>

namespace {

// Cuts [start, start + length) to [0, limit); `shift` receives how far the start
// moved. 64-bit so that extreme values cannot overflow.
int64_t cut(int64_t& start, int64_t length, int64_t limit, int64_t& shift) {
  // Start -10, length 30 and limit 100 give start 0, shift 10 and length 20. A span wholly outside
  // gives length 0.
  int64_t begin = std::max<int64_t>(start, 0);
  int64_t end = std::min<int64_t>(start + length, limit);
  shift = begin - start;
  start = begin;
  return std::max<int64_t>(end - begin, 0);
}

}  // namespace

bool disp_clip_copy(const DisplayFormat& dest, const DisplayFormat& source, int32_t x,
                           int32_t y, const DisplayRect* rect, DisplayCopy* out) {
  DisplayRect r = rect ? *rect : DisplayRect{0, 0, source.width, source.height};
  if (r.width <= 0 || r.height <= 0) return false;
  int64_t sx = r.x, sy = r.y, dx = x, dy = y, shift = 0;
  int64_t w = cut(sx, r.width, source.width, shift);
  dx += shift;
  int64_t h = cut(sy, r.height, source.height, shift);
  dy += shift;
  if (w == 0 || h == 0) return false;
  // Tested before the second cut, so the lengths it returns are at least 1.
  if (dx >= dest.width || dy >= dest.height || dx + w <= 0 || dy + h <= 0) return false;
  w = cut(dx, w, dest.width, shift);
  sx += shift;
  h = cut(dy, h, dest.height, shift);
  sy += shift;
  *out = {static_cast<int32_t>(sx), static_cast<int32_t>(sy), static_cast<int32_t>(dx),
          static_cast<int32_t>(dy), static_cast<int32_t>(w), static_cast<int32_t>(h)};
  return true;  // the tests above leave at least one pixel inside both
}

bool disp_clip_fill(const DisplayFormat& surface, const DisplayRect* rect, DisplayRect* out) {
  DisplayRect r = rect ? *rect : DisplayRect{0, 0, surface.width, surface.height};
  if (r.width <= 0 || r.height <= 0) return false;
  int64_t x = r.x, y = r.y, shift = 0;
  int64_t w = cut(x, r.width, surface.width, shift);
  int64_t h = cut(y, r.height, surface.height, shift);
  // Both sizes become zero together, so a caller can test the width alone.
  if (w == 0 || h == 0) w = h = 0;
  *out = {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(w),
          static_cast<int32_t>(h)};
  return true;
}
