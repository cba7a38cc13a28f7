// The depth back end's edge record and per-polygon state. A driver fills the state
// for its polygon before walking; the edge walkers and span routines read it.
// Everything lives in one context record (rast_depth) that tests can reset.
#pragma once
#include <cstdint>

#include "g3d/polygon.h"
#include "raster/common/edge.h"

// The shared edge record; span routines test and write the depth buffer too.
using DepthEdge = RastEdge;
using DepthSpanFn = RastSpanFn;
using DepthEdgeFn = RastEdgeFn;

constexpr int kDepthMaxVertices = 32;

// The walk and span records keep the depth back end's own field order, which
// differs from the direct back end's.
struct DepthWalkState {
  int32_t vertex_count;
  int32_t level_count_minus_one;    // textured drivers
  float u_z[kDepthMaxVertices];     // perspective set-up
  int32_t top_vertex;
  int32_t left_step;                // +1 or -1 through the vertex ring
  DepthSpanFn current_span;         // chosen by an opaque textured driver
  int32_t bottom_vertex;
  const float* intensity;           // Gouraud drivers, in shade rows
  const ScreenVertex* xyz;
  float v_z[kDepthMaxVertices];     // perspective set-up
  int32_t right_step;
  const TexCoord* uv;               // textured drivers, level-0 texels
  float inv_z[kDepthMaxVertices];   // 1 / depth, every filled driver
};

struct DepthSpanState {
  int32_t u_mask;               // (u mask >> L) << 16
  float inv_z_step16;           // 16 x d(1/z)/dx
  int32_t v_bias;               // 0x8000 or 0x7FFF
  int32_t mip_level;            // L, also the shift from level-0 to level-L texels
  int32_t v_mask;               // (v mask >> L) << (log2 width - L)
  float d_u_z_dx, d_u_z_dy;
  int32_t span_key;             // row pitch in bytes of the level surface: picks the filler
  const uint8_t* shade;         // flat-lit textured: the polygon's row; Gouraud: the table
  float v_z_step16;
  int32_t u_bias;
  const uint8_t* texture_pixels;  // first texel of level L
  float d_v_z_dx, d_v_z_dy;
  int32_t depth_step;           // perspective: per-pixel step of the 16.16 inverse depth
  int32_t log2_level_width;     // log2 width - L
  const uint8_t* blend_table;   // translucent drivers: the current translucency map's
  float u_z_step16;
  uint8_t colour;               // untextured drivers: the colour drawn, already lit
  float d_inv_z_dy, d_inv_z_dx;
};

struct DepthContext {
  DepthWalkState walk;
  DepthSpanState span;
};

extern DepthContext rast_depth;

// Zeroes the whole context, the current span routine included.
void rast_depth_reset();
