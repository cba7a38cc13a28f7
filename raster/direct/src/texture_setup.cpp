/*
 * Runs the shared texture setup on rast_direct's walk and span, the state the edge walkers also
 * use.
 */
#include "raster/direct/texture_setup.h"

#include "raster/common/texture_setup.h"
#include "raster/direct/state.h"

void rast_texture_setup_affine(float nearest_depth) {
  rast_setup_affine(rast_direct.walk, rast_direct.span, nearest_depth);
}

void rast_texture_setup_persp(float nearest_depth) {
  rast_setup_persp(rast_direct.walk, rast_direct.span, nearest_depth);
}
