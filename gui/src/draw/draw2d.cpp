/*
 * Draws rectangles, frames, circles, lines and wedges straight into the pixels of a Canvas. The
 * shapes first check their canvas, keep to the surface bounds and an optional clip, and then write
 * through At, which tests nothing itself. Right and bottom are exclusive. Plain fills pick a
 * writer by bytes per pixel; blending, shading, circles and sloped lines need exactly one.
 * Blending reads the pixel already there, so painting a spot twice can differ from painting it
 * once.
 */
#include "gui/draw2d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "g3d/color_map.h"
#include "gui/gui_tuning.h"
#include "row_ops.h"

namespace {

using RowFillFn = void (*)(uint8_t* row, uint8_t colour, int32_t count);
using ColumnFillFn = void (*)(uint8_t* pixel, int32_t pitch, uint8_t colour, int32_t count);

void NoRow(uint8_t*, uint8_t, int32_t) {}
void NoColumn(uint8_t*, int32_t, uint8_t, int32_t) {}

// Indexed by bytes per pixel.
constexpr RowFillFn kRowFill[3] = {NoRow, FillRow, NoRow};
constexpr ColumnFillFn kColumnFill[3] = {NoColumn, FillColumn, NoColumn};

bool Ready(const Canvas* canvas) { return canvas && canvas->surface && canvas->pixels; }
bool EightBit(const Canvas* canvas) { return Ready(canvas) && canvas->surface->bytesPerPixel == 1; }
// Sizes outside 0 to 2 become 0, whose table entries draw nothing, so a surface of 4 bytes per
// pixel is left untouched.
int32_t PixelBytes(const Canvas* canvas) {
  const int32_t b = canvas->surface->bytesPerPixel;
  return b >= 0 && b < 3 ? b : 0;
}

UiRect Bounds(const Canvas* canvas) {
  return UiRect{0, 0, int16_t(canvas->surface->width), int16_t(canvas->surface->height)};
}

// A null clip means the whole surface; a clip that misses it gives the all-zero rectangle, which
// Empty recognises.
UiRect ClipOf(const Canvas* canvas, const UiRect* clip) {
  UiRect r = Bounds(canvas);
  if (clip) r.Intersect(*clip);
  return r;
}

bool Empty(const UiRect& r) { return r.right <= r.left || r.bottom <= r.top; }

uint8_t* At(const Canvas* canvas, int32_t x, int32_t y) {
  return canvas->pixels + size_t(y) * canvas->pitch + size_t(x) * canvas->surface->bytesPerPixel;
}

// Applies `op` to every pixel of r (inside the canvas).
template <typename Op>
void EachPixel(Canvas* canvas, const UiRect& r, Op op) {
  if (Empty(r)) return;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    // The pointer moves one byte per pixel, so callers test EightBit first.
    uint8_t* p = At(canvas, r.left, y);
    for (int32_t x = r.left; x < r.right; ++x, ++p) *p = op(*p);
  }
}

void Plot(Canvas* canvas, const UiRect& clip, int32_t x, int32_t y, uint8_t colour) {
  if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) *At(canvas, x, y) = colour;
}

int32_t Trunc(double v) { return int32_t(std::trunc(v)); }

// A point's Cohen-Sutherland code against r.
int32_t OutCode(const UiRect& r, const Point& p) {
  // Bits are 8 below, 4 above, 2 right and 1 left, so a point above and left of r gives 5.
  int32_t code = p.y >= r.bottom ? 8 : p.y < r.top ? 4 : 0;
  code |= p.x >= r.right ? 2 : p.x < r.left ? 1 : 0;
  return code;
}

bool Inside(const UiRect& r, const Point& p) { return OutCode(r, p) == 0; }

// Slides an outside point along its line to an edge of r. The x side is settled first; if y is
// then still outside, x is worked out again from the moved point and may end up outside, so
// ClipLine tests the result. Neither dx nor dy may be zero.
void MovePoint(const UiRect& r, Point* p, double dx, double dy) {
  constexpr double k = kClipLineRounding;
  double x = p->x, y = p->y;
  if (x < r.left) {
    y = Trunc(dy * (r.left - x) / dx + y - k);
    x = r.left;
  } else if (x >= r.right) {
    // The last column is right - 1, hence the extra one: with right 100, an x of 109 moves back 10
    // columns to 99.
    y = Trunc(y - dy * (x - r.right + 1) / dx - k);
    x = r.right - 1;
  }
  if (y < r.top) {
    x = Trunc(dx * (r.top - y) / dy + x - k);
    y = r.top;
  } else if (y >= r.bottom) {
    x = Trunc(x - dx * (y - r.bottom + 1) / dy - k);
    y = r.bottom - 1;
  }
  p->x = int16_t(std::clamp(x, -32768.0, 32767.0));
  p->y = int16_t(std::clamp(y, -32768.0, 32767.0));
}

// Run-slice from p: minor + 1 runs along the major axis (sideways by `side`
// bytes when x_major, else down), each followed by one step on the other axis.
void RunSlice(const Canvas* canvas, uint8_t* p, int32_t major, int32_t minor, bool x_major, int32_t side,
              uint8_t colour) {
  const int32_t along = x_major ? side : canvas->pitch;
  const int32_t across = x_major ? canvas->pitch : side;
  auto run = [&](int32_t length) {
    for (int32_t i = 0; i < length; ++i, p += along) *p = colour;
    p += across;
  };
  // Together the runs cover major + 1 pixels, both ends included. Major 10 and minor 3 give whole
  // 3 and rem 1, and runs of 2, 3, 4 and 2, which make 11.
  const int32_t whole = major / minor, rem = major % minor;
  const int16_t adjust_up = int16_t(2 * rem), adjust_down = int16_t(2 * minor);
  int16_t err = int16_t(rem - 2 * minor);
  const int32_t final_run = whole / 2 + 1;
  // The two end runs split one whole run. With an even whole and no remainder that would be one
  // pixel too many, so the first run loses it: 6 by 3 gives 1, 2, 2 and 2.
  const int32_t initial_run = final_run - (adjust_up == 0 && whole % 2 == 0 ? 1 : 0);
  // Halving an odd whole drops half a pixel, which the error term takes over; there 2 * minor is
  // one pixel.
  if (whole % 2) err = int16_t(err + minor);
  run(initial_run);
  for (int32_t i = 0; i < minor - 1; ++i) {
    int32_t length = whole;
    err = int16_t(err + adjust_up);
    if (err > 0) {
      ++length;
      err = int16_t(err - adjust_down);
    }
    run(length);
  }
  run(final_run);
}

// One side of a wedge: a position stepping by q and an error term by r per column.
struct WedgeSide {
  int32_t position, q, r, direction, err;
  // w must be above zero. Division truncates toward zero, so r is the leftover without its sign
  // and direction supplies it. From y 10 to 16 over 4 columns, q is 1 and r is 2, and the columns
  // get 10, 11, 12 and 14.
  WedgeSide(int32_t apex_y, int32_t target_y, int32_t w)
      : position(apex_y), q((target_y - apex_y) / w), r(std::abs((target_y - apex_y) % w)),
        direction(target_y < apex_y ? -1 : 1), err(-w) {}
  void Step(int32_t w) {
    position += q;
    err += r;
    while (err > 0) {
      position += direction;
      err -= w;
    }
  }
};

}  // namespace

void FillRow(uint8_t* row, uint8_t colour, int32_t count) { RowFill(row, colour, count); }

void FillColumn(uint8_t* pixel, int32_t pitch, uint8_t colour, int32_t count) {
  for (int32_t i = 0; i < count; ++i, pixel += pitch) *pixel = colour;
}

void FillRect(Canvas* canvas, const UiRect& rect, uint8_t colour, const UiRect* clip) {
  if (!Ready(canvas)) return;
  UiRect r = rect;
  if (clip) r.Intersect(*clip);
  r.Intersect(Bounds(canvas));
  if (Empty(r)) return;
  const RowFillFn fill = kRowFill[PixelBytes(canvas)];
  for (int32_t y = r.top; y < r.bottom; ++y) fill(At(canvas, r.left, y), colour, r.right - r.left);
}

void BlendRect(Canvas* canvas, const UiRect& rect, uint8_t colour, const UiRect* clip) {
  if (!EightBit(canvas)) return;
  UiRect r = rect;
  if (clip) r.Intersect(*clip);
  r.Intersect(Bounds(canvas));
  const uint8_t* blend = BlendTable();
  // Without a blend table the area is filled opaquely; r is already clipped.
  if (!blend) return FillRect(canvas, r, colour, nullptr);
  // The table row is the pixel already there, the column the new colour.
  EachPixel(canvas, r, [&](uint8_t t) { return blend[t * 256 + colour]; });
}

void ShadeRect(Canvas* canvas, const UiRect& rect, int32_t percent) {
  if (!EightBit(canvas) || !g3d_current_shade_map || !g3d_current_shade_map->shade_table) return;
  UiRect r = rect;
  r.Intersect(Bounds(canvas));
  // Picks one of 64 rows of 256 entries: 50 gives row 32, 100 would give 64 and is held at 63,
  // negatives give row 0.
  const int32_t row = std::min(std::max(percent, 0) * 64 / 100, 63);
  const uint8_t* shade = g3d_current_shade_map->shade_table + row * 256;
  EachPixel(canvas, r, [&](uint8_t t) { return shade[t]; });
}

void DrawFrameRect(Canvas* canvas, const UiRect& rect, uint8_t colour, const UiRect* clip) {
  if (!Ready(canvas)) return;
  int32_t bl = 0, bt = 0, br = canvas->surface->width, bb = canvas->surface->height;
  if (clip) {
    if (clip->left > 0) bl = std::max<int32_t>(bl, clip->left);
    if (clip->top > 0) bt = std::max<int32_t>(bt, clip->top);
    br = std::min<int32_t>(br, clip->right);
    bb = std::min<int32_t>(bb, clip->bottom);
  }
  int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  // Must be taken before the clamping below, which would hide a cut side: a left of -5 becomes 0.
  // A cut side is left open, not redrawn along the clip's edge.
  const bool left = l >= bl, top = t >= bt, right = r <= br, bottom = b <= bb;
  l = std::max(l, bl);
  t = std::max(t, bt);
  r = std::min(r, br);
  b = std::min(b, bb);
  if (r <= l || b <= t) return;
  const RowFillFn row = kRowFill[PixelBytes(canvas)];
  const ColumnFillFn column = kColumnFill[PixelBytes(canvas)];
  if (top) row(At(canvas, l, t), colour, r - l);
  if (left) column(At(canvas, l, t), canvas->pitch, colour, b - t);
  if (bottom) row(At(canvas, l, b - 1), colour, r - l);
  if (right) column(At(canvas, r - 1, t), canvas->pitch, colour, b - t);
}

void DrawCircle(Canvas* canvas, Point centre, int32_t radius, uint8_t colour, const UiRect* clip) {
  if (!EightBit(canvas) || radius < 0) return;
  const UiRect c = ClipOf(canvas, clip);
  const int32_t cx = centre.x, cy = centre.y;
  // At the start of each step err is (x + 1)^2 + (y - 1)^2 - radius^2, which tells whether the
  // diagonal neighbour lies inside or outside the circle. a and b stay at 2x and 2y, so err is
  // updated by additions alone.
  int32_t x = 0, y = radius, err = 2 - 2 * radius, a = 0, b = 2 * radius;
  Plot(canvas, c, cx, cy + y, colour);
  Plot(canvas, c, cx, cy - y, colour);
  while (y >= 0) {
    bool horizontal = false, vertical = false;
    if (err < 0) {
      horizontal = 2 * (err + y) - 1 <= 0;
    } else if (err > 0) {
      vertical = 2 * (err - x) - 1 > 0;
    }
    if (horizontal) {
      ++x;
      a += 2;
      err += a + 1;
    } else if (vertical) {
      --y;
      b -= 2;
      err += 1 - b;
    } else {
      ++x;
      a += 2;
      --y;
      b -= 2;
      err += 2 * (x - y) + 2;
    }
    Plot(canvas, c, cx + x, cy + y, colour);
    Plot(canvas, c, cx + x, cy - y, colour);
    Plot(canvas, c, cx - x, cy + y, colour);
    Plot(canvas, c, cx - x, cy - y, colour);
  }
}

// Returns false when nothing of the line is left, though the points may have moved by then. The
// clip must not be empty, as std::clamp needs its lower bound no higher than its upper.
bool ClipLine(const UiRect& clip, Point* a, Point* b) {
  const int32_t ca = OutCode(clip, *a), cb = OutCode(clip, *b);
  if (ca & cb) return false;
  if (ca == 0 && cb == 0) return true;
  // Upright and level lines are handled apart because MovePoint divides by dx and dy. Their shared
  // coordinate is inside already, or both ends would have had a common bit.
  if (a->x == b->x) {
    a->y = std::clamp<int16_t>(a->y, clip.top, int16_t(clip.bottom - 1));
    b->y = std::clamp<int16_t>(b->y, clip.top, int16_t(clip.bottom - 1));
    return true;
  }
  if (a->y == b->y) {
    a->x = std::clamp<int16_t>(a->x, clip.left, int16_t(clip.right - 1));
    b->x = std::clamp<int16_t>(b->x, clip.left, int16_t(clip.right - 1));
    return true;
  }
  // Taken before either end moves, so both slide along the original slope.
  const double dx = double(b->x) - a->x, dy = double(b->y) - a->y;
  if (ca) MovePoint(clip, a, dx, dy);
  if (cb) MovePoint(clip, b, dx, dy);
  // A line can pass by a corner and miss the clip although its ends share no bit.
  return Inside(clip, *a) && Inside(clip, *b);
}

void DrawLine(Canvas* canvas, Point a, Point b, uint8_t colour, const UiRect* clip) {
  if (!Ready(canvas)) return;
  const UiRect c = ClipOf(canvas, clip);
  if (Empty(c) || !ClipLine(c, &a, &b)) return;
  // Sloped lines are drawn downwards, so only the x direction needs a sign, which side carries.
  if (b.y < a.y) std::swap(a, b);
  int32_t dx = b.x - a.x;
  const int32_t dy = b.y - a.y;
  const int32_t bytes = PixelBytes(canvas);
  const int32_t side = dx < 0 ? -canvas->surface->bytesPerPixel : canvas->surface->bytesPerPixel;
  dx = std::abs(dx);
  // The count leaves out the lower end: from y 2 to y 5, rows 2, 3 and 4 are filled.
  if (dx == 0) return kColumnFill[bytes](At(canvas, a.x, a.y), canvas->pitch, colour, dy);
  if (dy == 0) return kRowFill[bytes](At(canvas, std::min(a.x, b.x), a.y), colour, dx);
  if (bytes != 1) return;
  if (dx >= dy) {
    RunSlice(canvas, At(canvas, a.x, a.y), dx, dy, true, side, colour);
  } else {
    RunSlice(canvas, At(canvas, a.x, a.y), dy, dx, false, side, colour);
  }
}

void BlendColumn(Canvas* canvas, int32_t x, int32_t y1, int32_t y2, uint8_t colour, const UiRect* clip) {
  if (!EightBit(canvas)) return;
  const UiRect c = ClipOf(canvas, clip);
  if (x < c.left || x >= c.right || y1 >= c.bottom || y2 < c.top) return;
  y1 = std::max<int32_t>(y1, c.top);
  y2 = std::min<int32_t>(y2, c.bottom);
  const uint8_t* blend = BlendTable();
  for (int32_t y = y1; y < y2; ++y) {
    uint8_t* p = At(canvas, x, y);
    *p = blend ? blend[*p * 256 + colour] : colour;
  }
}

void FillBlendedWedge(Canvas* canvas, uint8_t colour, Point apex, WedgeEdge edge, const UiRect* clip) {
  if (!EightBit(canvas)) return;
  const int32_t w = edge.x - apex.x;
  // Also keeps WedgeSide from dividing by zero.
  if (w <= 0) return;
  const UiRect c = ClipOf(canvas, clip);
  WedgeSide upper(apex.y, edge.top, w), lower(apex.y, edge.bottom, w);
  int32_t x = apex.x;
  // Columns left of the clip are stepped without drawing, so positions and error terms match those
  // of an unclipped wedge.
  for (; x < c.left && x < edge.x; ++x) {
    upper.Step(w);
    lower.Step(w);
  }
  for (; x < edge.x && x < c.right; ++x) {
    BlendColumn(canvas, x, upper.position, lower.position, colour, &c);
    upper.Step(w);
    lower.Step(w);
  }
}
