// The driver frame every filled-polygon driver of the direct back end follows.
#pragma once
#include "raster/direct/state.h"

// Copies the record's vertex count, pools, top and bottom vertices into the walk
// state, sets the chain steps from the back-face flag.
// False (draw nothing) for a vertex count outside 1..32 or top and bottom vertices
// outside the ring.
bool direct_begin(const PolygonRecord* poly);
