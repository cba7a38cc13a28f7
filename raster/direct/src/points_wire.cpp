#include "g3d/camera.h"
#include "g3d/texture_set.h"
#include "raster/direct/line.h"
#include "platform/display_surface.h"
#include "platform/rounding.h"
#include "raster/direct/drivers.h"
#include "target.h"

// Points write a byte whatever the surface depth; outlines go through the line
// drawer, which writes 16-bit words on deeper surfaces.
void rast_points(PolygonRecord* poly, TextureFrame* frame) {
  const uint8_t colour = frame->color & 0xFF;
  for (uint32_t i = 0; i < poly->vertex_count; ++i) {
    int32_t x = rnd_floor(poly->xyz[i].x), y = rnd_floor(poly->xyz[i].y);
    direct_row(y)[x] = colour;
  }
}

void rast_wire(PolygonRecord* poly, TextureFrame* frame) {
  Viewport* vp = g3d_current_camera->viewport;
  const uint32_t colour = frame->color & 0xFF;
  const int32_t n = static_cast<int32_t>(poly->vertex_count);
  if (n <= 0) return;
  const ScreenVertex* v = poly->xyz;
  for (int32_t i = 0; i + 1 < n; ++i) {
    rast_line_patterned(vp, rnd_floor(v[i].x), rnd_floor(v[i].y), rnd_floor(v[i + 1].x),
                rnd_floor(v[i + 1].y), colour, 0xFFFFFFFFu);
  }
  const int32_t last = n < 2 ? 0 : n - 1;
  rast_line_patterned(vp, rnd_floor(v[last].x), rnd_floor(v[last].y), rnd_floor(v[0].x),
              rnd_floor(v[0].y), colour, 0xFFFFFFFFu);
}
