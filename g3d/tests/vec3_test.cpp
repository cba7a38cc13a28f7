/*
 * Checks the vector helpers and the angle difference on small inputs with known answers. The
 * normalising calls return the length they divided by and have to cope with a zero vector, while
 * the angle tests fix the sign convention and the ends of the ranges. Exact comparison is used
 * wherever the result can be represented, and tolerances only for the fast length and the rounded
 * quotient.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "g3d/vec3.h"

namespace {

TEST(Vec3, NormalizeLeavesZeroAlone) {
  Vec3 v = {0, 0, 0};
  EXPECT_EQ(g3d_vec3_normalize(&v), 0.0f);
  EXPECT_EQ(v.x, 0.0f);
  // Filled with 9s to show that the zero result is written out and not just skipped.
  Vec3 copy = {9, 9, 9};
  EXPECT_EQ(g3d_vec3_normalize_to(&copy, &v), 0.0f);
  EXPECT_EQ(copy.x, 0.0f);
  EXPECT_EQ(copy.z, 0.0f);

  Vec3 zero = {0, 0, 0};
  EXPECT_EQ(g3d_vec3_normalize_fast(&zero), 0.0f);
  EXPECT_FALSE(std::isnan(zero.x));
  EXPECT_EQ(zero.y, 0.0f);

  float flat[2] = {0, 0};
  EXPECT_EQ(g3d_vec2_normalize(flat), 0.0f);
  EXPECT_EQ(flat[0], 0.0f);

  Vec3 w = {3, 0, 4};
  EXPECT_EQ(g3d_vec3_normalize_to(&w, &w), 5.0f);  // may alias
  EXPECT_FLOAT_EQ(w.x, 0.6f);
}

TEST(Vec3, FastLengthStaysNearTheTrueLength) {
  for (int i = 0; i < 2000; ++i) {
    float a = std::sin(i * 0.37f) * 10, b = std::cos(i * 1.3f) * 7, c = std::sin(i * 2.1f) * 3;
    Vec3 v = {a, b, c};
    float exact = g3d_vec3_length(&v);
    float fast = g3d_vec3_normalize_fast(&v);
    // The fast length is an estimate that may be off by up to 9 percent.
    EXPECT_NEAR(fast / exact, 1.0f, 0.09f);
    // The vector is scaled by the estimate it returned, so its true length is exact / fast,
    // roughly 0.92 to 1.10, and not 1. Callers that need a true unit vector must use the exact
    // version.
    EXPECT_NEAR(g3d_vec3_length(&v), exact / fast, 1e-4f);
  }
  Vec3 axis = {0, -2, 0};
  EXPECT_EQ(g3d_vec3_normalize_fast(&axis), 2.0f);
  EXPECT_EQ(axis.y, -1.0f);
}

TEST(Vec3, DirectionToAngles) {
  struct Row {
    Vec3 dir, angles;
  };
  // Angle y is the heading, 0 along +Y and growing towards -X; angle x is the elevation, 90
  // straight up +Z. A vertical direction has no heading of its own and gets 0.
  const Row rows[] = {{{-1, 0, 0}, {0, 90, 0}},  {{0, 0, 1}, {90, 0, 0}}, {{1, 0, 0}, {0, -90, 0}},
                      {{0, -1, 0}, {0, 180, 0}}, {{0, 0, -1}, {-90, 0, 0}}};
  for (const Row& r : rows) {
    Vec3 a;
    g3d_vec3_to_angles(&r.dir, &a);
    EXPECT_EQ(a.x, r.angles.x);
    EXPECT_EQ(a.y, r.angles.y);
    EXPECT_EQ(a.z, 0.0f);
  }
  // One float step above 1, as rounding can leave a normalised vector; the elevation must stop at
  // 90 and not become NaN.
  Vec3 past = {0, 0, std::nextafter(1.0f, 2.0f)};
  Vec3 a;
  g3d_vec3_to_angles(&past, &a);
  EXPECT_EQ(a.x, 90.0f);
}

TEST(Vec3, RotateEulerAndPlaneDistance) {
  Vec3 fwd = {0, 1, 0}, turned;
  Vec3 heading90 = {0, 90, 0};
  g3d_vec3_rotate_euler_to(&turned, &fwd, &heading90);
  EXPECT_EQ(turned.x, -1.0f);
  EXPECT_EQ(turned.y, 0.0f);
  // Also shows that the call above left its source alone: a second quarter turn would end at -Y,
  // not -X.
  g3d_vec3_rotate_euler(&fwd, &heading90);
  EXPECT_EQ(fwd.x, -1.0f);

  Vec3 p = {1, 2, 7}, n = {0, 0, 1}, on = {5, 5, 3};
  // The offset from the plane point is (-4, -3, 4), and its dot product with the normal is 4.
  EXPECT_EQ(g3d_vec3_plane_distance(&p, &n, &on), 4.0f);
  Vec3 s;
  g3d_vec3_scale_inverse(&s, &p, 2);
  EXPECT_EQ(s.z, 3.5f);
}

TEST(AngleDifference, ReducesIntoHalfOpenRange) {
  struct Row {
    float a, b, expected;
  };
  // The result is b - a brought into the range above -180 up to 180. From 170 to -170 is -340,
  // which becomes 20; a difference of exactly -180 becomes 180.
  const Row rows[] = {{0, 90, 90},         {90, 0, -90},      {170, -170, 20},   {-170, 170, -20},
                      {0, 180, 180},       {180, 0, 180},     {0, -180, 180},    {10, 10, 0},
                      {0, 540, 180},       {-720, 30, 30},    {1e9f, 1e9f, 0},   {0, 359, -1},
                      {3e38f, 3e38f, 0},   {0.5f, -179.5f, 180}};
  for (const Row& r : rows) EXPECT_EQ(g3d_angle_difference(r.a, r.b), r.expected) << r.a << " " << r.b;
  for (int i = 0; i < 1000; ++i) {
    float a = std::sin(i * 1.7f) * 5000, b = std::cos(i * 0.9f) * 5000;
    float d = g3d_angle_difference(a, b);
    // Strict at the lower end, so a half turn has one value only.
    EXPECT_GT(d, -180.0f);
    EXPECT_LE(d, 180.0f);
  }
  // Just above -180 in double, which rounds to -180 in float.
  EXPECT_EQ(g3d_angle_difference(180.0f, std::nextafter(0.0f, 1.0f)), 180.0f);
}

}  // namespace
