// 3x4 placement matrices applied to row vectors: p' = p.x * x_row + p.y * y_row +
// p.z * z_row + translation. For a placement the three rows are the object's right,
// forward and up axes in the parent space and translation is its origin.
// "a then b" means p' = (p * a) * b. Angles are degrees; Euler triples are applied
// roll (about Y) first, then pitch (about X), then heading (about Z).
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct Matrix34 {
  Vec3 x_row;
  Vec3 y_row;
  Vec3 z_row;
  Vec3 translation;
};

extern const Matrix34 g3d_matrix_identity;

// Builders. Translation is 0 unless stated.
Matrix34* g3d_matrix_from_euler(Matrix34* m, const Vec3* angles);
void g3d_matrix_from_euler_pos(Matrix34* m, const Vec3* angles, const Vec3* pos);
void g3d_matrix_translation(Matrix34* m, const Vec3* v);
void g3d_matrix_scaling(Matrix34* m, const Vec3* s);
// Right-hand rotation by degrees about a unit axis.
void g3d_matrix_from_axis_angle(Matrix34* m, const Vec3* axis, float degrees);
// Rotation whose y_row is dir (not normalised); translation is left as it was.
void g3d_matrix_from_direction(Matrix34* m, const Vec3* dir);
// Placement at eye looking at target, rolled by roll degrees about the view axis.
// An eye on its target looks along +Y.
void g3d_matrix_look_at(Matrix34* m, const Vec3* eye, const Vec3* target, float roll);

// Inverse of a rotation-plus-translation with orthonormal rows; out must not be in.
void g3d_matrix_invert_rigid(Matrix34* out, const Matrix34* in);
// Euler angles of an orthonormal rotation: pitch in [-90, 90], heading and roll in
// [-180, 180]. Looking straight up or down gives heading 0 and the turn in roll.
void g3d_matrix_to_euler(const Matrix34* m, Vec3* angles);
// Rebuilds orthonormal rows; the direction of y_row survives exactly.
void g3d_matrix_orthonormalize(Matrix34* m);

// Products. No output may alias an input.
// out = b then a.
void g3d_matrix_multiply(Matrix34* out, const Matrix34* a, const Matrix34* b);
// m := n then m (n works in m's local frame).
void g3d_matrix_premultiply(Matrix34* m, const Matrix34* n);
// m := m then n (n works in the parent frame).
void g3d_matrix_postmultiply(Matrix34* m, const Matrix34* n);
void g3d_matrix_rotate_local(Matrix34* m, const Vec3* angles);
void g3d_matrix_rotate_parent(Matrix34* m, const Vec3* angles);
// translation += v * R.
void g3d_matrix_translate_local(Matrix34* m, const Vec3* v);
void g3d_matrix_translate_parent(Matrix34* m, const Vec3* v);
// Every row, translation included, scaled componentwise by s.
void g3d_matrix_scale_parent(Matrix34* m, const Vec3* s);

// Vector and point transforms. Separate destinations must not alias the source.
void g3d_matrix_rotate_vec(Vec3* dst, const Vec3* src, const Matrix34* m);
// dst = src * transpose(R).
void g3d_matrix_unrotate_vec(Vec3* dst, const Vec3* src, const Matrix34* m);
void g3d_matrix_rotate_vec_in_place(Vec3* v, const Matrix34* m);
void g3d_matrix_transform_point(Vec3* dst, const Vec3* src, const Matrix34* m);
void g3d_matrix_transform_point_in_place(Vec3* v, const Matrix34* m);
// dst[i] = src[i] * R + t for i < count; the bulk path for mesh vertices.
void g3d_matrix_transform_points(const Matrix34* m, const Vec3* src, Vec3* dst, uint32_t count);
