/*
 * Builds and repairs placement matrices whose rows are the x, y and z axes plus a translation,
 * with y pointing forward and z up. The direction-based builders get the missing axes from cross
 * products, and switch to a fallback axis when the direction is too close to vertical for the up
 * vector to give a sideways axis.
 */
#include "g3d/matrix.h"
#include "g3d/trig.h"
#include "src/tuning.h"
#include "src/vec3_ops.h"

namespace {
constexpr Vec3 kUp = {0.0f, 0.0f, 1.0f};
}

void g3d_matrix_translation(Matrix34* m, const Vec3* v) {
  *m = g3d_matrix_identity;
  m->translation = *v;
}

void g3d_matrix_scaling(Matrix34* m, const Vec3* s) {
  *m = {{s->x, 0, 0}, {0, s->y, 0}, {0, 0, s->z}, {0, 0, 0}};
}

// The axis must have unit length, because z squared is derived from x and y. A turn of 90 degrees
// about +z gives x_row (0, 1, 0) and y_row (-1, 0, 0).
void g3d_matrix_from_axis_angle(Matrix34* m, const Vec3* axis, float degrees) {
  float s, c;
  g3d_sin_cos(degrees, &s, &c);
  m->translation = {0, 0, 0};
  float x = axis->x, y = axis->y, z = axis->z;
  float x2 = x * x, y2 = y * y;
  float q = x2 + y2;
  // A vertical axis whose z rounded just below 1 has q = 0: take it as vertical,
  // since the general form divides by q.
  if (z >= 1.0f || (q == 0.0f && z > 0.0f)) {
    m->x_row = {c, s, 0};
    m->y_row = {-s, c, 0};
    m->z_row = {0, 0, 1};
    return;
  }
  // Any axis with q = 0 that gets here does not point up, so it counts as pointing down, which
  // reverses the sign of the sine.
  if (z <= -1.0f || q == 0.0f) {
    m->x_row = {c, -s, 0};
    m->y_row = {s, c, 0};
    m->z_row = {0, 0, 1};
    return;
  }
  float t = 1.0f - c;
  float h = 1.0f - x2 - y2;  // z squared for a unit axis
  // For a unit axis the quotient equals 1 - x2, so the diagonal term is the usual x2 + c * (1 -
  // x2).
  m->x_row = {x2 + c * (x2 * h + y2) / q, x * y * t + z * s, x * z * t - y * s};
  m->y_row = {x * y * t - z * s, y2 + c * (y2 * h + x2) / q, y * z * t + x * s};
  m->z_row = {x * z * t + y * s, y * z * t - x * s, h + c * q};
}

// Expects a unit direction, since it is copied as it stands into y_row. Direction (0, 1, 0) gives
// the identity axes. The translation is not written.
void g3d_matrix_from_direction(Matrix34* m, const Vec3* dir) {
  m->y_row = *dir;
  m->x_row = g3d_cross(*dir, kUp);
  // A zero length means the direction is parallel to up, so z_row is built first from the fallback
  // axis and x_row follows from it.
  if (g3d_vec3_normalize(&m->x_row) == 0.0f) {
    m->z_row = g3d_cross(kDirectionFallbackAxis, *dir);
    g3d_vec3_normalize(&m->z_row);
    m->x_row = g3d_cross(m->y_row, m->z_row);
  } else {
    m->z_row = g3d_cross(m->x_row, m->y_row);
  }
}

void g3d_matrix_look_at(Matrix34* m, const Vec3* eye, const Vec3* target, float roll) {
  Vec3 forward = g3d_sub(*target, *eye);
  // A zero axis would make the roll rotation divide by zero.
  if (g3d_vec3_normalize(&forward) == 0.0f) forward = {0.0f, 1.0f, 0.0f};
  Matrix34 rolled;
  g3d_matrix_from_axis_angle(&rolled, &forward, roll);
  Vec3 reference = kUp;
  float along = g3d_dot(forward, kUp);
  // Near vertical, the cross product with up would be too short to give a steady x axis. Looking
  // up uses the opposite of the axis used when looking down.
  if ((along < 0.0f ? -along : along) > kLookAtParallelThreshold) {
    reference = kLookAtFallbackAxis;
    if (forward.z > 0.0f) reference = {-reference.x, -reference.y, -reference.z};
  }
  g3d_matrix_rotate_vec_in_place(&reference, &rolled);
  m->y_row = forward;
  m->x_row = g3d_cross(forward, reference);
  // The reference is generally not perpendicular to forward, so the cross product comes out
  // shorter than 1.
  g3d_vec3_normalize(&m->x_row);
  m->z_row = g3d_cross(m->x_row, m->y_row);
  g3d_vec3_normalize(&m->z_row);
  m->translation = *eye;
}

// Transposing inverts only a pure rotation, so a scaled matrix does not come out right. The two
// pointers must differ, because rows of in are still read after out is written. A plain
// translation of (3, 0, 0) becomes (-3, 0, 0).
void g3d_matrix_invert_rigid(Matrix34* out, const Matrix34* in) {
  out->x_row = {in->x_row.x, in->y_row.x, in->z_row.x};
  out->y_row = {in->x_row.y, in->y_row.y, in->z_row.y};
  out->z_row = {in->x_row.z, in->y_row.z, in->z_row.z};
  const Vec3& t = in->translation;
  out->translation = {-g3d_dot(t, in->x_row), -g3d_dot(t, in->y_row), -g3d_dot(t, in->z_row)};
}

// y_row keeps its direction and x_row gives way. The last product needs no normalising, as its
// factors are perpendicular unit vectors. x_row and y_row must not be parallel on entry.
void g3d_matrix_orthonormalize(Matrix34* m) {
  m->z_row = g3d_cross(m->x_row, m->y_row);
  g3d_vec3_normalize(&m->y_row);
  g3d_vec3_normalize(&m->z_row);
  m->x_row = g3d_cross(m->y_row, m->z_row);
}
