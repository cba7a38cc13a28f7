// Three-component vectors. Axes in every space: X right, Y forward (depth in camera
// space), Z up. A Vec3 also carries Euler angles in degrees: x pitch (about X),
// y heading (about Z), z roll (about Y).
#pragma once

struct Vec3 {
  float x;
  float y;
  float z;
};

// The first argument is the destination wherever there is one.
Vec3* g3d_vec3_add(Vec3* a, const Vec3* b);
float g3d_vec3_length(const Vec3* v);
// Returns the length of src; dst = src / length, or a copy of src when the length
// is exactly 0. dst may be src.
float g3d_vec3_normalize_to(Vec3* dst, const Vec3* src);
// Returns the length of (v[0], v[1]); divides by it unless it is exactly 0.
float g3d_vec2_normalize(float v[2]);
// Returns the length; v is left unchanged when it is exactly 0.
float g3d_vec3_normalize(Vec3* v);
// Approximate length without a square root (within about 9 % of the true one),
// and v scaled by its reciprocal. The zero vector returns 0 and stays unchanged.
float g3d_vec3_normalize_fast(Vec3* v);
// dst = src * (1 / d); dst may be src.
void g3d_vec3_scale_inverse(Vec3* dst, const Vec3* src, float d);
// dst = src turned by the Euler rotation of angles; dst and src must differ.
void g3d_vec3_rotate_euler_to(Vec3* dst, const Vec3* src, const Vec3* angles);
void g3d_vec3_rotate_euler(Vec3* v, const Vec3* angles);
// Euler angles (roll 0) whose forward row points along the unit vector dir.
void g3d_vec3_to_angles(const Vec3* dir, Vec3* angles);
// (p - on_plane) . normal: a signed distance when normal has unit length.
float g3d_vec3_plane_distance(const Vec3* p, const Vec3* normal, const Vec3* on_plane);

// b - a in degrees, brought into (-180, 180]; exact for any finite a and b.
float g3d_angle_difference(float a, float b);
