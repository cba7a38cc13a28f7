// The direct back end's edge record and its per-polygon state. A driver fills the
// state for its polygon before walking; the edge walkers and span routines read it.
// Everything lives in one context record (rast_direct) that tests can reset.
#pragma once
#include <cstdint>

#include "g3d/polygon.h"

// One edge of the left or right chain on the current line. Each walker fills only
// what its drivers read: x, x_step, lines_left, end_vertex and line always; u, v for
// affine drivers; intensity for Gouraud drivers; the floats on perspective left edges.
struct DirectEdge {
  int32_t x;            // 16.16 screen x on the current line
  int32_t x_step;       // per line
  int32_t lines_left;   // the current line included
  int32_t end_vertex;   // lower vertex of the current edge: the walker's place in its chain
  float inv_z;          // 1/z, u/z, v/z at the edge's exact x on the line
  float inv_z_step;
  float u_z;
  float u_z_step;
  float v_z;
  float v_z_step;
  int32_t u;            // 16.16 level-0 texels
  int32_t u_step;
  int32_t v;
  int32_t v_step;
  int32_t intensity;    // 16.16 shade rows
  int32_t intensity_step;
  int32_t line;         // screen line of the current line
};

// A span routine: draws the left edge's line between the two edges.
using DirectSpanFn = void (*)(const DirectEdge* left, const DirectEdge* right);
// An edge walker: 0 when the record now holds a new edge of at least one line, 1 when
// the chain has reached the bottom vertex.
using DirectEdgeFn = int (*)(DirectEdge* edge);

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
