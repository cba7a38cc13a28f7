// Walls cut round their openings: convex panels that cover the wall exactly.
#include <gtest/gtest.h>

#include "wall_panels.h"

namespace worldc {
namespace {

// The shoelace sum over (s, z), with the modulo closing the loop. It is signed: positive when the
// corners run counter-clockwise with s to the right and z up. The unit square from (0, 0) gives 0
// + 1 + 1 + 0, halved to 1.
double Area(const std::vector<WallPoint>& c) {
  double a = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    const WallPoint &p = c[i], &q = c[(i + 1) % c.size()];
    a += p.s * q.z - q.s * p.z;
  }
  return a / 2;
}

// Each corner must turn strictly left, so a clockwise polygon fails, and so does a corner in the
// middle of a straight edge, whose cross product is 0. An empty list passes, hence the separate
// corner count check in the test.
bool Convex(const std::vector<WallPoint>& c) {
  for (size_t i = 0; i < c.size(); ++i) {
    const WallPoint &a = c[i], &b = c[(i + 1) % c.size()], &e = c[(i + 2) % c.size()];
    if (!((b.s - a.s) * (e.z - b.z) - (b.z - a.z) * (e.s - b.s) > 0)) return false;
  }
  return true;
}

TEST(WorldcWallPanels, PanelsAreConvexAndCoverTheWall) {
  struct Case {
    const char* what;
    std::vector<WallOpening> openings;
    size_t solid_panels;
  };
  // A wall 4 long from z 0 to 3.
  const Case cases[] = {
      {"no opening", {}, 1},
      {"door from the floor", {{1, 2, 0, 2, 0}}, 3},
      {"window", {{1, 2, 1, 2, 0}}, 4},
      {"whole wall", {{0, 4, 0, 3, 0}}, 0},
      {"corner opening", {{0, 1, 0, 1, 0}}, 2},
      {"full height slot", {{1, 2, 0, 3, 0}}, 2},
      {"two windows", {{0.5, 1.5, 1, 2, 0}, {2.5, 3.5, 0.5, 2.5, 1}}, 8},
      {"touching doors", {{1, 2, 0, 2, 0}, {2, 3, 0, 2.5, 1}}, 4},
      {"given out of order", {{2.5, 3.5, 0.5, 2.5, 1}, {0.5, 1.5, 1, 2, 0}}, 8},
  };
  for (const Case& c : cases) {
    std::vector<WallPanel> panels;
    std::string error;
    int culprit = -1;
    ASSERT_TRUE(CutWall(4, 0, 3, c.openings, &panels, &error, &culprit)) << c.what << ": " << error;
    double area = 0, open = 0;
    size_t solid = 0, openings = 0;
    for (const WallPanel& p : panels) {
      EXPECT_TRUE(Convex(p.corners)) << c.what;
      EXPECT_GE(p.corners.size(), 3u);
      area += Area(p.corners);
      if (p.opening < 0) ++solid;
      else ++openings, open += Area(p.corners);
    }
    double expected_open = 0;
    // The openings of these cases do not overlap, so their rectangles simply add up: the two
    // windows open 1 + 2 = 3 of the wall's 12.
    for (const WallOpening& o : c.openings) expected_open += (o.s1 - o.s0) * (o.z1 - o.z0);
    EXPECT_NEAR(area, 12, 1e-9) << c.what;
    EXPECT_NEAR(open, expected_open, 1e-9) << c.what;
    EXPECT_EQ(solid, c.solid_panels) << c.what;
    EXPECT_EQ(openings, c.openings.size()) << c.what;
  }
}

TEST(WorldcWallPanels, BadOpeningsAreRefused) {
  struct Case {
    std::vector<WallOpening> openings;
    const char* error;
    int culprit;
  };
  // The last number of an opening is the tag that comes back as the culprit, not its place in the
  // list: the first case expects 7 for its only opening. The "must meet" cases each miss a wall
  // end or a neighbour's edge by 0.0005.
  const Case cases[] = {
      {{{1, 2, 0, 4, 7}}, "an opening reaches past its wall", 7},
      {{{-1, 2, 0, 1, 0}}, "an opening reaches past its wall", 0},
      {{{1, 2, 0, 1, 0}, {1.5, 2.5, 0, 1, 1}}, "two openings overlap", 1},
      {{{1, 1.0001, 0, 1, 0}}, "an opening must be at least", 0},
      {{{0.0005, 1, 0, 1, 0}}, "an opening's edge must meet", 0},
      {{{1, 2, 0, 2.9995, 0}}, "an opening's edge must meet", 0},
      {{{2.0005, 3, 0, 1, 1}, {1, 2, 0, 1, 0}}, "an opening's edge must meet", 1},
  };
  for (const Case& c : cases) {
    std::vector<WallPanel> panels;
    std::string error;
    int culprit = -1;
    EXPECT_FALSE(CutWall(4, 0, 3, c.openings, &panels, &error, &culprit));
    // A prefix test, so the message may go on after the expected words.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_EQ(culprit, c.culprit) << error;
  }
}

}  // namespace
}  // namespace worldc
