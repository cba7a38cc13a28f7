#include "raster/depth/texture_setup.h"

#include "platform/rounding.h"
#include "raster/common/texture_setup.h"
#include "raster/depth/state.h"
#include "frame.h"

void rast_z_texture_setup_affine(float nearest_depth) {
  depth_vertex_inv_z();
  rast_setup_affine(rast_depth.walk, rast_depth.span, nearest_depth);
}

// The depth step is the per-pixel step of Z for perspective spans.
void rast_z_texture_setup_persp(float nearest_depth) {
  DepthSpanState& s = rast_depth.span;
  rast_setup_persp(rast_depth.walk, s, nearest_depth);
  s.depth_step = rnd_trunc(double(s.d_inv_z_dx) * 65536.0);
}
