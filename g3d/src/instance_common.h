// What the drawers of scene instances share: the object's place and clip state
// for the current camera, the mode limits, and the light simplification of their
// polygons.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct Matrix34;
struct PolygonRecord;
struct SceneInstance;

// The placement's translation in camera space.
Vec3 g3d_inst_camera_centre(const Matrix34* placement);
// With cull flag G3D_CULL_OBJECTS the sphere test of centre and radius against the
// current frustum, else the instance's precomputed clip_state.
int32_t g3d_inst_clip_state(const SceneInstance* instance, const Vec3* centre, float radius);
// Render flag G3D_FLAG_AMBIENT set and the camera's ambient at or above 1.0.
bool g3d_full_ambient();
// The polygon's floor: the camera's ambient with G3D_FLAG_AMBIENT, else 0.
float g3d_polygon_ambient();
// The current shade map is the current translucency map: full brightness then
// needs no shading at all.
bool g3d_same_shade_map();
// The smallest of three limits.
inline int32_t g3d_min3(int32_t a, int32_t b, int32_t c) {
  int32_t m = a < b ? a : b;
  return m < c ? m : c;
}
// The simplification of an unlit-by-the-library polygon (sprites, beams): with its
// flat level preset, full ambient gives unlit under the same map, else flat at
// 1.0; flat at or above 1.0 under the same map gives unlit, at or below 0 the base
// level.
void g3d_simplify_flat(PolygonRecord* record);
