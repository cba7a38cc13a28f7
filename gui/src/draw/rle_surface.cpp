/*
 * Keeps an 8-bit image as its RLE8 codes and draws it without unpacking it first. Draw cuts the
 * target area to the image and clip, then lets bmp_rle8_walk feed the codes to an RleDrawer, which
 * tracks the position and paints what is visible. Pixels of value 0 are transparent.
 */
#include <algorithm>

#include "row_ops.h"
#include "gui/surface.h"
#include "platform/bmp.h"
#include "platform/runtime.h"

// Takes ownership of block, which must come from the host services' Allocate because the
// destructor returns it there.
RleSurface::RleSurface(int w, int h, uint8_t* block, size_t block_size) : runs(block), runsSize(block_size) {
  width = static_cast<uint16_t>(w);
  height = static_cast<uint16_t>(h);
  bytesPerPixel = 1;
}

RleSurface::~RleSurface() { sys_services()->Free(runs); }

// Refuses, as there is no pixel buffer to hand out; the image can only be drawn.
bool RleSurface::Lock(uint8_t** out_pixels, int32_t* out_pitch) {
  *out_pixels = nullptr;
  *out_pitch = 0;
  return false;
}
bool RleSurface::Unlock() { return false; }

void RleSurface::DrawTo(Canvas* target, int x, int y, const UiRect* clip) { Draw(target, x, y, clip, false); }
void RleSurface::DrawBlendedTo(Canvas* target, int x, int y, const UiRect* clip) { Draw(target, x, y, clip, true); }

namespace {

// Draws the codes row by row from the destination's bottom; stops at the first
// row above the clip, so a clipped part reads the data only up to it.
struct RleDrawer {
  const Canvas& target;
  int left;  // the destination's left edge
  int clip_left, clip_top, clip_right, clip_bottom;
  const uint8_t* blend;
  int cx;
  int cy;

  uint8_t* Row() const { return target.pixels + static_cast<ptrdiff_t>(cy) * target.pitch; }
  // Rows below the clip come first in the data, so they are walked but not painted. The top needs
  // no test here, since EndOfLine and Delta report it.
  bool Visible() const { return cy < clip_bottom; }

  bool Run(int count, uint8_t value) {
    if (value && Visible()) {
      const int a = std::max(cx, clip_left);
      const int b = std::min(cx + count, clip_right);
      if (a < b) {
        if (blend)
          RowBlendValue(Row() + a, value, b - a, blend);
        else
          RowFill(Row() + a, value, b - a);
      }
    }
    // The position moves on for transparent or hidden runs too, or the rest of the row would
    // shift.
    cx += count;
    return true;
  }
  bool Literal(const uint8_t* bytes, int n) {
    if (Visible()) {
      const int a = std::max(cx, clip_left);
      const int b = std::min(cx + n, clip_right);
      uint8_t* row = Row();
      for (int i = a; i < b; ++i) {
        // Indexing from cx keeps the bytes aligned when the left is cut: with cx 10 and clip_left
        // 12 the first one used is bytes[2].
        const uint8_t v = bytes[i - cx];
        if (!v) continue;
        row[i] = blend ? blend[row[i] * 256 + v] : v;
      }
    }
    cx += n;
    return true;
  }
  bool EndOfLine() {
    cx = left;
    --cy;
    return cy >= clip_top;
  }
  bool Delta(int dx, int dy) {
    cx += dx;
    cy -= dy;
    return cy >= clip_top;
  }
};

}  // namespace

void RleSurface::Draw(Canvas* target, int x, int y, const UiRect* clip, bool blended) {
  if (!runs || target->surface->bytesPerPixel != 1) return;
  UiRect r{0, 0, static_cast<int16_t>(target->surface->width), static_cast<int16_t>(target->surface->height)};
  const int dest_right = x + width;
  const int dest_bottom = y + height;
  r.left = static_cast<int16_t>(std::max<int>(r.left, x));
  r.top = static_cast<int16_t>(std::max<int>(r.top, y));
  r.right = static_cast<int16_t>(std::min<int>(r.right, dest_right));
  r.bottom = static_cast<int16_t>(std::min<int>(r.bottom, dest_bottom));
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  if (clip) r.Intersect(*clip);
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // Without a blend table the pointer is null and the drawer paints opaquely.
  const uint8_t* blend = blended ? BlendTable() : nullptr;
  // Starts on the image's last row: y 20 and height 10 give cy 29.
  RleDrawer drawer{*target, x, r.left, r.top, r.right, r.bottom, blend, x, dest_bottom - 1};
  if (drawer.cy < drawer.clip_top) return;
  bmp_rle8_walk(runs, runsSize, drawer);
}
