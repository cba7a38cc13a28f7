/*
 * Checks a wall's openings from left to right, then cuts the wall around them into `panels`. All
 * checks finish before the first panel is added, so a refused wall leaves `panels` empty. The
 * cutting step lists four frame pieces for each opening without asking whether they have any area;
 * AddPanel discards those that collapse where an opening meets an edge.
 */
#include "wall_panels.h"

#include <algorithm>
#include <cmath>

#include "line_words.h"

namespace worldc {

namespace {

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line.
double Cross(WallPoint o, WallPoint a, WallPoint b) { return (a.s - o.s) * (b.z - o.z) - (a.z - o.z) * (b.s - o.s); }
// Two edge positions either meet or keep kWallMinGap apart (a <= b expected).
bool SliverBetween(double a, double b) { return b - a > kWallEpsilon && b - a < kWallMinGap; }

bool Same(WallPoint a, WallPoint b) { return std::fabs(a.s - b.s) <= kWallEpsilon && std::fabs(a.z - b.z) <= kWallEpsilon; }

// Drops repeated and collinear corners; keeps the panel only when an area remains.
void AddPanel(std::vector<WallPoint> c, int opening, std::vector<WallPanel>* out) {
  std::vector<WallPoint> kept;
  for (const WallPoint& p : c)
    if (kept.empty() || !Same(kept.back(), p)) kept.push_back(p);
  while (kept.size() > 1 && Same(kept.front(), kept.back())) kept.pop_back();
  bool removed = true;
  while (removed && kept.size() >= 3) {
    removed = false;
    for (size_t i = 0; i < kept.size(); ++i) {
      size_t n = kept.size();
      WallPoint a = kept[(i + n - 1) % n], b = kept[i], e = kept[(i + 1) % n];
      double len = std::hypot(e.s - a.s, e.z - a.z);
      // Cross divided by `len` is b's distance from the line a-e, so the tolerance acts as a
      // distance.
      if (std::fabs(Cross(a, b, e)) <= kWallEpsilon * std::max(len, 1.0)) {
        kept.erase(kept.begin() + long(i));
        removed = true;
        // The erase shifted the indices and gave b's neighbours new neighbours, so the scan starts
        // again.
        break;
      }
    }
  }
  // An opening starting at s = 0 has a left piece with all its corners at s = 0; it is dropped
  // here.
  if (kept.size() < 3) return;
  out->push_back({kept, opening});
}

}  // namespace

bool CutWall(double length, double bottom, double top, std::vector<WallOpening> openings,
             std::vector<WallPanel>* panels, std::string* error, int* culprit) {
  panels->clear();
  // In this order, comparing each opening with the one before it finds every overlap. Height is
  // ignored: two openings one above the other count as overlapping, as each needs its own strip.
  std::sort(openings.begin(), openings.end(), [](const WallOpening& a, const WallOpening& b) { return a.s0 < b.s0; });
  for (size_t i = 0; i < openings.size(); ++i) {
    const WallOpening& o = openings[i];
    // The negated comparisons also refuse NaN.
    if (!(o.s1 - o.s0 >= kWallMinGap) || !(o.z1 - o.z0 >= kWallMinGap)) {
      *culprit = o.id;
      *error = "an opening must be at least " + RealText(kWallMinGap) + " wide and high";
      return false;
    }
    if (o.s0 < -kWallEpsilon || o.s1 > length + kWallEpsilon || o.z0 < bottom - kWallEpsilon || o.z1 > top + kWallEpsilon) {
      *culprit = o.id;
      *error = "an opening reaches past its wall";
      return false;
    }
    if (i > 0 && openings[i - 1].s1 > o.s0 + kWallEpsilon) {
      *culprit = o.id;
      *error = "two openings overlap";
      return false;
    }
    // An opening starting at 0.0005 is refused: too far from the wall's edge to meet it, too near
    // to leave a proper panel.
    if (SliverBetween(0, o.s0) || SliverBetween(o.s1, length) || SliverBetween(bottom, o.z0) ||
        SliverBetween(o.z1, top) || (i > 0 && SliverBetween(openings[i - 1].s1, o.s0))) {
      *culprit = o.id;
      *error = "an opening's edge must meet the wall's edge or a neighbour's, or keep " +
               RealText(kWallMinGap) + " from it";
      return false;
    }
  }
  if (openings.empty()) {
    AddPanel({{0, bottom}, {length, bottom}, {length, top}, {0, top}}, -1, panels);
    return true;
  }
  for (size_t i = 0; i < openings.size(); ++i) {
    WallOpening o = openings[i];
    o.s0 = std::max(o.s0, 0.0);
    o.s1 = std::min(o.s1, length);
    o.z0 = std::max(o.z0, bottom);
    o.z1 = std::min(o.z1, top);
    // Openings 1..2 and 4..5 in a wall of length 6 get the strips 0..3 and 3..6.
    double left = i == 0 ? 0 : (openings[i - 1].s1 + o.s0) / 2;
    double right = i + 1 == openings.size() ? length : (o.s1 + openings[i + 1].s0) / 2;
    // Neighbours may overlap by up to kWallEpsilon, which would put the midpoint inside an
    // opening.
    left = std::min(left, o.s0);
    right = std::max(right, o.s1);
    AddPanel({{left, bottom}, {o.s0, o.z0}, {o.s0, o.z1}, {left, top}}, -1, panels);
    AddPanel({{left, bottom}, {right, bottom}, {o.s1, o.z0}, {o.s0, o.z0}}, -1, panels);
    AddPanel({{right, bottom}, {right, top}, {o.s1, o.z1}, {o.s1, o.z0}}, -1, panels);
    AddPanel({{o.s0, o.z1}, {o.s1, o.z1}, {right, top}, {left, top}}, -1, panels);
    AddPanel({{o.s0, o.z0}, {o.s1, o.z0}, {o.s1, o.z1}, {o.s0, o.z1}}, o.id, panels);
  }
  return true;
}

}  // namespace worldc
