/*
 * Draws untextured polygons by pairing a colour with edge walkers and a span routine. Each driver
 * settles the colour, and the blend table if translucent, then calls solid, which loads the walk
 * state, stores the colour and starts the walk. Walkers and spans get these values through
 * rast_direct, so everything must be in place before rast_walk.
 */
#include "frame.h"
#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "raster/common/edge_lines.h"
#include "raster/common/shading.h"
#include "raster/direct/drivers.h"
#include "raster/direct/spans.h"
#include "raster/direct/walkers.h"

namespace {

void solid(PolygonRecord* poly, uint8_t colour, bool gouraud, DirectSpanFn span) {
  if (!direct_begin(poly)) return;
  rast_direct.span.colour = colour;
  // Only Gouraud polygons set the table; the others leave the previous value in place.
  if (gouraud) rast_direct.span.shade = poly->color_map->shade_table;
  DirectEdgeFn lw = gouraud ? rast_solid_gouraud_edge_left : rast_solid_unlit_edge_left;
  DirectEdgeFn rw = gouraud ? rast_solid_gouraud_edge_right : rast_solid_unlit_edge_right;
  rast_walk(rast_direct.walk.top_vertex, lw, rw, span);
}

// Looks the colour up once for the whole polygon: row 2 and colour 5 read entry 517. It runs
// before direct_begin, so the colour map must be valid even for a polygon that is then refused.
uint8_t lit_colour(const PolygonRecord* poly, const TextureFrame* frame, float level) {
  return poly->color_map->shade_table[rast_flat_row(level) * 256 + (frame->color & 0xFF)];
}

void take_blend() { rast_direct.span.blend_table = g3d_current_blend_map->blend_table; }

}  // namespace

void rast_solid_unlit(PolygonRecord* poly, TextureFrame* frame) {
  solid(poly, frame->color & 0xFF, false, span_solid);
}

void rast_solid_unlit_blend(PolygonRecord* poly, TextureFrame* frame) {
  take_blend();
  solid(poly, frame->color & 0xFF, false, span_solid_blend);
}

void rast_solid_flatlit(PolygonRecord* poly, TextureFrame* frame, float level) {
  solid(poly, lit_colour(poly, frame, level), false, span_solid);
}

void rast_solid_flatlit_blend(PolygonRecord* poly, TextureFrame* frame, float level) {
  take_blend();
  solid(poly, lit_colour(poly, frame, level), false, span_solid_blend);
}

void rast_solid_gouraud(PolygonRecord* poly, TextureFrame* frame) {
  solid(poly, frame->color & 0xFF, true, span_solid_gouraud);
}

void rast_solid_gouraud_blend(PolygonRecord* poly, TextureFrame* frame) {
  take_blend();
  solid(poly, frame->color & 0xFF, true, span_solid_gouraud_blend);
}
