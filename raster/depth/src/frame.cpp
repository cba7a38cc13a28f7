/*
 * Prepares the walk state for filled polygons: rast_walk_take runs only once the record and the
 * render target have both been accepted.
 */
#include "frame.h"

#include "raster/common/render_target.h"
#include "raster/common/walk_start.h"

bool depth_begin(const PolygonRecord* poly) {
  if (!rast_walk_accepts(poly, kDepthMaxVertices)) return false;
  if (!rast_target_refresh()) return false;
  rast_walk_take(rast_depth.walk, poly);
  return true;
}

// Divides in double and rounds once to float; a depth of 4 gives 0.25.
void depth_vertex_inv_z() {
  DepthWalkState& w = rast_depth.walk;
  for (int i = 0; i < w.vertex_count; ++i) w.inv_z[i] = static_cast<float>(1.0 / double(w.xyz[i].depth));
}
