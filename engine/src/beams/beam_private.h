// What the beam files share.
#pragma once

#include "g3d/vec3.h"

// The two unit axes across a segment of unit direction d along which its
// ribbons are spread: a = unit(d x e) with e = (d.y, d.z, d.x) (the world axis
// of d's smallest component when d x e is zero), b = unit(d x a).
void beam_ribbon_axes(const Vec3& d, Vec3* a, Vec3* b);
