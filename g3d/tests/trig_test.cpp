/*
 * Checks the degree-based trigonometry in two ways: exact equality at angles whose results callers
 * may compare directly, and closeness to the double-precision library over a sweep. The inverse
 * functions are also held to fixed answers for input out of range, NaN and the zero vector.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "g3d/trig.h"

namespace {

TEST(Trig, ExactAtQuarterTurnsAndKeyAngles) {
  struct Row {
    float degrees, sine, cosine;
  };
  // Converting to radians in float first would not pass, as the sine of a rounded pi is about
  // -9e-8, not 0. EXPECT_EQ takes -0 and 0 as equal, so the sign of a zero is not checked.
  const Row rows[] = {{0, 0, 1},        {90, 1, 0},    {180, 0, -1},  {270, -1, 0},
                      {360, 0, 1},      {-90, -1, 0},  {-180, 0, -1}, {450, 1, 0},
                      {-720, 0, 1},     {36000, 0, 1}, {30, 0.5f, std::sqrt(3.0f) / 2},
                      {-150, -0.5f, -std::sqrt(3.0f) / 2}};
  for (const Row& r : rows) {
    float s, c;
    g3d_sin_cos(r.degrees, &s, &c);
    EXPECT_EQ(s, r.sine) << r.degrees;
    EXPECT_EQ(c, r.cosine) << r.degrees;
  }
  EXPECT_EQ(g3d_tan(45), 1.0f);
  EXPECT_EQ(g3d_tan(-45), -1.0f);
  EXPECT_EQ(g3d_tan(135), -1.0f);
  EXPECT_EQ(g3d_tan(0), 0.0f);
}

TEST(Trig, AgreesWithDoublePrecisionEverywhere) {
  for (int i = -7200; i <= 7200; ++i) {
    float d = i * 0.1f;
    float s, c;
    g3d_sin_cos(d, &s, &c);
    // Starts from the rounded float d, not from i / 10. Near 720 degrees rounding alone can shift
    // the angle by 3e-5 degrees, or 5e-7 radians, half the tolerance.
    double r = static_cast<double>(d) * 3.14159265358979323846 / 180.0;
    EXPECT_NEAR(s, std::sin(r), 1e-6) << d;
    EXPECT_NEAR(c, std::cos(r), 1e-6) << d;
  }
}

TEST(Trig, InverseFunctions) {
  EXPECT_EQ(g3d_asin(1), 90.0f);
  EXPECT_EQ(g3d_asin(-1), -90.0f);
  EXPECT_EQ(g3d_asin(0), 0.0f);
  EXPECT_EQ(g3d_asin(0.5f), 30.0f);
  EXPECT_EQ(g3d_asin(std::nextafter(1.0f, 2.0f)), 90.0f);  // clamped, not NaN
  EXPECT_EQ(g3d_asin(-1.5f), -90.0f);
  EXPECT_EQ(g3d_asin(NAN), 0.0f);

  struct Row {
    float y, x, degrees;
  };
  // Results lie above -180 and go up to 180. A y of -0 with negative x gives 180, where std::atan2
  // would give minus pi.
  const Row rows[] = {{0, 1, 0},   {1, 0, 90},   {0, -1, 180}, {-1, 0, -90}, {0, 0, 0},
                      {1, 1, 45},  {1, -1, 135}, {-1, -1, -135}, {-0.0f, -1, 180},
                      {3, 0, 90},  {0, 5, 0}};
  for (const Row& r : rows) EXPECT_EQ(g3d_atan2(r.y, r.x), r.degrees) << r.y << "," << r.x;
  for (int i = -180; i < 180; ++i) {
    double r = i * 3.14159265358979323846 / 180.0;
    EXPECT_NEAR(g3d_atan2(static_cast<float>(std::sin(r)), static_cast<float>(std::cos(r))),
                i == -180 ? 180.0 : i, 1e-4);
  }
}

}  // namespace
