/*
 * Composes matrices for row vectors: the product applies b first and then a, so a is the parent of
 * b. The premultiply and postmultiply forms differ only in which side the old matrix takes, and
 * both copy it first. The translate and scale functions change a matrix directly.
 */
#include <initializer_list>

#include "g3d/matrix.h"

namespace {

// v * R of a's rotation.
inline Vec3 rotate(const Vec3& v, const Matrix34& a) {
  return {v.x * a.x_row.x + v.y * a.y_row.x + v.z * a.z_row.x,
          v.x * a.x_row.y + v.y * a.y_row.y + v.z * a.z_row.y,
          v.x * a.x_row.z + v.y * a.y_row.z + v.z * a.z_row.z};
}

}  // namespace

// out must not be a, because a's rows are still read after out's first row is written.
void g3d_matrix_multiply(Matrix34* out, const Matrix34* a, const Matrix34* b) {
  out->x_row = rotate(b->x_row, *a);
  out->y_row = rotate(b->y_row, *a);
  out->z_row = rotate(b->z_row, *a);
  Vec3 t = rotate(b->translation, *a);
  out->translation = {t.x + a->translation.x, t.y + a->translation.y, t.z + a->translation.z};
}

void g3d_matrix_premultiply(Matrix34* m, const Matrix34* n) {
  Matrix34 old = *m;
  g3d_matrix_multiply(m, &old, n);
}

void g3d_matrix_postmultiply(Matrix34* m, const Matrix34* n) {
  Matrix34 old = *m;
  g3d_matrix_multiply(m, n, &old);
}

void g3d_matrix_translate_local(Matrix34* m, const Vec3* v) {
  Vec3 t = rotate(*v, *m);
  m->translation.x += t.x;
  m->translation.y += t.y;
  m->translation.z += t.z;
}

void g3d_matrix_translate_parent(Matrix34* m, const Vec3* v) {
  g3d_vec3_add(&m->translation, v);
}

void g3d_matrix_scale_parent(Matrix34* m, const Vec3* s) {
  for (Vec3* row : {&m->x_row, &m->y_row, &m->z_row, &m->translation}) {
    row->x *= s->x;
    row->y *= s->y;
    row->z *= s->z;
  }
}
