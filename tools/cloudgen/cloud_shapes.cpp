/*
 * Lays out a ring, shell or helix point by point from the index alone, so the same arguments give
 * the same cloud each time; the output list is cleared first.
 */
#include "cloud_shapes.h"

#include <cmath>

namespace cloudgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The golden angle in radians: successive points of the shell never line up.
constexpr double kGoldenAngle = kPi * (3.0 - 2.2360679774997896964);

Vec3 At(double x, double y, double z) { return {float(x), float(y), float(z)}; }

}  // namespace

bool MakeShape(const std::string& shape, uint32_t count, float radius, uint32_t frames,
               std::vector<CloudPoint>* points) {
  points->clear();
  const double r = radius;
  for (uint32_t i = 0; i < count; ++i) {
    // A single point would divide by zero, so it sits at the start.
    const double t = count > 1 ? double(i) / double(count - 1) : 0.0;
    Vec3 p;
    if (shape == "ring") {
      const double a = 2.0 * kPi * double(i) / double(count);
      p = At(r * std::cos(a), 0.0, r * std::sin(a));
    } else if (shape == "shell") {
      // Heights sit mid-band, missing the poles: 4 points give 0.75, 0.25, -0.25 and -0.75, and
      // bands of equal height cover equal area.
      const double z = 1.0 - 2.0 * (double(i) + 0.5) / double(count);
      const double across = std::sqrt(1.0 - z * z), a = kGoldenAngle * double(i);
      p = At(r * across * std::cos(a), r * across * std::sin(a), r * z);
    } else if (shape == "helix") {
      const double a = 4.0 * kPi * t;
      p = At(0.5 * r * std::cos(a), 0.5 * r * std::sin(a), r * (2.0 * t - 1.0));
    } else {
      return false;
    }
    points->push_back({p, frames ? int32_t(i % frames) : -1});
  }
  return true;
}

}  // namespace cloudgen
