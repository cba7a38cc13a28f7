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
  rast_line_outline(g3d_current_camera->viewport, poly->xyz, static_cast<int32_t>(poly->vertex_count),
                    frame->color & 0xFF);
}
