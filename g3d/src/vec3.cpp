/*
 * Vector arithmetic on plain structs: sums, lengths, normalising, rotation and angles. The
 * normalising functions return the length they divided by and leave a zero vector unchanged, so
 * callers can detect it by the 0. Rotations by Euler angles build a matrix first and apply that.
 */
#include "g3d/vec3.h"

#include <cmath>
#include <utility>

#include "g3d/matrix.h"
#include "g3d/trig.h"
#include "src/tuning.h"

Vec3* g3d_vec3_add(Vec3* a, const Vec3* b) {
  a->x += b->x;
  a->y += b->y;
  a->z += b->z;
  return a;
}

float g3d_vec3_length(const Vec3* v) {
  return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
}

float g3d_vec3_normalize_to(Vec3* dst, const Vec3* src) {
  float length = g3d_vec3_length(src);
  if (length == 0.0f) {
    *dst = *src;
  } else {
    dst->x = src->x / length;
    dst->y = src->y / length;
    dst->z = src->z / length;
  }
  return length;
}

float g3d_vec2_normalize(float v[2]) {
  float length = std::sqrt(v[0] * v[0] + v[1] * v[1]);
  if (length != 0.0f) {
    v[0] /= length;
    v[1] /= length;
  }
  return length;
}

namespace {

// Divides v by its length unless that is zero; returns the length.
float divide_by_length(Vec3* v, float length) {
  // Multiplies by one reciprocal, so the last bits may differ from the three divisions in
  // g3d_vec3_normalize_to.
  if (length != 0.0f) g3d_vec3_scale_inverse(v, v, length);
  return length;
}

}  // namespace

float g3d_vec3_normalize(Vec3* v) {
  return divide_by_length(v, g3d_vec3_length(v));
}

float g3d_vec3_normalize_fast(Vec3* v) {
  float a = std::fabs(v->x), b = std::fabs(v->y), c = std::fabs(v->z);
  // Three compare-and-swap steps leave a >= b >= c. For (3, 4, 0) the estimate is 4 + 11/32 * 3 =
  // 5.03125, against a true length of 5.
  if (a < b) std::swap(a, b);
  if (b < c) std::swap(b, c);
  if (a < b) std::swap(a, b);
  float length = a + kFastLengthMiddleWeight * b + kFastLengthSmallestWeight * c;
  return divide_by_length(v, length);
}

void g3d_vec3_scale_inverse(Vec3* dst, const Vec3* src, float d) {
  float inverse = 1.0f / d;
  dst->x = src->x * inverse;
  dst->y = src->y * inverse;
  dst->z = src->z * inverse;
}

void g3d_vec3_rotate_euler_to(Vec3* dst, const Vec3* src, const Vec3* angles) {
  Matrix34 m;
  g3d_matrix_from_euler(&m, angles);
  g3d_matrix_rotate_vec(dst, src, &m);
}

void g3d_vec3_rotate_euler(Vec3* v, const Vec3* angles) {
  Matrix34 m;
  g3d_matrix_from_euler(&m, angles);
  g3d_matrix_rotate_vec_in_place(v, &m);
}

// Needs a unit vector, as z is taken directly as a sine. Direction (-1, 0, 0) gives a y angle of
// 90; the z angle is 0 because a direction does not determine it.
void g3d_vec3_to_angles(const Vec3* dir, Vec3* angles) {
  angles->x = g3d_asin(dir->z);  // clamped: a unit z may round just past 1
  angles->y = g3d_atan2(-dir->x, dir->y);
  angles->z = 0.0f;
}

// Signed: positive on the side the normal points to, and a true distance only for a unit normal.
float g3d_vec3_plane_distance(const Vec3* p, const Vec3* normal, const Vec3* on_plane) {
  return (p->x - on_plane->x) * normal->x + (p->y - on_plane->y) * normal->y +
         (p->z - on_plane->z) * normal->z;
}

// The turn from a to b, in (-180, 180]. From 350 to 10 the raw difference is -340, and one step of
// 360 makes it 20.
float g3d_angle_difference(float a, float b) {
  // Each angle reduces exactly below 360 in magnitude; their difference is then
  // exact in double, and so are the steps of 360.
  double d = std::fmod(static_cast<double>(b), 360.0) - std::fmod(static_cast<double>(a), 360.0);
  while (d > 180.0) d -= 360.0;
  while (d <= -180.0) d += 360.0;
  float result = static_cast<float>(d);
  return result == -180.0f ? 180.0f : result;  // rounding may land on -180
}
