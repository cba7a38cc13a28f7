// The driver frame every filled-polygon driver of the direct back end follows.
#pragma once
#include "raster/direct/state.h"

struct TextureImage;

// Copies the record's vertex count, pools, top and bottom vertices into the walk
// state, sets the chain steps from the back-face flag.
// False (draw nothing) for a vertex count outside 1..32 or top and bottom vertices
// outside the ring.
bool direct_begin(const PolygonRecord* poly);

// Sets up both first edges from the top vertex; false when either chain is done.
bool direct_first_edges(DirectEdge* left, DirectEdge* right, DirectEdgeFn left_walker,
                        DirectEdgeFn right_walker);

// Draws line after line until either chain reaches the bottom vertex.
void direct_lines(DirectEdge* left, DirectEdge* right, DirectEdgeFn left_walker,
                  DirectEdgeFn right_walker, DirectSpanFn span);

// After a texture set-up: the level-L pixels, log2 width, masks and row pitch.
void direct_bind_level(const TextureImage* image);
