// Edge walkers of the depth back end. Each advances its chain from the edge's end
// vertex to the next edge that covers at least one line (first lines by ceiling,
// 16.16 values floored, a prestep for edges of two lines or more).
// The untextured and affine walkers carry 1/z linearly along the edge: one
// reciprocal of the edge's height multiplies the difference of every quantity.
// The perspective walkers carry 1/z, u/z and v/z on the left edge from the set-up's
// screen gradients, as the direct back end's perspective walkers do.
#pragma once
#include "raster/depth/state.h"

int rast_z_solid_unlit_edge_left(DepthEdge* edge);
int rast_z_solid_unlit_edge_right(DepthEdge* edge);
int rast_z_solid_flatlit_edge_left(DepthEdge* edge);
int rast_z_solid_flatlit_edge_right(DepthEdge* edge);
int rast_z_solid_gouraud_edge_left(DepthEdge* edge);
int rast_z_solid_gouraud_edge_right(DepthEdge* edge);
int rast_z_affine_unlit_edge_left(DepthEdge* edge);
int rast_z_affine_unlit_edge_right(DepthEdge* edge);
int rast_z_affine_flatlit_edge_left(DepthEdge* edge);
int rast_z_affine_flatlit_edge_right(DepthEdge* edge);
int rast_z_affine_gouraud_edge_left(DepthEdge* edge);
int rast_z_affine_gouraud_edge_right(DepthEdge* edge);
int rast_z_persp_unlit_edge_left(DepthEdge* edge);
int rast_z_persp_unlit_edge_right(DepthEdge* edge);
int rast_z_persp_flatlit_edge_left(DepthEdge* edge);
int rast_z_persp_flatlit_edge_right(DepthEdge* edge);
int rast_z_persp_gouraud_edge_left(DepthEdge* edge);
int rast_z_persp_gouraud_edge_right(DepthEdge* edge);
