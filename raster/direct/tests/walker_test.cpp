#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "canvas.h"
#include "raster/common/edge_lines.h"
#include "raster/common/fixed.h"
#include "raster/direct/texture_setup.h"
#include "raster/direct/walkers.h"
#include "src/frame.h"

namespace {

// Walks a polygon's two chains and records, per line, the edges the span routine saw.
struct Seen {
  int line;
  int32_t left_x, right_x, left_i, right_i;
  float inv_z;
};
std::vector<Seen>* g_seen;
void record_span(const DirectEdge* l, const DirectEdge* r) {
  g_seen->push_back({l->line, l->x, r->x, l->intensity, r->intensity, l->inv_z});
}

std::vector<Seen> walk(Poly& p, DirectEdgeFn lw, DirectEdgeFn rw) {
  std::vector<Seen> seen;
  g_seen = &seen;
  EXPECT_TRUE(direct_begin(p.get()));
  rast_walk(rast_direct.walk.top_vertex, lw, rw, record_span);
  return seen;
}

TEST(Walkers, ChainsFollowTheBackFaceFlag) {
  fresh_state();
  Poly normal({{10, 0, 1}, {0, 10, 1}, {20, 10, 1}});
  Poly mirrored({{10, 0, 1}, {20, 10, 1}, {0, 10, 1}}, true);
  for (Poly* p : {&normal, &mirrored}) {
    std::vector<Seen> s = walk(*p, rast_solid_unlit_edge_left, rast_solid_unlit_edge_right);
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(rast_direct.walk.left_step, p->rec.reversed ? -1 : 1);
    EXPECT_EQ(rast_direct.walk.right_step, -rast_direct.walk.left_step);
    for (const Seen& e : s) EXPECT_LT(e.left_x, e.right_x + (e.line == 0)) << e.line;  // the apex is one point
  }
}

// Edges of one line start at their exact position on the line, so a chain of such
// edges stays on the polygon's boundary; empty edges are skipped.
TEST(Walkers, OneLineEdgesTakeThePrestep) {
  fresh_state();
  // Left chain: 0 -> 1 covers line 1 only (y 0.5 .. 1.5), 1 -> 2 covers line 2.
  Poly p({{4, 0.5f, 1}, {0.5f, 1.5f, 1}, {0, 2.5f, 1}, {30, 2.5f, 1}});
  std::vector<Seen> s = walk(p, rast_solid_unlit_edge_left, rast_solid_unlit_edge_right);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].line, 1);
  EXPECT_EQ(s[0].left_x, fx_from_floor(4 + (0.5 - 4) * 0.5));  // half way down the edge
  EXPECT_EQ(s[1].line, 2);
  EXPECT_EQ(s[1].left_x, fx_from_floor(0.5 + (0 - 0.5) * 0.5));
}

// The Gouraud walkers carry the intensity on both edges; the perspective left walker
// carries 1/z at the edge's exact x.
TEST(Walkers, GouraudAndPerspectiveAttributes) {
  fresh_state();
  Poly p({{0, 0, 2}, {0, 8, 2}, {16, 8, 4}});
  p.intensity = {10, 20, 40};
  p.uv = {{0, 0}, {0, 8}, {16, 8}};
  ASSERT_TRUE(direct_begin(p.get()));
  rast_direct.walk.level_count_minus_one = 0;
  rast_texture_setup_persp(2);
  std::vector<Seen> s = walk(p, rast_persp_gouraud_edge_left, rast_persp_gouraud_edge_right);
  ASSERT_EQ(s.size(), 8u);
  for (const Seen& e : s) {
    EXPECT_EQ(e.left_i, fx_from_floor(10 + 10.0 * e.line / 8)) << e.line;
    EXPECT_EQ(e.right_i, fx_from_floor(10 + 30.0 * e.line / 8)) << e.line;
    EXPECT_FLOAT_EQ(e.inv_z, 0.5f) << e.line;  // the left edge x = 0 keeps 1/z of vertices 0 and 1
  }
}

TEST(Walkers, PerspectiveSetUpFillsAllThirtyTwoVertices) {
  fresh_state();
  std::vector<ScreenVertex> ring;
  for (int i = 0; i < 32; ++i) {
    double a = 6.283185307179586 * i / 32;
    ring.push_back({float(50 + 40 * std::sin(a)), float(50 - 40 * std::cos(a)), float(1 + i)});
  }
  Poly p(ring);
  for (int i = 0; i < 32; ++i) p.uv[size_t(i)] = {float(i), float(2 * i)};
  ASSERT_TRUE(direct_begin(p.get()));
  rast_texture_setup_persp(1);
  for (int i = 0; i < 32; ++i) {
    EXPECT_FLOAT_EQ(rast_direct.walk.inv_z[i], 1.0f / float(1 + i)) << i;
    EXPECT_FLOAT_EQ(rast_direct.walk.u_z[i], float(i) / float(1 + i)) << i;
  }
  Poly too_many(std::vector<ScreenVertex>(33, ScreenVertex{1, 1, 1}));
  EXPECT_FALSE(direct_begin(too_many.get()));
}

}  // namespace
