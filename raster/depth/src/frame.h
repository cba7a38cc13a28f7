// The driver frame every filled-polygon driver of the depth back end follows.
#pragma once
#include "raster/depth/state.h"

struct TextureImage;

// Copies the record's vertex count, pools, top and bottom vertices into the walk
// state, sets the chain steps from the back-face flag and refreshes the render
// target. False (draw nothing) for a vertex count outside 1..32, top and bottom
// vertices outside the ring, or a viewport without a depth surface.
bool depth_begin(const PolygonRecord* poly);

// 1 / depth of every vertex, for the untextured drivers.
void depth_vertex_inv_z();

// Sets up both first edges from the top vertex; false when either chain is done.
bool depth_first_edges(DepthEdge* left, DepthEdge* right, DepthEdgeFn left_walker,
                       DepthEdgeFn right_walker);

// Draws line after line until either chain reaches the bottom vertex.
void depth_lines(DepthEdge* left, DepthEdge* right, DepthEdgeFn left_walker,
                 DepthEdgeFn right_walker, DepthSpanFn span);

// After a texture set-up: the level-L pixels, log2 width, masks and row pitch.
void depth_bind_level(const TextureImage* image);
