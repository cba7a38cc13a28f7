// Texture set-ups run by the textured drivers before walking. Both read the walk
// state (vertices, texture coordinates, level count), choose the mip level and the
// rounding biases as the direct back end's set-ups do, and write the 1/z of every
// vertex. The perspective one also writes u/z and v/z per vertex, their screen
// gradients and the per-pixel depth step trunc(d(1/z)/dx * 65536).
#pragma once

void rast_z_texture_setup_affine(float nearest_depth);
void rast_z_texture_setup_persp(float nearest_depth);
