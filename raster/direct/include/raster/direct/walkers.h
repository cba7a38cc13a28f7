// Edge walkers of the direct back end. Each advances its chain from the edge's end
// vertex to the next edge that covers at least one line and sets up x and its
// group's attributes (16.16 values floored, first lines by ceiling, a prestep for
// edges of two lines or more). Left walkers use the left chain step, right walkers
// the right one.
#pragma once
#include "raster/direct/state.h"

int rast_solid_unlit_edge_left(DirectEdge* edge);
int rast_solid_unlit_edge_right(DirectEdge* edge);
int rast_solid_gouraud_edge_left(DirectEdge* edge);
int rast_solid_gouraud_edge_right(DirectEdge* edge);
int rast_affine_unlit_edge_left(DirectEdge* edge);
int rast_affine_unlit_edge_right(DirectEdge* edge);
int rast_affine_flatlit_edge_left(DirectEdge* edge);
int rast_affine_flatlit_edge_right(DirectEdge* edge);
int rast_affine_gouraud_edge_left(DirectEdge* edge);
int rast_affine_gouraud_edge_right(DirectEdge* edge);
// Perspective: the left edge carries 1/z, u/z and v/z; the flat-lit drivers share
// the unlit walkers. The right unlit walker is also rast_solid_unlit_edge_right.
int rast_persp_unlit_edge_left(DirectEdge* edge);
int rast_persp_unlit_edge_right(DirectEdge* edge);
int rast_persp_gouraud_edge_left(DirectEdge* edge);
int rast_persp_gouraud_edge_right(DirectEdge* edge);
