/*
 * Draws lines by stepping one pixel in x or y and tracking the error from the ideal line. The
 * outline floors its vertices and passes each edge to that drawer with a full pattern. Pixels are
 * stored by plot, which picks the byte or 16-bit layout from the surface format.
 */
#include <cstdlib>
#include <cstring>

#include "g3d/camera.h"
#include "g3d/polygon.h"
#include "platform/display_surface.h"
#include "platform/rounding.h"
#include "raster/direct/line.h"

namespace {

inline void plot(DisplaySurface* s, int32_t x, int32_t y, uint32_t colour) {
  if (s->format.bits_per_pixel == 8) {
    s->pixels[static_cast<intptr_t>(y) * s->format.pitch_bytes + x] = static_cast<uint8_t>(colour);
  } else {
    uint16_t word = static_cast<uint16_t>(colour);
    std::memcpy(s->pixels + 2 * (static_cast<intptr_t>(y) * s->format.pitch_pixels + x), &word, 2);
  }
}

}  // namespace

void rast_line_patterned(Viewport* viewport, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                         uint32_t colour, uint32_t pattern) {
  DisplaySurface* s = viewport->surface;
  // Coordinates lie on the surface, so differences and errors stay far from overflow.
  const int32_t dx = x1 - x0, dy = y1 - y0;
  const int32_t sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  const int32_t ax = sx > 0 ? dy : -dy;  // error change of a step in x
  const int32_t ay = sy > 0 ? -dx : dx;  // ... of a step in y
  uint32_t mask = 0x80000000u;
  if (pattern & mask) plot(s, x0, y0, colour);
  // For the offset (X, Y) reached so far, e is X * dy - Y * dx: zero at the start and again at the
  // end point.
  int32_t e = 0, x = x0, y = y0;
  while (x != x1 || y != y1) {
    mask >>= 1;
    if (mask == 0) mask = 0x80000000u;
    // Takes the step leaving the smaller error, y on a tie. With dx = 2, dy = 1 the steps are x (e
    // = 1), y (e = -1), x (e = 0).
    if (std::abs(e + ax) < std::abs(e + ay)) {
      x += sx;
      e += ax;
    } else {
      y += sy;
      e += ay;
    }
    if (pattern & mask) plot(s, x, y, colour);
  }
}

void rast_line_outline(Viewport* viewport, const ScreenVertex* v, int32_t n, uint32_t colour) {
  if (n <= 0) return;
  for (int32_t i = 0; i + 1 < n; ++i) {
    rast_line_patterned(viewport, rnd_floor(v[i].x), rnd_floor(v[i].y), rnd_floor(v[i + 1].x),
                        rnd_floor(v[i + 1].y), colour, 0xFFFFFFFFu);
  }
  // For n = 1 this line runs from vertex 0 to itself and draws one pixel; n = 2 retraces the
  // single edge backwards.
  const int32_t last = n < 2 ? 0 : n - 1;
  rast_line_patterned(viewport, rnd_floor(v[last].x), rnd_floor(v[last].y), rnd_floor(v[0].x),
                      rnd_floor(v[0].y), colour, 0xFFFFFFFFu);
}
