/*
 * Tests floor outlines and measures points against their edges. OutlineHolds and InnerRectangle
 * rely on what CheckOutline establishes, convex, counter-clockwise and without tiny edges, so it
 * should pass first.
 */
#include "floor_outline.h"

#include <algorithm>
#include <cmath>

#include "line_words.h"

namespace worldc {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Distance of (x, y) to the left of edge a -> b (positive inside a counter-clockwise outline).
double LeftOf(Point2 a, Point2 b, double x, double y) {
  double ex = b.x - a.x, ey = b.y - a.y;
  return (ex * (y - a.y) - ey * (x - a.x)) / std::hypot(ex, ey);
}

}  // namespace

bool CheckOutline(const std::vector<Point2>& c, std::string* error) {
  size_t n = c.size();
  if (n < 3) {
    *error = "a floor needs at least 3 corners";
    return false;
  }
  double turning = 0;
  for (size_t i = 0; i < n; ++i) {
    Point2 a = c[i], b = c[(i + 1) % n], e = c[(i + 2) % n];
    double ux = b.x - a.x, uy = b.y - a.y, vx = e.x - b.x, vy = e.y - b.y;
    if (std::hypot(ux, uy) < kMinEdge) {
      *error = "wall " + std::to_string(i) + " is shorter than " + RealText(kMinEdge);
      return false;
    }
    double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
    // Scaled by both lengths, this tests the sine of the turn, so straight corners fail at any
    // size.
    if (!(cross > 1e-9 * std::hypot(ux, uy) * std::hypot(vx, vy))) {
      *error = "the floor is not convex and counter-clockwise seen from above at corner " + std::to_string((i + 1) % n);
      return false;
    }
    turning += std::atan2(cross, dot);
  }
  // Left turns alone are not enough: a five-pointed star turns left at each corner but totals 4
  // pi.
  if (std::fabs(turning - 2 * kPi) > 1e-6) {
    *error = "the floor's outline winds more than once";
    return false;
  }
  return true;
}

bool OutlineHolds(const std::vector<Point2>& c, double x, double y, double margin) {
  for (size_t i = 0; i < c.size(); ++i)
    if (LeftOf(c[i], c[(i + 1) % c.size()], x, y) < -margin) return false;
  return true;
}

bool InnerRectangle(const std::vector<Point2>& c, double out[4]) {
  double mx = 0, my = 0, lo[2] = {c[0].x, c[0].y}, hi[2] = {c[0].x, c[0].y};
  for (const Point2& p : c) {
    mx += p.x / double(c.size());
    my += p.y / double(c.size());
    lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y);
    hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y);
  }
  auto fits = [&](double k) {
    double x0 = mx + (lo[0] - mx) * k, x1 = mx + (hi[0] - mx) * k;
    double y0 = my + (lo[1] - my) * k, y1 = my + (hi[1] - my) * k;
    return OutlineHolds(c, x0, y0, 0) && OutlineHolds(c, x1, y0, 0) && OutlineHolds(c, x1, y1, 0) &&
           OutlineHolds(c, x0, y1, 0);
  };
  // The mean lies inside a convex outline, so if one scale fits, smaller ones do too and halving
  // finds the largest. For corners (0,0), (4,0), (0,4) the mean is (1.33, 1.33), the scale nears
  // 0.25 and the rectangle 1,1 to 2,2.
  double good = 0, bad = 1;
  if (fits(1)) good = 1;
  else
    for (int step = 0; step < 40; ++step) {
      double k = (good + bad) / 2;
      (fits(k) ? good : bad) = k;
    }
  if (good <= 0) return false;
  out[0] = mx + (lo[0] - mx) * good;
  out[1] = my + (lo[1] - my) * good;
  out[2] = mx + (hi[0] - mx) * good;
  out[3] = my + (hi[1] - my) * good;
  return out[2] > out[0] && out[3] > out[1];
}

}  // namespace worldc
