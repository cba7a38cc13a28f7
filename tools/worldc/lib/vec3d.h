// Double-precision vectors for building geometry; the world file stores floats.
#pragma once
#include <cmath>

namespace worldc {

struct Vec3d {
  double x = 0, y = 0, z = 0;
};

inline Vec3d operator+(Vec3d a, Vec3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3d operator-(Vec3d a, Vec3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3d operator*(Vec3d a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double Dot(Vec3d a, Vec3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3d Cross(Vec3d a, Vec3d b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Length(Vec3d a) { return std::sqrt(Dot(a, a)); }
// The unit vector along a; a must not be zero.
inline Vec3d Unit(Vec3d a) { return a * (1.0 / Length(a)); }

}  // namespace worldc
