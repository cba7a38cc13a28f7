// Small inline vector helpers shared by the library's sources.
#pragma once
#include "g3d/vec3.h"

inline float g3d_dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vec3 g3d_cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline Vec3 g3d_sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The rectangle about c that faces the camera (camera space: X right, Y depth,
// Z up), from the bottom-left corner counter-clockwise as the camera sees it.
inline void g3d_facing_rect(Vec3 out[4], const Vec3& c, float half_width, float half_height) {
  out[0] = {c.x - half_width, c.y, c.z - half_height};
  out[1] = {c.x + half_width, c.y, c.z - half_height};
  out[2] = {c.x + half_width, c.y, c.z + half_height};
  out[3] = {c.x - half_width, c.y, c.z + half_height};
}
