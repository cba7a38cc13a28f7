// Vector arithmetic by value for the collision and physics files, and the
// snapping rule they share: a value within kCollSnapEpsilon of 0 counts as 0.
#pragma once
#include <cmath>
#include <cstdint>

#include "g3d/vec3.h"
#include "src/tuning.h"

inline Vec3 coll_add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 coll_sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 coll_scale(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
// a + b x s
inline Vec3 coll_madd(const Vec3& a, const Vec3& b, float s) {
  return {a.x + b.x * s, a.y + b.y * s, a.z + b.z * s};
}
inline float coll_dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 coll_cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float coll_length(const Vec3& a) { return std::sqrt(coll_dot(a, a)); }
// The unit vector along a; a itself when its length is 0.
inline Vec3 coll_unit(const Vec3& a) {
  float len = coll_length(a);
  return len > 0.0f ? coll_scale(a, 1.0f / len) : a;
}
inline float coll_snap(float v) { return std::fabs(v) < kCollSnapEpsilon ? 0.0f : v; }
inline Vec3 coll_snap(const Vec3& v) { return {coll_snap(v.x), coll_snap(v.y), coll_snap(v.z)}; }
inline bool coll_is_zero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
