/*
 * Holds the one context record and resets it by assigning a value-initialised copy.
 */
#include "raster/depth/state.h"

DepthContext rast_depth;

void rast_depth_reset() { rast_depth = DepthContext{}; }
