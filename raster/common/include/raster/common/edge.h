// The edge record the polygon-walking back ends (direct and depth) share: one edge
// of the left or right chain on the current line, held by the driver and passed by
// address to the walkers and the span routines. Each walker fills only what its
// drivers read: x, x_step, lines_left, end_vertex and line always; inv_z on both
// edges of the depth back end's untextured and affine polygons; inv_z, u_z and v_z
// on perspective left edges; u, v for affine drivers; intensity for Gouraud drivers.
#pragma once
#include <cstdint>

struct RastEdge {
  int32_t x;            // 16.16 screen x on the current line
  int32_t x_step;       // per line
  int32_t lines_left;   // the current line included
  int32_t end_vertex;   // lower vertex of the current edge: the walker's place in its chain
  float inv_z;          // 1/z on the current line (at the edge's exact x)
  float inv_z_step;
  float u_z;            // perspective left edges: u/z, v/z at the edge's exact x
  float u_z_step;
  float v_z;
  float v_z_step;
  int32_t u;            // 16.16 level-0 texels
  int32_t u_step;
  int32_t v;
  int32_t v_step;
  int32_t intensity;    // 16.16 shade rows
  int32_t intensity_step;
  int32_t line;         // screen line; spans draw on the left edge's line
};

// A span routine: draws the left edge's line between the two edges.
using RastSpanFn = void (*)(const RastEdge* left, const RastEdge* right);
// An edge walker: 0 when the record now holds a new edge of at least one line, 1 when
// the chain has reached the bottom vertex.
using RastEdgeFn = int (*)(RastEdge* edge);
