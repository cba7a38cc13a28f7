// The start of the polygon walk and the binding of a textured polygon's level that
// the direct and depth back ends share. Walk and Span are a back end's walk and span state;
// they name their fields alike.
#pragma once
#include <cstdint>

#include "g3d/polygon.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"

// A record the walk can draw: 1 to max_vertices vertices, top and bottom vertices
// inside the ring.
inline bool rast_walk_accepts(const PolygonRecord* poly, uint32_t max_vertices) {
  if (poly->vertex_count < 1 || poly->vertex_count > max_vertices) return false;
  return poly->top_vertex < poly->vertex_count && poly->bottom_vertex < poly->vertex_count;
}

// Copies the record's vertex count, pools, top and bottom vertices into the walk
// state and sets the chain steps from the back-face flag.
template <class Walk>
void rast_walk_take(Walk& w, const PolygonRecord* poly) {
  w.vertex_count = static_cast<int32_t>(poly->vertex_count);
  w.xyz = poly->xyz;
  w.uv = poly->uv;
  w.intensity = poly->intensity;
  w.top_vertex = static_cast<int32_t>(poly->top_vertex);
  w.bottom_vertex = static_cast<int32_t>(poly->bottom_vertex);
  w.left_step = poly->reversed ? -1 : 1;
  w.right_step = -w.left_step;
}

// After a texture set-up: the span state's level pixels, log2 level width, masks
// and row pitch for its mip level L. The pixel and pitch fields are named by the
// back end.
template <class Span>
void rast_bind_level(Span& s, const TextureImage* image, const uint8_t* Span::*pixels, int32_t Span::*pitch) {
  const int32_t L = s.mip_level;
  const DisplaySurface* level = image->levels[L];
  s.*pixels = level->pixels;
  s.log2_level_width = image->log2_width - L;
  s.u_mask = static_cast<int32_t>((image->u_mask >> L) << 16);
  s.v_mask = static_cast<int32_t>((image->v_mask >> L) << (image->log2_width - L));
  s.*pitch = level->format.pitch_bytes;
}
