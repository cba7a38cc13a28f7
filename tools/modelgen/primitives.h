// Primitive solids added to a mesh around a centre, with texture coordinates
// in texels (kTexelsPerUnit per world unit) and outward, counter-clockwise faces.
#pragma once
#include "model_builder.h"

constexpr float kTexelsPerUnit = 16.0f;

// Axis-aligned box of size (w, d, h): x, y, z.
void AddBox(BuiltMesh* m, V3 centre, V3 size, const FaceStyle& style);
// A box whose top slopes from full height at -y to zero height at +y.
void AddWedge(BuiltMesh* m, V3 centre, V3 size, const FaceStyle& style);
// A cylinder along `axis` (0 x, 1 y, 2 z) with `sides` (3..24) sides; the two
// caps are single convex faces of `sides` corners.
void AddCylinder(BuiltMesh* m, V3 centre, float radius, float length, int axis, int sides, const FaceStyle& side_style,
                 const FaceStyle& cap_style);
// A UV sphere of `rings` bands and `segments` (3..24) around.
void AddSphere(BuiltMesh* m, V3 centre, float radius, int rings, int segments, const FaceStyle& style);
