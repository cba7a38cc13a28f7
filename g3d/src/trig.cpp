#include "g3d/trig.h"

#include <cmath>

// Only IEEE basic operations, sqrt and fmod (all exactly rounded) are used, so the
// results do not depend on the C library's transcendental functions.
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / kPi;

// 1 / n! for the Taylor series below, evaluated once by the compiler.
constexpr double inverse_factorial(int n) {
  double f = 1.0;
  for (int i = 2; i <= n; ++i) f *= i;
  return 1.0 / f;
}

// Signed Taylor coefficients, highest power first: sine t^15 .. t^1, cosine
// t^16 .. t^0.
constexpr double kSinCoefficients[] = {
    -inverse_factorial(15), inverse_factorial(13), -inverse_factorial(11), inverse_factorial(9),
    -inverse_factorial(7),  inverse_factorial(5),  -inverse_factorial(3),  1.0};
constexpr double kCosCoefficients[] = {
    inverse_factorial(16), -inverse_factorial(14), inverse_factorial(12), -inverse_factorial(10),
    inverse_factorial(8),  -inverse_factorial(6),  inverse_factorial(4),  -inverse_factorial(2),
    1.0};

// Taylor series about 0 for |t| <= pi/4 in Horner form; the first omitted terms
// are below 1e-16 of the result, far under half a float ulp.
double sin_small(double t) {
  double t2 = t * t;
  double p = 0.0;
  for (double c : kSinCoefficients) p = p * t2 + c;
  return p * t;
}

double cos_small(double t) {
  double t2 = t * t;
  double p = 0.0;
  for (double c : kCosCoefficients) p = p * t2 + c;
  return p;
}

// Sine and cosine of an angle in degrees. The angle is reduced to [0, 360) exactly
// (fmod is exact), then to a quadrant and an offset r in [0, 90) by exact
// subtraction, and r above 45 is taken from the complementary angle.
void sin_cos_degrees(double degrees, double* s, double* c) {
  double a = degrees;
  if (a < 0.0 || a >= 360.0) {
    a = std::fmod(a, 360.0);
    if (a < 0.0) a += 360.0;
  }
  int quadrant = 0;
  while (a >= 90.0) {
    a -= 90.0;
    ++quadrant;
  }
  double sr, cr;
  if (a <= 45.0) {
    sr = sin_small(a * kRadiansPerDegree);
    cr = cos_small(a * kRadiansPerDegree);
  } else {
    double b = (90.0 - a) * kRadiansPerDegree;
    sr = cos_small(b);
    cr = sin_small(b);
  }
  switch (quadrant & 3) {
    case 0: *s = sr; *c = cr; break;
    case 1: *s = cr; *c = -sr; break;
    case 2: *s = -sr; *c = -cr; break;
    default: *s = -cr; *c = sr; break;
  }
}

// Arc tangent in radians for 0 <= z <= 1: three argument halvings,
// atan z = 2 atan(z / (1 + sqrt(1 + z^2))), bring z below 0.1, where the series
// converges to double precision in 12 terms.
double atan_unit(double z) {
  for (int i = 0; i < 3; ++i) z = z / (1.0 + std::sqrt(1.0 + z * z));
  double z2 = z * z;
  double sum = 0.0;
  double power = z;
  for (int n = 0; n < 12; ++n) {
    double term = power / (2 * n + 1);
    sum += (n & 1) ? -term : term;
    power *= z2;
  }
  return sum * 8.0;
}

// atan2 in degrees, in (-180, 180].
double atan2_degrees(double y, double x) {
  if (y == 0.0) return x < 0.0 ? 180.0 : 0.0;
  if (x == 0.0) return y > 0.0 ? 90.0 : -90.0;
  double ax = std::fabs(x), ay = std::fabs(y);
  double a;
  if (ay == ax) {
    a = 45.0;
  } else if (ay < ax) {
    a = atan_unit(ay / ax) * kDegreesPerRadian;
  } else {
    a = 90.0 - atan_unit(ax / ay) * kDegreesPerRadian;
  }
  if (x < 0.0) a = 180.0 - a;
  return y < 0.0 ? -a : a;
}

}  // namespace

void g3d_sin_cos(float degrees, float* sine, float* cosine) {
  double s, c;
  sin_cos_degrees(degrees, &s, &c);
  *sine = static_cast<float>(s);
  *cosine = static_cast<float>(c);
}

float g3d_tan(float degrees) {
  double s, c;
  sin_cos_degrees(degrees, &s, &c);
  double a = std::fabs(std::fmod(static_cast<double>(degrees), 180.0));
  if (a == 45.0 || a == 135.0) return (s < 0.0) == (c < 0.0) ? 1.0f : -1.0f;
  return static_cast<float>(s / c);
}

float g3d_asin(float x) {
  if (!(x == x)) return 0.0f;
  if (x >= 1.0f) return 90.0f;
  if (x <= -1.0f) return -90.0f;
  double d = x;
  return static_cast<float>(atan2_degrees(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float g3d_atan2(float y, float x) {
  if (!(y == y) || !(x == x)) return 0.0f;
  float a = static_cast<float>(atan2_degrees(y, x));
  return a == -180.0f ? 180.0f : a;  // just above -180 may round onto it
}
