#include <gtest/gtest.h>

#include <vector>

#include "raster/common/gradients.h"

namespace {

struct Pt {
  float x, y;
};

TEST(Reference, TriangleTakesItsFirstThreeVertices) {
  const Pt v[] = {{10, 30}, {0, 0}, {20, 5}};
  RastRefTriangle t = rast_reference_triangle(v, 3, 1, 0);
  EXPECT_EQ(t.p, 0);
  EXPECT_EQ(t.q, 1);
  EXPECT_EQ(t.r, 2);
}

TEST(Reference, ChainSearchTable) {
  struct Row {
    const char* what;
    std::vector<Pt> v;
    int top, bottom, r;
  };
  const Row rows[] = {
      // top 0 and bottom 1 adjacent in +1: the -1 chain (3, 2) is searched; 3 lies farther from m = 5.
      {"adjacent +1", {{0, 0}, {10, 10}, {6, 12}, {-8, 5}}, 0, 1, 3},
      // bottom is the -1 neighbour of top: the +1 chain (1, 2) is searched.
      {"adjacent -1", {{0, 0}, {20, 4}, {12, 9}, {0, 10}}, 0, 3, 1},
      // R0 = 1 lies far from the line P-Q: the +1 chain is searched, 2 is farther from m.
      {"far from line", {{0, 0}, {4, 3}, {20, 5}, {0, 10}, {-2, 6}}, 0, 3, 2},
      // R0 = 1 lies on the line P-Q: the -1 chain (4) is searched.
      {"on the line", {{0, 0}, {1, 2}, {3, 5}, {2, 4}, {-9, 4}}, 0, 2, 4},
      // R0 within a pixel of P and Q: the -1 chain is searched.
      {"near both", {{0, 0}, {0.5f, 5}, {0.2f, 10}, {-6, 5}}, 0, 2, 3},
      // Equal distances: the first visited stays.
      {"ties", {{0, 0}, {10, 3}, {-10, 7}, {0, 10}}, 0, 3, 1},
      // Every searched vertex at distance 0 from m: R stays R0.
      {"none found", {{0, 0}, {0, 5}, {0, 10}, {0, 7}}, 0, 2, 1},
      // Adjacent P and Q with nothing at a distance: the chain's first vertex.
      {"adjacent none", {{0, 0}, {0, 10}, {0, 8}, {0, 4}}, 0, 1, 3},
  };
  for (const Row& row : rows) {
    RastRefTriangle t = rast_reference_triangle(row.v.data(), int(row.v.size()), row.top, row.bottom);
    EXPECT_EQ(t.p, row.top) << row.what;
    EXPECT_EQ(t.q, row.bottom) << row.what;
    EXPECT_EQ(t.r, row.r) << row.what;
  }
}

TEST(Reference, GradientsOfAPlane) {
  const Pt v[] = {{0, 0}, {10, 0}, {0, 10}};
  RastRefTriangle t = rast_reference_triangle(v, 3, 0, 2);
  // a = 3 + 2x - 0.5y
  RastGradient g = rast_gradient(t, 3, 23, -2);
  EXPECT_DOUBLE_EQ(g.d_dx, 2.0);
  EXPECT_DOUBLE_EQ(g.d_dy, -0.5);
}

TEST(Reference, ZeroAreaGivesZeroGradients) {
  const Pt v[] = {{0, 0}, {5, 5}, {10, 10}};
  RastRefTriangle t = rast_reference_triangle(v, 3, 0, 2);
  EXPECT_EQ(t.det, 0.0);
  RastGradient g = rast_gradient(t, 1, 2, 3);
  EXPECT_EQ(g.d_dx, 0.0);
  EXPECT_EQ(g.d_dy, 0.0);
}

}  // namespace
