/*
 * Tests the matrix library: Euler and axis-angle construction, look-at, products, inverses and
 * steps in local or parent axes. A matrix holds its x, y and z axes as rows plus a translation,
 * and rotating (0, 1, 0) yields the y row, the forward direction. Euler angles come as pitch,
 * heading and roll in degrees. Many checks build the same result in two ways, or go there and
 * back, and compare with ExpectNear, where a tolerance of 0 asks for exact equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "g3d/matrix.h"
#include "src/vec3_ops.h"

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

void ExpectNear(const Matrix34& a, const Matrix34& b, float tolerance) {
  ExpectNear(a.x_row, b.x_row, tolerance);
  ExpectNear(a.y_row, b.y_row, tolerance);
  ExpectNear(a.z_row, b.z_row, tolerance);
  ExpectNear(a.translation, b.translation, tolerance);
}

// All nine dot products show that the rows have unit length and stand at right angles. A mirrored
// matrix would pass those as well, so the cross product is needed to reject it.
void ExpectOrthonormal(const Matrix34& m) {
  const Vec3* rows[] = {&m.x_row, &m.y_row, &m.z_row};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(std::isnan(rows[i]->x) || std::isnan(rows[i]->y) || std::isnan(rows[i]->z));
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(g3d_dot(*rows[i], *rows[j]), i == j ? 1.0f : 0.0f, 1e-5f);
  }
  Vec3 z = g3d_cross(m.x_row, m.y_row);  // right-handed
  ExpectNear(z, m.z_row, 1e-5f);
}

// Difference of two angles modulo 360, in [0, 180].
float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  // For 179 and -179 the raw difference is 358, and 360 - 358 = 2 is returned.
  return d > 180.0f ? 360.0f - d : d;
}

TEST(MatrixEuler, ExamplesAreExact) {
  struct Row {
    Vec3 angles, in, out;
  };
  const Row rows[] = {{{0, 90, 0}, {0, 1, 0}, {-1, 0, 0}},
                      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                      {{0, 0, 90}, {0, 0, 1}, {1, 0, 0}},
                      {{0, 0, 0}, {3, -4, 5}, {3, -4, 5}}};
  for (const Row& r : rows) {
    Matrix34 m;
    EXPECT_EQ(g3d_matrix_from_euler(&m, &r.angles), &m);
    Vec3 out;
    g3d_matrix_rotate_vec(&out, &r.in, &m);
    // The comparison is exact: a plain float cosine of 90 degrees gives about -4e-8 and not 0, so
    // quarter turns must come out as whole numbers.
    EXPECT_EQ(out.x, r.out.x);
    EXPECT_EQ(out.y, r.out.y);
    EXPECT_EQ(out.z, r.out.z);
    Vec3 back;
    g3d_matrix_to_euler(&m, &back);
    EXPECT_EQ(back.x, r.angles.x);
    EXPECT_EQ(back.y, r.angles.y);
    EXPECT_EQ(back.z, r.angles.z);
  }
  Matrix34 id;
  const Vec3 zero = {0, 0, 0};
  g3d_matrix_from_euler(&id, &zero);
  ExpectNear(id, g3d_matrix_identity, 0);
}

TEST(MatrixEuler, RandomRoundTrip) {
  std::mt19937 rng(1234);
  // Pitch stays clear of 90 degrees, where heading and roll turn about the same axis and can no
  // longer be recovered separately.
  std::uniform_real_distribution<float> pitch(-89.0f, 89.0f), turn(-180.0f, 180.0f);
  for (int i = 0; i < 10000; ++i) {
    Vec3 a = {pitch(rng), turn(rng), turn(rng)};
    Matrix34 m, rebuilt;
    g3d_matrix_from_euler(&m, &a);
    Vec3 b;
    g3d_matrix_to_euler(&m, &b);
    ASSERT_LT(AngleGap(a.x, b.x), 0.05f) << i;
    ASSERT_LT(AngleGap(a.y, b.y), 0.05f) << i;
    ASSERT_LT(AngleGap(a.z, b.z), 0.05f) << i;
    g3d_matrix_from_euler(&rebuilt, &b);
    ExpectNear(rebuilt, m, 1e-3f);
  }
}

// With the forward row vertical, heading and roll act about one axis. The conversion returns
// heading 0 and puts the joint turn in roll, so the angles can differ from the input while the
// rebuilt matrix must still match.
TEST(MatrixEuler, VerticalPutsTheTurnInRoll) {
  for (float roll : {0.0f, 30.0f, -75.0f, 150.0f}) {
    for (float heading : {0.0f, 40.0f}) {
      for (float pitch : {90.0f, -90.0f}) {
        Matrix34 m;
        const Vec3 a = {pitch, heading, roll};
        g3d_matrix_from_euler(&m, &a);
        Vec3 b;
        g3d_matrix_to_euler(&m, &b);
        EXPECT_EQ(b.x, pitch);
        EXPECT_EQ(b.y, 0.0f);
        Matrix34 rebuilt;
        g3d_matrix_from_euler(&rebuilt, &b);
        ExpectNear(rebuilt, m, 1e-5f);
      }
    }
  }
}

TEST(MatrixEuler, RowsPastUnitLengthGiveNoNaN) {
  // The next float above 1, about 1.00000012. Rounding can leave a row element this large, and an
  // arc sine or arc cosine of it would be NaN.
  const float past = std::nextafter(1.0f, 2.0f);
  Matrix34 vertical = {{past, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, 0}};
  Vec3 a;
  g3d_matrix_to_euler(&vertical, &a);
  EXPECT_EQ(a.x, 90.0f);
  EXPECT_EQ(a.z, 0.0f);
  Matrix34 level = {{past, 0, 0}, {0, past, 0}, {0, 0, past}, {0, 0, 0}};
  g3d_matrix_to_euler(&level, &a);
  EXPECT_EQ(a.x, 0.0f);
  EXPECT_EQ(a.y, 0.0f);
  EXPECT_EQ(a.z, 0.0f);
}

TEST(MatrixBuild, AxisAngleMatchesHeading) {
  for (float degrees : {0.0f, 30.0f, 90.0f, -135.0f}) {
    Matrix34 about_up, about_down, heading;
    // Turning about the down axis by an angle equals a heading of minus that angle, hence the
    // second comparison with back.
    const Vec3 up = {0, 0, 1}, down = {0, 0, -1}, h = {0, degrees, 0}, back = {0, -degrees, 0};
    g3d_matrix_from_axis_angle(&about_up, &up, degrees);
    g3d_matrix_from_axis_angle(&about_down, &down, degrees);
    g3d_matrix_from_euler(&heading, &h);
    ExpectNear(about_up, heading, 0);
    g3d_matrix_from_euler(&heading, &back);
    ExpectNear(about_down, heading, 0);
  }
  // A general axis: right-hand rotation, orthonormal, the axis fixed.
  Vec3 axis = {1, 2, 2};
  g3d_vec3_normalize(&axis);
  Matrix34 m;
  g3d_matrix_from_axis_angle(&m, &axis, 70);
  ExpectOrthonormal(m);
  Vec3 fixed;
  g3d_matrix_rotate_vec(&fixed, &axis, &m);
  ExpectNear(fixed, axis, 1e-6f);
  const Vec3 x_axis = {1, 0, 0};
  g3d_matrix_from_axis_angle(&m, &x_axis, 90);
  const Vec3 fwd = {0, 1, 0};
  Vec3 raised;
  g3d_matrix_rotate_vec(&raised, &fwd, &m);
  ExpectNear(raised, {0, 0, 1}, 1e-6f);
}

TEST(MatrixBuild, DirectionAndLookAt) {
  Matrix34 m = g3d_matrix_identity;
  // A position set beforehand shows that g3d_matrix_from_direction keeps the translation.
  m.translation = {7, 8, 9};
  const Vec3 up = {0, 0, 1};
  g3d_matrix_from_direction(&m, &up);
  Matrix34 pitched;
  const Vec3 p90 = {90, 0, 0};
  g3d_matrix_from_euler(&pitched, &p90);
  pitched.translation = {7, 8, 9};
  ExpectNear(m, pitched, 0);
  // The length is 1.5, so a normalised forward row would start with 0.667 and not with the 1
  // expected below.
  const Vec3 slant = {1, 1, 0.5f};
  g3d_matrix_from_direction(&m, &slant);
  EXPECT_EQ(m.y_row.x, 1.0f);  // not normalised
  EXPECT_NEAR(g3d_dot(m.x_row, m.y_row), 0.0f, 1e-6f);
  EXPECT_NEAR(g3d_dot(m.z_row, m.y_row), 0.0f, 1e-6f);

  // Straight up and down, at distances whose unit z rounds below 1, and rolled.
  const Vec3 eye = {1, 2, 3};
  for (float dz : {10.0f, 49.0f, 97.0f, -10.0f, -49.0f}) {
    for (float roll : {0.0f, 45.0f}) {
      const Vec3 target = {1, 2, 3 + dz};
      g3d_matrix_look_at(&m, &eye, &target, roll);
      ExpectOrthonormal(m);
      ExpectNear(m.translation, eye, 0);
    }
  }
  // Ten units ahead along +Y at the eye's height, so without roll the rows are the world axes.
  const Vec3 level = {1, 12, 3};
  g3d_matrix_look_at(&m, &eye, &level, 0);
  ExpectNear(m.x_row, {1, 0, 0}, 1e-6f);
  ExpectNear(m.z_row, {0, 0, 1}, 1e-6f);
  g3d_matrix_look_at(&m, &eye, &level, 90);
  ExpectNear(m.z_row, {1, 0, 0}, 1e-6f);  // positive roll tips up toward +X
  // Eye and target coincide and give no direction; the result must still be a proper rotation.
  g3d_matrix_look_at(&m, &eye, &eye, 0);
  ExpectOrthonormal(m);
}

TEST(MatrixProduct, OrderInverseAndTransforms) {
  Matrix34 a, b, ab;
  const Vec3 angles_a = {10, 20, 30}, pos_a = {1, 2, 3}, angles_b = {-40, 100, 5}, pos_b = {-4, 0, 9};
  g3d_matrix_from_euler_pos(&a, &angles_a, &pos_a);
  g3d_matrix_from_euler_pos(&b, &angles_b, &pos_b);
  // ab applies b first and then a, as the two single steps below confirm.
  g3d_matrix_multiply(&ab, &a, &b);
  const Vec3 p = {0.5f, -7, 2};
  Vec3 through_b, then_a, direct;
  g3d_matrix_transform_point(&through_b, &p, &b);
  g3d_matrix_transform_point(&then_a, &through_b, &a);
  g3d_matrix_transform_point(&direct, &p, &ab);
  ExpectNear(direct, then_a, 1e-5f);

  Matrix34 m = a;
  // Starting from m = a, premultiply gives ab, the product that applies b first; postmultiply
  // gives ba, which applies b last.
  g3d_matrix_premultiply(&m, &b);
  ExpectNear(m, ab, 0);
  Matrix34 ba;
  g3d_matrix_multiply(&ba, &b, &a);
  m = a;
  g3d_matrix_postmultiply(&m, &b);
  ExpectNear(m, ba, 0);

  Matrix34 inverse, identity;
  g3d_matrix_invert_rigid(&inverse, &a);
  g3d_matrix_multiply(&identity, &a, &inverse);
  ExpectNear(identity, g3d_matrix_identity, 1e-6f);
  g3d_matrix_multiply(&identity, &inverse, &a);
  ExpectNear(identity, g3d_matrix_identity, 1e-6f);

  Vec3 rotated, back;
  g3d_matrix_rotate_vec(&rotated, &p, &a);
  g3d_matrix_unrotate_vec(&back, &rotated, &a);
  ExpectNear(back, p, 1e-5f);

  Vec3 points[3] = {p, {1, 0, 0}, {0, 0, 0}}, out[3];
  g3d_matrix_transform_points(&a, points, out, 3);
  for (int i = 0; i < 3; ++i) {
    Vec3 one = points[i];
    g3d_matrix_transform_point_in_place(&one, &a);
    ExpectNear(out[i], one, 0);
  }
  // The third point is the origin, so the translation is all that remains of the transform.
  ExpectNear(out[2], pos_a, 0);
}

TEST(MatrixProduct, LocalAndParentSteps) {
  Matrix34 m;
  // A heading of 90 turns forward from +Y to -X. The same step therefore takes x from 5 to 4 in
  // local axes, but y from 0 to 1 in parent axes.
  const Vec3 heading90 = {0, 90, 0}, origin = {5, 0, 0};
  g3d_matrix_from_euler_pos(&m, &heading90, &origin);
  const Vec3 step = {0, 1, 0};
  Matrix34 local = m, parent = m;
  g3d_matrix_translate_local(&local, &step);   // one step along its own forward (-X)
  g3d_matrix_translate_parent(&parent, &step);  // one step along the parent's +Y
  ExpectNear(local.translation, {4, 0, 0}, 1e-6f);
  ExpectNear(parent.translation, {5, 1, 0}, 0);

  const Vec3 pitch90 = {90, 0, 0};
  Matrix34 rl = m, rp = m;
  g3d_matrix_rotate_local(&rl, &pitch90);
  g3d_matrix_rotate_parent(&rp, &pitch90);
  ExpectNear(rl.y_row, {0, 0, 1}, 1e-6f);   // forward raised about its own side axis
  ExpectNear(rl.translation, origin, 0);
  ExpectNear(rp.y_row, {-1, 0, 0}, 1e-6f);  // forward lies on the parent's X axis
  ExpectNear(rp.translation, {5, 0, 0}, 1e-6f);

  Matrix34 s = m;
  const Vec3 scale = {2, 3, 4};
  // Scaling acts along the parent's axes: x components double, so position 5 becomes 10 and
  // forward (-1, 0, 0) becomes (-2, 0, 0).
  g3d_matrix_scale_parent(&s, &scale);
  ExpectNear(s.translation, {10, 0, 0}, 0);
  ExpectNear(s.y_row, {-2, 0, 0}, 0);
  Matrix34 sc;
  g3d_matrix_scaling(&sc, &scale);
  EXPECT_EQ(sc.z_row.z, 4.0f);
  EXPECT_EQ(sc.x_row.y, 0.0f);

  Matrix34 skewed = {{1, 0.1f, 0}, {0.2f, 2, 0}, {0, 0.3f, 1}, {1, 1, 1}};
  // The y row is the reference: orthonormalising brings it to unit length without turning it, and
  // the other two rows are fitted to it.
  Vec3 dir = skewed.y_row;
  g3d_vec3_normalize(&dir);
  g3d_matrix_orthonormalize(&skewed);
  ExpectOrthonormal(skewed);
  ExpectNear(skewed.y_row, dir, 0);
}

}  // namespace
