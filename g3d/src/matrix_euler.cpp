/*
 * Converts between three Euler angles and a rotation matrix, and turns existing matrices by such
 * angles. The angles vector holds pitch in x, heading in y and roll in z. The way back reads pitch
 * and heading from y_row, which roll does not affect, and only then roll from x_row. Both rotate
 * functions build a temporary matrix without translation and leave the product to the premultiply
 * or postmultiply routine.
 */
#include <cmath>

#include "g3d/matrix.h"
#include "g3d/trig.h"
#include "src/tuning.h"

const Matrix34 g3d_matrix_identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};

// R = Ry(roll) * Rx(pitch) * Rz(heading) for row vectors.
Matrix34* g3d_matrix_from_euler(Matrix34* m, const Vec3* angles) {
  float sp, cp, sh, ch, sr, cr;
  g3d_sin_cos(angles->x, &sp, &cp);
  g3d_sin_cos(angles->y, &sh, &ch);
  g3d_sin_cos(angles->z, &sr, &cr);
  m->x_row = {cr * ch - sr * sp * sh, cr * sh + sr * sp * ch, -sr * cp};
  m->y_row = {-sh * cp, ch * cp, sp};
  m->z_row = {sr * ch + cr * sp * sh, sr * sh - cr * sp * ch, cr * cp};
  m->translation = {0, 0, 0};
  return m;
}

void g3d_matrix_from_euler_pos(Matrix34* m, const Vec3* angles, const Vec3* pos) {
  g3d_matrix_from_euler(m, angles);
  m->translation = *pos;
}

// Every arc sine goes through g3d_asin, which clamps: rows that rounding left a
// hair past unit length give 0 or 90 degrees, never NaN.
void g3d_matrix_to_euler(const Matrix34* m, Vec3* angles) {
  const Vec3& X = m->x_row;
  const Vec3& Y = m->y_row;
  float h = std::sqrt(Y.x * Y.x + Y.y * Y.y);
  float pitch, heading, roll;
  // h is the size of the cosine of pitch. Near zero, heading and roll turn about the same axis, so
  // heading is fixed at 0 and roll takes the whole turn.
  if (h < kEulerVerticalEpsilon) {
    heading = 0.0f;
    pitch = 90.0f;
    roll = 90.0f - g3d_asin(X.x);
    if ((X.y < 0.0f && Y.z > 0.0f) || (X.y > 0.0f && Y.z < 0.0f)) roll = -roll;
  } else {
    heading = 90.0f - g3d_asin(Y.y / h);
    if (Y.x > 0.0f) heading = -heading;
    pitch = h >= 1.0f ? 0.0f : 90.0f - g3d_asin(h);
    float k = (X.x * Y.y - X.y * Y.x) / h;
    if (k >= 1.0f) {
      roll = 0.0f;
    } else if (k <= -1.0f) {
      roll = 180.0f;
    } else {
      roll = 90.0f - g3d_asin(k);
    }
    if (X.z > 0.0f) roll = -roll;
  }
  if (Y.z < 0.0f) pitch = -pitch;
  angles->x = pitch;
  angles->y = heading;
  angles->z = roll;
}

void g3d_matrix_rotate_local(Matrix34* m, const Vec3* angles) {
  Matrix34 r;
  g3d_matrix_from_euler(&r, angles);
  g3d_matrix_premultiply(m, &r);
}

// The translation turns as well: a heading of 90 moves an offset of (1, 0, 0) to (0, 1, 0).
void g3d_matrix_rotate_parent(Matrix34* m, const Vec3* angles) {
  Matrix34 r;
  g3d_matrix_from_euler(&r, angles);
  g3d_matrix_postmultiply(m, &r);
}
