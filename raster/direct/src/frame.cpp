/*
 * Loads a polygon record into the walk state only once accepted.
 */
#include "frame.h"

#include "raster/common/walk_start.h"

bool direct_begin(const PolygonRecord* poly) {
  if (!rast_walk_accepts(poly, kDirectMaxVertices)) return false;
  rast_walk_take(rast_direct.walk, poly);
  return true;
}
