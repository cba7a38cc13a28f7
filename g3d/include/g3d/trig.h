// Trigonometry in degrees, our own and independent of the C library, so that results
// are the same on every platform and build. Arguments are reduced in degrees; the
// results are exact at multiples of 90 degrees, tan(45) is 1, asin(+-1) is +-90 and
// atan2 is exact on the axes. Internally double precision, rounded once to float.
#pragma once

void g3d_sin_cos(float degrees, float* sine, float* cosine);
float g3d_tan(float degrees);
// Degrees in [-90, 90]; arguments beyond [-1, 1] are clamped, NaN gives 0.
float g3d_asin(float x);
// Degrees in (-180, 180]: the angle of the point (x, y) from the +x axis, so that
// atan2(0, -1) is 180. (0, 0) gives 0.
float g3d_atan2(float y, float x);
