// Polygon drivers of the depth back end, registered into the 3D library's depth
// driver table by rast_depth_register. The library has limited the modes, chosen a
// non-null frame, lit the levels and clipped the vertices (g3d/backends.h) before
// it calls one. Filled drivers test and write the viewport's 16-bit inverse-depth
// buffer (raster/common/depth_word.h); points and outlines neither test nor write
// it. A record with fewer than 1 or more than 32 vertices, top and bottom indices
// outside them, or (filled drivers) a viewport without a depth surface draws nothing.
#pragma once
#include "g3d/polygon.h"

struct TextureFrame;

void rast_z_points(PolygonRecord* poly, TextureFrame* frame);
void rast_z_wire(PolygonRecord* poly, TextureFrame* frame);

void rast_z_solid_unlit(PolygonRecord* poly, TextureFrame* frame);
void rast_z_solid_unlit_blend(PolygonRecord* poly, TextureFrame* frame);
void rast_z_solid_flatlit(PolygonRecord* poly, TextureFrame* frame, float level);
void rast_z_solid_flatlit_blend(PolygonRecord* poly, TextureFrame* frame, float level);
void rast_z_solid_gouraud(PolygonRecord* poly, TextureFrame* frame);
void rast_z_solid_gouraud_blend(PolygonRecord* poly, TextureFrame* frame);

#define RAST_Z_TEXTURED_DECL(kind)                                                       \
  void rast_z_##kind##_unlit(PolygonRecord* poly, TextureFrame* frame);                   \
  void rast_z_##kind##_unlit_blend(PolygonRecord* poly, TextureFrame* frame);             \
  void rast_z_##kind##_unlit_keyed(PolygonRecord* poly, TextureFrame* frame);             \
  void rast_z_##kind##_unlit_keyed_blend(PolygonRecord* poly, TextureFrame* frame);       \
  void rast_z_##kind##_flatlit(PolygonRecord* poly, TextureFrame* frame, float level);    \
  void rast_z_##kind##_flatlit_blend(PolygonRecord* poly, TextureFrame* frame, float level); \
  void rast_z_##kind##_flatlit_keyed(PolygonRecord* poly, TextureFrame* frame, float level); \
  void rast_z_##kind##_flatlit_keyed_blend(PolygonRecord* poly, TextureFrame* frame, float level); \
  void rast_z_##kind##_gouraud(PolygonRecord* poly, TextureFrame* frame);                 \
  void rast_z_##kind##_gouraud_blend(PolygonRecord* poly, TextureFrame* frame);           \
  void rast_z_##kind##_gouraud_keyed(PolygonRecord* poly, TextureFrame* frame);           \
  void rast_z_##kind##_gouraud_keyed_blend(PolygonRecord* poly, TextureFrame* frame);

RAST_Z_TEXTURED_DECL(affine)
RAST_Z_TEXTURED_DECL(persp)
#undef RAST_Z_TEXTURED_DECL

// Registers the 32 drivers and the reciprocal-table start-up with the 3D library.
// Call before g3d_init.
void rast_depth_register();
