/*
 * Draws untextured polygons through one shared body, solid, which fills the walk and span state
 * and then walks both edges. The entry points differ in the colour they pass, the walkers they ask
 * for and the span routine. Flat lighting is settled before the walk by one table lookup, so
 * flat-lit polygons run on the unlit walkers. Translucent entries store the blend table before
 * calling solid, because the walk happens inside that call.
 */
#include "frame.h"
#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "raster/common/edge_lines.h"
#include "raster/common/shading.h"
#include "raster/depth/drivers.h"
#include "raster/depth/spans.h"
#include "raster/depth/walkers.h"

namespace {

// depth_begin has to come first: it supplies the vertex count and pool that depth_vertex_inv_z
// loops over, and the reciprocals must exist before the walkers interpolate them.
void solid(PolygonRecord* poly, uint8_t colour, bool gouraud, DepthSpanFn span) {
  if (!depth_begin(poly)) return;
  rast_depth.span.colour = colour;
  if (gouraud) rast_depth.span.shade = poly->color_map->shade_table;
  depth_vertex_inv_z();
  DepthEdgeFn lw = gouraud ? rast_z_solid_gouraud_edge_left : rast_z_solid_unlit_edge_left;
  DepthEdgeFn rw = gouraud ? rast_z_solid_gouraud_edge_right : rast_z_solid_unlit_edge_right;
  rast_walk(rast_depth.walk.top_vertex, lw, rw, span);
}

// The shade table has 256 entries to a row, so row 3 with colour 18 reads entry 3 * 256 + 18 =
// 786.
uint8_t lit_colour(const PolygonRecord* poly, const TextureFrame* frame, float level) {
  return poly->color_map->shade_table[rast_flat_row(level) * 256 + (frame->color & 0xFF)];
}

void take_blend() { rast_depth.span.blend_table = g3d_current_blend_map->blend_table; }

}  // namespace

void rast_z_solid_unlit(PolygonRecord* poly, TextureFrame* frame) {
  solid(poly, frame->color & 0xFF, false, span_z_solid_unlit);
}

void rast_z_solid_unlit_blend(PolygonRecord* poly, TextureFrame* frame) {
  take_blend();
  solid(poly, frame->color & 0xFF, false, span_z_solid_unlit_blend);
}

void rast_z_solid_flatlit(PolygonRecord* poly, TextureFrame* frame, float level) {
  solid(poly, lit_colour(poly, frame, level), false, span_z_solid_flatlit);
}

void rast_z_solid_flatlit_blend(PolygonRecord* poly, TextureFrame* frame, float level) {
  take_blend();
  solid(poly, lit_colour(poly, frame, level), false, span_z_solid_flatlit_blend);
}

void rast_z_solid_gouraud(PolygonRecord* poly, TextureFrame* frame) {
  solid(poly, frame->color & 0xFF, true, span_z_solid_gouraud);
}

void rast_z_solid_gouraud_blend(PolygonRecord* poly, TextureFrame* frame) {
  take_blend();
  solid(poly, frame->color & 0xFF, true, span_z_solid_gouraud_blend);
}
