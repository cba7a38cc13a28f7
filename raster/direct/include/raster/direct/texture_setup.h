// Texture set-ups run by the textured drivers before walking. Both read the walk
// state (vertices, texture coordinates, level count) and choose the mip level and
// the rounding biases; the perspective one also writes per-vertex 1/z, u/z, v/z and
// their screen gradients. A degenerate reference triangle gives zero gradients and
// so biases of 0x8000.
#pragma once

void rast_texture_setup_affine(float nearest_depth);
void rast_texture_setup_persp(float nearest_depth);
