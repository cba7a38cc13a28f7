/*
 * Copies one canvas onto another in three ways: plain, blended through the current shade map's
 * table, or with transparent pixels left out. The public functions pass their kind to a shared
 * routine, which clips the rectangle once and then works row by row.
 */
#include <algorithm>

#include "row_ops.h"
#include "g3d/color_map.h"
#include "gui/surface.h"

const uint8_t* BlendTable() {
  return g3d_current_shade_map ? g3d_current_shade_map->blend_table : nullptr;
}

// Clips the source against the clip area alone; the target is ignored, so the clip must already
// lie inside it. A source 10 wide at x -3 with the clip starting at 0 gives columns 0 to 7, end
// excluded, and source offset 3. After a false return the outputs may be unset.
bool ClipBlit(const Canvas& source, const Canvas& target, int x, int y, const UiRect& clip, int* dx0, int* dy0,
              int* dx1, int* dy1, int* sx, int* sy) {
  (void)target;
  const int w = source.surface->width;
  const int h = source.surface->height;
  if (x < clip.left - w || y < clip.top - h || x >= clip.right || y >= clip.bottom) return false;
  *dx0 = x;
  *dy0 = y;
  *dx1 = x + w;
  *dy1 = y + h;
  *sx = 0;
  *sy = 0;
  if (x < clip.left) {
    *sx = clip.left - x;
    *dx0 = clip.left;
  }
  if (y < clip.top) {
    *sy = clip.top - y;
    *dy0 = clip.top;
  }
  *dx1 = std::min<int>(*dx1, clip.right);
  *dy1 = std::min<int>(*dy1, clip.bottom);
  return *dx0 < *dx1 && *dy0 < *dy1;
}

namespace {

enum class BlitKind { kCopy, kBlended, kTransparent };

void Blit(const Canvas& source, const Canvas& target, int x, int y, const UiRect& clip, BlitKind kind) {
  const unsigned sb = source.surface->bytesPerPixel;
  const unsigned tb = target.surface->bytesPerPixel;
  // No depth conversion is done, so surfaces of different depths draw nothing.
  if (!(sb == 1 && tb == 1) && !(sb == 2 && tb == 2)) return;
  int dx0, dy0, dx1, dy1, sx, sy;
  if (!ClipBlit(source, target, x, y, clip, &dx0, &dy0, &dx1, &dy1, &sx, &sy)) return;
  const int32_t n = dx1 - dx0;
  const uint8_t* s = source.pixels + static_cast<ptrdiff_t>(sy) * source.pitch + sx * sb;
  uint8_t* t = target.pixels + static_cast<ptrdiff_t>(dy0) * target.pitch + dx0 * tb;
  const uint8_t* blend = kind == BlitKind::kBlended ? BlendTable() : nullptr;
  for (int row = dy0; row < dy1; ++row, s += source.pitch, t += target.pitch) {
    // Blending and transparency apply to 8-bit pixels only. 16-bit rows are copied whole, as are
    // blended rows when there is no table.
    if (sb == 2 || kind == BlitKind::kCopy || (kind == BlitKind::kBlended && !blend))
      RowCopy(t, s, n * static_cast<int32_t>(sb));
    else if (kind == BlitKind::kBlended)
      RowBlend(t, s, n, blend);
    else
      RowKeyed(t, s, n);
  }
}

}  // namespace

void BlitCopy(const Canvas& source, const Canvas& target, int x, int y, const UiRect& clip) {
  Blit(source, target, x, y, clip, BlitKind::kCopy);
}
void BlitBlended(const Canvas& source, const Canvas& target, int x, int y, const UiRect& clip) {
  Blit(source, target, x, y, clip, BlitKind::kBlended);
}
void BlitTransparent(const Canvas& source, const Canvas& target, int x, int y, const UiRect& clip) {
  Blit(source, target, x, y, clip, BlitKind::kTransparent);
}
