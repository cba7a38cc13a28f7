// Polygon drivers of the direct back end (no depth buffer), registered into the
// 3D library's direct driver table by rast_direct_register. The library has limited
// the modes, chosen a non-null frame, lit the levels and clipped the vertices
// (g3d/backends.h) before it calls one. A record with fewer than 1 or more than 32
// vertices, or top and bottom indices outside them, draws nothing.
#pragma once
#include "g3d/polygon.h"

struct TextureFrame;

void rast_points(PolygonRecord* poly, TextureFrame* frame);
void rast_wire(PolygonRecord* poly, TextureFrame* frame);

void rast_solid_unlit(PolygonRecord* poly, TextureFrame* frame);
void rast_solid_unlit_blend(PolygonRecord* poly, TextureFrame* frame);
void rast_solid_flatlit(PolygonRecord* poly, TextureFrame* frame, float level);
void rast_solid_flatlit_blend(PolygonRecord* poly, TextureFrame* frame, float level);
void rast_solid_gouraud(PolygonRecord* poly, TextureFrame* frame);
void rast_solid_gouraud_blend(PolygonRecord* poly, TextureFrame* frame);

#define RAST_TEXTURED_DECL(kind)                                                      \
  void rast_##kind##_unlit(PolygonRecord* poly, TextureFrame* frame);                  \
  void rast_##kind##_unlit_blend(PolygonRecord* poly, TextureFrame* frame);            \
  void rast_##kind##_unlit_keyed(PolygonRecord* poly, TextureFrame* frame);            \
  void rast_##kind##_unlit_keyed_blend(PolygonRecord* poly, TextureFrame* frame);      \
  void rast_##kind##_flatlit(PolygonRecord* poly, TextureFrame* frame, float level);   \
  void rast_##kind##_flatlit_blend(PolygonRecord* poly, TextureFrame* frame, float level); \
  void rast_##kind##_flatlit_keyed(PolygonRecord* poly, TextureFrame* frame, float level); \
  void rast_##kind##_flatlit_keyed_blend(PolygonRecord* poly, TextureFrame* frame, float level); \
  void rast_##kind##_gouraud(PolygonRecord* poly, TextureFrame* frame);                \
  void rast_##kind##_gouraud_blend(PolygonRecord* poly, TextureFrame* frame);          \
  void rast_##kind##_gouraud_keyed(PolygonRecord* poly, TextureFrame* frame);          \
  void rast_##kind##_gouraud_keyed_blend(PolygonRecord* poly, TextureFrame* frame);

RAST_TEXTURED_DECL(affine)
RAST_TEXTURED_DECL(persp)
#undef RAST_TEXTURED_DECL

// Registers the 32 drivers and the reciprocal-table start-up with the 3D library.
// Call before g3d_init.
void rast_direct_register();
