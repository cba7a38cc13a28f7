/*
 * Defines the shared context, which static storage zeroes at start-up, just as a reset does.
 */
#include "raster/direct/state.h"

DirectContext rast_direct;

void rast_direct_reset() { rast_direct = DirectContext{}; }
