// How a queued record is drawn: its modes limited by the render settings, its frame,
// its fall-backs and its final levels. The span buffer resolves the records it reads
// with the same functions, so a polygon looks alike on every path.
#pragma once
#include <cstdint>

#include "g3d/polygon.h"

struct PolygonDrawState {
  int32_t draw_mode;     // after the limits and fall-backs
  int32_t shading;
  int32_t texture_mode;
  TextureFrame* frame;   // null: the record draws nothing
  bool translucent;      // face flag set and a translucency map with a blend table
  bool keyed;            // textured and the image has its colour key
};

// Resolves a record. Returns 0 when the limited draw mode is 0, else 1 (whether or
// not anything will be drawn). Fall-backs: no texture set, or a set without frames,
// gives no frame; textured without an image becomes solid; a shading above 0 without
// a shade table in the record's colour map becomes unlit; translucent without a
// current translucency map with a blend table becomes opaque.
int g3d_batch_resolve(const PolygonRecord* record, PolygonDrawState* state);

// Computes the record's final levels for the resolved shading: flat shadings store
// the level in flat_level and return it; Gouraud rewrites every intensity entry and
// returns 0; unlit returns 0.
float g3d_batch_light(PolygonRecord* record, int32_t shading);

// Mip level of an image with level_count levels for a polygon whose nearest depth
// is depth, against the first three mip distances of the render settings.
int32_t g3d_mip_level(float depth, uint32_t level_count);

// Draw one record (used by the flush): 0 when the limited draw mode is 0, else 1.
int g3d_batch_draw_direct(PolygonRecord* record);
int g3d_batch_draw_zbuf(PolygonRecord* record);
