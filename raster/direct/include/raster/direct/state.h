// The direct back end's edge record and its per-polygon state. A driver fills the
// state for its polygon before walking; the edge walkers and span routines read it.
// Everything lives in one context record (rast_direct) that tests can reset.
#pragma once
#include <cstdint>

#include "g3d/polygon.h"
#include "raster/common/edge.h"

// The shared edge record; span routines draw into the current camera's frame.
using DirectEdge = RastEdge;
using DirectSpanFn = RastSpanFn;
using DirectEdgeFn = RastEdgeFn;

constexpr int kDirectMaxVertices = 32;

struct DirectWalkState {
  int32_t vertex_count;
  int32_t level_count_minus_one;  // textured drivers
  int32_t top_vertex;
  int32_t bottom_vertex;
  int32_t left_step;              // +1 or -1 through the vertex ring
  int32_t right_step;
  const ScreenVertex* xyz;
  const TexCoord* uv;             // textured drivers
  const float* intensity;         // Gouraud drivers, in shade rows
  float inv_z[kDirectMaxVertices];  // written by the perspective set-up
  float u_z[kDirectMaxVertices];
  float v_z[kDirectMaxVertices];
  DirectSpanFn current_filler;    // chosen by an opaque textured driver
};

struct DirectSpanState {
  const uint8_t* blend_table;   // translucent drivers: the current translucency map's
  uint8_t colour;               // untextured drivers: the colour drawn
  const uint8_t* shade;         // flat-lit textured: the polygon's row; Gouraud: the table
  int32_t mip_level;            // L, also the shift from level-0 to level-L texels
  const uint8_t* level_pixels;
  int32_t log2_level_width;     // log2 width - L
  int32_t u_mask;               // (u mask >> L) << 16
  int32_t v_mask;               // (v mask >> L) << (log2 width - L)
  int32_t row_pitch;            // bytes per row of the level surface: picks the filler
  int32_t u_bias;               // 0x8000 or 0x7FFF
  int32_t v_bias;
  float d_inv_z_dx, d_inv_z_dy;  // screen gradients from the perspective set-up
  float d_u_z_dx, d_u_z_dy;
  float d_v_z_dx, d_v_z_dy;
  float inv_z_step16, u_z_step16, v_z_step16;  // 16 x the x gradients
};

struct DirectContext {
  DirectWalkState walk;
  DirectSpanState span;
};

extern DirectContext rast_direct;

// Zeroes the whole context, the current filler included.
void rast_direct_reset();
