/*
 * Applies a matrix to vectors, either by rotation alone or with the translation added. The
 * in-place forms copy the input and call the two-pointer forms, which need dst and src to be
 * different vectors: dst->x is written before src->x is read for y and z.
 */
#include "g3d/matrix.h"

void g3d_matrix_rotate_vec(Vec3* dst, const Vec3* src, const Matrix34* m) {
  dst->x = src->x * m->x_row.x + src->y * m->y_row.x + src->z * m->z_row.x;
  dst->y = src->x * m->x_row.y + src->y * m->y_row.y + src->z * m->z_row.y;
  dst->z = src->x * m->x_row.z + src->y * m->y_row.z + src->z * m->z_row.z;
}

// Takes dot products with the rows, which multiplies by the transpose. This undoes
// g3d_matrix_rotate_vec only while the rows are perpendicular and of unit length.
void g3d_matrix_unrotate_vec(Vec3* dst, const Vec3* src, const Matrix34* m) {
  dst->x = src->x * m->x_row.x + src->y * m->x_row.y + src->z * m->x_row.z;
  dst->y = src->x * m->y_row.x + src->y * m->y_row.y + src->z * m->y_row.z;
  dst->z = src->x * m->z_row.x + src->y * m->z_row.y + src->z * m->z_row.z;
}

void g3d_matrix_rotate_vec_in_place(Vec3* v, const Matrix34* m) {
  Vec3 src = *v;
  g3d_matrix_rotate_vec(v, &src, m);
}

void g3d_matrix_transform_point(Vec3* dst, const Vec3* src, const Matrix34* m) {
  dst->x = src->x * m->x_row.x + src->y * m->y_row.x + src->z * m->z_row.x + m->translation.x;
  dst->y = src->x * m->x_row.y + src->y * m->y_row.y + src->z * m->z_row.y + m->translation.y;
  dst->z = src->x * m->x_row.z + src->y * m->y_row.z + src->z * m->z_row.z + m->translation.z;
}

void g3d_matrix_transform_point_in_place(Vec3* v, const Matrix34* m) {
  Vec3 src = *v;
  g3d_matrix_transform_point(v, &src, m);
}

void g3d_matrix_transform_points(const Matrix34* m, const Vec3* src, Vec3* dst, uint32_t count) {
  const Matrix34 r = *m;  // one copy, so the stores cannot alias the matrix
  for (uint32_t i = 0; i < count; ++i) g3d_matrix_transform_point(&dst[i], &src[i], &r);
}
