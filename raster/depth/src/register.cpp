/*
 * Builds the depth back end's driver table and hands it to the 3D library with the function that
 * fills the reciprocal tables. That function is only passed on here, not called.
 */
#include "g3d/backends.h"
#include "raster/common/recip.h"
#include "raster/depth/drivers.h"

void rast_depth_register() {
  // Drivers without a level drop the one the dispatch passes.
#define NO_LEVEL(fn) [](PolygonRecord* p, TextureFrame* f, float) { fn(p, f); }
// Captureless lambdas convert to plain function pointers, so wrapped drivers can sit beside the
// flat-lit ones, which already take a level.
#define TEXTURED(kind)                                                                          \
  NO_LEVEL(rast_z_##kind##_unlit), NO_LEVEL(rast_z_##kind##_unlit_blend),                       \
      NO_LEVEL(rast_z_##kind##_unlit_keyed), NO_LEVEL(rast_z_##kind##_unlit_keyed_blend),       \
      rast_z_##kind##_flatlit, rast_z_##kind##_flatlit_blend, rast_z_##kind##_flatlit_keyed,    \
      rast_z_##kind##_flatlit_keyed_blend, NO_LEVEL(rast_z_##kind##_gouraud),                   \
      NO_LEVEL(rast_z_##kind##_gouraud_blend), NO_LEVEL(rast_z_##kind##_gouraud_keyed),         \
      NO_LEVEL(rast_z_##kind##_gouraud_keyed_blend)
  // Entries are found by position, so their order must match the library's driver numbering: 8
  // untextured, then 12 affine and 12 perspective. Being static, the table outlives this call.
  static const G3dDriver drivers[G3D_DRIVER_COUNT] = {
      NO_LEVEL(rast_z_points),        NO_LEVEL(rast_z_wire),
      NO_LEVEL(rast_z_solid_unlit),   NO_LEVEL(rast_z_solid_unlit_blend),
      rast_z_solid_flatlit,           rast_z_solid_flatlit_blend,
      NO_LEVEL(rast_z_solid_gouraud), NO_LEVEL(rast_z_solid_gouraud_blend),
      TEXTURED(affine),               TEXTURED(persp),
  };
#undef TEXTURED
#undef NO_LEVEL
  g3d_register_drivers(G3D_BACKEND_DEPTH, drivers);
  g3d_register_reciprocals(rast_init_reciprocals);
}
