// The driver frame every filled-polygon driver of the depth back end follows.
#pragma once
#include "raster/depth/state.h"

// Copies the record's vertex count, pools, top and bottom vertices into the walk
// state, sets the chain steps from the back-face flag and refreshes the render
// target. False (draw nothing) for a vertex count outside 1..32, top and bottom
// vertices outside the ring, or a viewport without a depth surface.
bool depth_begin(const PolygonRecord* poly);

// 1 / depth of every vertex, for the untextured drivers.
void depth_vertex_inv_z();
