/*
 * Supplies the left and right edge steppers of the untextured, affine and perspective depth
 * polygons. Each one is a fixed instance of a single shared walker, and its flags choose which
 * values the edge carries along. All of them work on the walk and span state in rast_depth, so
 * that state has to be set up for the polygon before an edge is walked.
 */
#include "raster/depth/walkers.h"

#include "raster/common/edge_walk.h"

namespace {

// Untextured and affine edges carry 1/z from their vertices, every gradient through
// one reciprocal of the edge's height.
constexpr int kLinear = kRastWalkInvZ | kRastWalkRecipMul;

template <int A, bool kLeft>
int walk(DepthEdge* e) {
  return rast_walk_edge<A, kLeft>(e, rast_depth.walk, rast_depth.span);
}

}  // namespace

int rast_z_solid_unlit_edge_left(DepthEdge* e) { return walk<kLinear, true>(e); }
int rast_z_solid_unlit_edge_right(DepthEdge* e) { return walk<kLinear, false>(e); }
int rast_z_solid_flatlit_edge_left(DepthEdge* e) { return walk<kLinear, true>(e); }
int rast_z_solid_flatlit_edge_right(DepthEdge* e) { return walk<kLinear, false>(e); }
int rast_z_solid_gouraud_edge_left(DepthEdge* e) { return walk<kLinear | kRastWalkI, true>(e); }
int rast_z_solid_gouraud_edge_right(DepthEdge* e) { return walk<kLinear | kRastWalkI, false>(e); }
// Affine spans take their u and v steps from the difference between the two edges, so both sides
// carry them.
int rast_z_affine_unlit_edge_left(DepthEdge* e) { return walk<kLinear | kRastWalkUV, true>(e); }
int rast_z_affine_unlit_edge_right(DepthEdge* e) { return walk<kLinear | kRastWalkUV, false>(e); }
int rast_z_affine_flatlit_edge_left(DepthEdge* e) { return walk<kLinear | kRastWalkUV, true>(e); }
int rast_z_affine_flatlit_edge_right(DepthEdge* e) { return walk<kLinear | kRastWalkUV, false>(e); }
int rast_z_affine_gouraud_edge_left(DepthEdge* e) {
  return walk<kLinear | kRastWalkUV | kRastWalkI, true>(e);
}
int rast_z_affine_gouraud_edge_right(DepthEdge* e) {
  return walk<kLinear | kRastWalkUV | kRastWalkI, false>(e);
}
int rast_z_persp_unlit_edge_left(DepthEdge* e) { return walk<kRastWalkPersp, true>(e); }
// No flags: a perspective span takes 1/z, u/z and v/z from the left edge and the polygon's
// gradients, and needs only x here.
int rast_z_persp_unlit_edge_right(DepthEdge* e) { return walk<0, false>(e); }
int rast_z_persp_flatlit_edge_left(DepthEdge* e) { return walk<kRastWalkPersp, true>(e); }
int rast_z_persp_flatlit_edge_right(DepthEdge* e) { return walk<0, false>(e); }
int rast_z_persp_gouraud_edge_left(DepthEdge* e) {
  return walk<kRastWalkPersp | kRastWalkI | kRastWalkRecipMul, true>(e);
}
// Intensity is still interpolated from edge to edge, so the right side carries it.
int rast_z_persp_gouraud_edge_right(DepthEdge* e) {
  return walk<kRastWalkI | kRastWalkRecipMul, false>(e);
}
