// Cuts a wall with openings into convex panels. A wall is a rectangle in its
// own (s, z) plane: s along the wall from 0 to `length`, z from `bottom` to
// `top`. Each opening is a rectangle inside it; openings may touch but not
// overlap. The wall is split into vertical strips, one per opening, at the
// midpoints between neighbouring openings; each strip becomes up to four
// trapezoids framing its opening (left, bottom, right, top), so every panel is
// convex and panels meet edge to edge within the wall.
#pragma once
#include <string>
#include <vector>

namespace worldc {

struct WallPoint {
  double s = 0, z = 0;
};

struct WallOpening {
  double s0 = 0, s1 = 0;  // s0 < s1
  double z0 = 0, z1 = 0;  // z0 < z1
  int id = -1;            // the caller's number for it
};

struct WallPanel {
  std::vector<WallPoint> corners;  // counter-clockwise in (s, z) with s right and z up
  int opening = -1;                // the opening's id, or -1 for a solid panel
};

// Distances up to this count as zero: edges this close meet.
constexpr double kWallEpsilon = 1e-6;
// Edges that do not meet keep at least this distance, and every opening is at
// least this wide and high, so no panel is a sliver.
constexpr double kWallMinGap = 1e-3;

// Panels in s order: per strip its solid panels, then its opening. False with
// a reason and the offending opening's id when an opening leaves the wall,
// overlaps another or leaves a sliver.
bool CutWall(double length, double bottom, double top, std::vector<WallOpening> openings,
             std::vector<WallPanel>* panels, std::string* error, int* culprit);

}  // namespace worldc
