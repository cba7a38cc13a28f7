/*
 * Steps polygon edges by binding the shared edge walker to rast_direct's walk and span state. Each
 * entry point fixes at compile time which values its edge carries and which side it is on. Unlit
 * and flat-lit affine edges carry the same values, so their walkers are identical.
 */
#include "raster/direct/walkers.h"

#include "raster/common/edge_walk.h"

namespace {

template <int A, bool kLeft>
int walk(DirectEdge* e) {
  return rast_walk_edge<A, kLeft>(e, rast_direct.walk, rast_direct.span);
}

}  // namespace

int rast_solid_unlit_edge_left(DirectEdge* e) { return walk<0, true>(e); }
int rast_solid_unlit_edge_right(DirectEdge* e) { return walk<0, false>(e); }
int rast_solid_gouraud_edge_left(DirectEdge* e) { return walk<kRastWalkI, true>(e); }
int rast_solid_gouraud_edge_right(DirectEdge* e) { return walk<kRastWalkI, false>(e); }
int rast_affine_unlit_edge_left(DirectEdge* e) { return walk<kRastWalkUV, true>(e); }
int rast_affine_unlit_edge_right(DirectEdge* e) { return walk<kRastWalkUV, false>(e); }
int rast_affine_flatlit_edge_left(DirectEdge* e) { return walk<kRastWalkUV, true>(e); }
int rast_affine_flatlit_edge_right(DirectEdge* e) { return walk<kRastWalkUV, false>(e); }
int rast_affine_gouraud_edge_left(DirectEdge* e) { return walk<kRastWalkUV | kRastWalkI, true>(e); }
int rast_affine_gouraud_edge_right(DirectEdge* e) { return walk<kRastWalkUV | kRastWalkI, false>(e); }
int rast_persp_unlit_edge_left(DirectEdge* e) { return walk<kRastWalkPersp, true>(e); }
// No perspective values are walked here: the span starts from the left edge's and steps them by x
// gradients.
int rast_persp_unlit_edge_right(DirectEdge* e) { return walk<0, false>(e); }
int rast_persp_gouraud_edge_left(DirectEdge* e) {
  return walk<kRastWalkPersp | kRastWalkI | kRastWalkRecipMul, true>(e);
}
// Intensity is needed on this side too, since the span derives its slope from the difference
// between both edges.
int rast_persp_gouraud_edge_right(DirectEdge* e) { return walk<kRastWalkI | kRastWalkRecipMul, false>(e); }
