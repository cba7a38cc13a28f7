// The line loop the direct and depth back ends share: the first edge of each chain
// from the top vertex, then a span on every line with both edges stepped down,
// each edge handed back to its walker when its lines run out.
// Edge is a back end's edge record (x, u, v, intensity and their 16.16 steps; inv_z,
// u_z, v_z and their float steps; lines_left, end_vertex, line). EdgeFn returns 0 with
// a new edge in the record, 1 at the bottom of the chain.
#pragma once
#include <cstdint>

#include "raster/common/edge.h"
#include "raster/common/fixed.h"

// Zeroes both records and walks to the first edge of each chain from `top`; false
// when either chain covers no line.
template <class Edge, class EdgeFn>
bool rast_first_edges(Edge* left, Edge* right, EdgeFn left_walker, EdgeFn right_walker, int32_t top) {
  *left = Edge{};
  *right = Edge{};
  left->end_vertex = top;
  if (left_walker(left)) return false;
  right->end_vertex = top;
  return right_walker(right) == 0;
}

// One line down the edge; fields a walker did not set are 0 and stay so.
template <class Edge>
inline void rast_edge_advance(Edge* e) {
  e->x = fx_add(e->x, e->x_step);
  e->u = fx_add(e->u, e->u_step);
  e->v = fx_add(e->v, e->v_step);
  e->intensity = fx_add(e->intensity, e->intensity_step);
  e->inv_z += e->inv_z_step;
  e->u_z += e->u_z_step;
  e->v_z += e->v_z_step;
  e->line += 1;
}

// Spans down to the bottom of the first chain to end.
template <class Edge, class EdgeFn, class SpanFn>
void rast_lines(Edge* left, Edge* right, EdgeFn left_walker, EdgeFn right_walker, SpanFn span) {
  for (;;) {
    span(left, right);
    if (--left->lines_left == 0) {
      if (left_walker(left)) return;
    } else {
      rast_edge_advance(left);
    }
    if (--right->lines_left == 0) {
      if (right_walker(right)) return;
    } else {
      rast_edge_advance(right);
    }
  }
}

// The whole walk of a polygon from its top vertex: a span on every line it covers.
inline void rast_walk(int32_t top, RastEdgeFn left_walker, RastEdgeFn right_walker, RastSpanFn span) {
  RastEdge left, right;
  if (rast_first_edges(&left, &right, left_walker, right_walker, top)) {
    rast_lines(&left, &right, left_walker, right_walker, span);
  }
}
