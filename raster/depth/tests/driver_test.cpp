// Driver-level rules: the opaque filler chosen by the level's row pitch, the span
// routine kept by a polygon that draws no line, both chain directions, and how the
// walkers start 1/z on edges of one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "raster/depth/drivers.h"
#include "raster/depth/spans.h"
#include "raster/depth/walkers.h"
#include "target.h"

namespace {

struct Textured {
  Target t{64, 32};
  std::vector<uint8_t> texels;
  DisplaySurface level{};
  TextureImage image{};
  TextureFrame frame{};
  alignas(256) uint8_t shade[64 * 256];
  ColorMap map{};
  // A one-level image of the given width whose surface has the given row pitch.
  Textured(int log2w, int pitch) : texels(size_t(pitch) * 8, 9) {
    fresh_state();
    t.bind();
    level.format.width = 1 << log2w;
    level.format.height = 8;
    level.format.pitch_bytes = pitch;
    level.pixels = texels.data();
    image.log2_width = log2w;
    image.u_mask = (1u << log2w) - 1;
    image.v_mask = 7;
    image.level_count = 1;
    image.levels[0] = &level;
    frame.flags = G3D_FRAME_IMAGE;
    frame.image = &image;
    for (int i = 0; i < 64 * 256; ++i) shade[i] = uint8_t((i & 255) + 3 * (i >> 8));
    map.shade_table = shade;
  }
  PolygonRecord* prepare(Poly& p) {
    PolygonRecord* r = p.get();
    r->color_map = &map;
    return r;
  }
};

TEST(DepthDrivers, OpaqueFillerByRowPitch) {
  using Driver = void (*)(PolygonRecord*, TextureFrame*);
  const struct { int log2w, pitch; Driver driver; const DepthSpanFn* family; RastWidthMember member; } rows[] = {
      {6, 64, rast_z_affine_unlit, rast_z_family_affine_unlit, kRastW64},
      {4, 48, rast_z_affine_unlit, rast_z_family_affine_unlit, kRastGeneral},
      {9, 512, rast_z_affine_unlit, rast_z_family_affine_unlit, kRastGeneral},
      {3, 8, rast_z_persp_unlit, rast_z_family_persp_unlit, kRastW8},
      {8, 256, rast_z_persp_gouraud, rast_z_family_persp_gouraud, kRastW256},
      {4, 24, rast_z_persp_gouraud, rast_z_family_persp_gouraud, kRastGeneral},
      {5, 32, rast_z_affine_gouraud, rast_z_family_affine_gouraud, kRastW32},
  };
  for (const auto& r : rows) {
    Textured tx(r.log2w, r.pitch);
    Poly p = quad(2, 2, 30, 20, 2.0f);
    r.driver(tx.prepare(p), &tx.frame);
    EXPECT_EQ(rast_depth.walk.current_span, r.family[r.member]) << r.pitch;
    EXPECT_EQ(tx.t.px(10, 10), 9) << r.pitch;
  }
  for (int pitch : {16, 128})
    for (auto* driver : {rast_z_affine_flatlit, rast_z_persp_flatlit}) {
      Textured tx(pitch == 16 ? 4 : 7, pitch);
      Poly p = quad(2, 2, 30, 20, 2.0f);
      driver(tx.prepare(p), &tx.frame, 2.9f);
      const DepthSpanFn* family = driver == rast_z_affine_flatlit ? rast_z_family_affine_remap : rast_z_family_persp_remap;
      EXPECT_EQ(rast_depth.walk.current_span, family[rast_width_member(pitch)]);
      EXPECT_EQ(tx.t.px(10, 10), 9 + 3 * 2) << "flat level 2.9 draws row 2";
    }
}

TEST(DepthDrivers, APolygonThatDrawsNoLineKeepsTheSpanRoutine) {
  Textured other(5, 32);
  Textured tx(6, 64);
  Poly p = quad(2, 2, 30, 20, 2.0f);
  rast_z_persp_unlit(tx.prepare(p), &tx.frame);
  ASSERT_EQ(rast_depth.walk.current_span, span_z_persp_unlit_w64);
  other.t.bind();
  Poly flat = quad(2, 5.2f, 30, 5.9f, 2.0f);  // between two sample lines
  rast_z_persp_unlit(other.prepare(flat), &other.frame);
  EXPECT_EQ(rast_depth.walk.current_span, span_z_persp_unlit_w64);
  for (uint16_t w : other.t.depth) EXPECT_EQ(w, 0);
}

TEST(DepthDrivers, TheBackFaceFlagWalksTheRingTheOtherWay) {
  Target a(48, 24), b(48, 24);
  TextureFrame frame{};
  frame.color = 7;
  fresh_state();
  a.bind();
  Poly p({{4.5f, 2.5f, 2.0f}, {3.25f, 20.5f, 3.0f}, {40.75f, 19.5f, 1.5f}, {30.5f, 4.25f, 2.5f}});
  rast_z_solid_unlit(p.get(), &frame);
  b.bind();
  Poly q({{4.5f, 2.5f, 2.0f}, {30.5f, 4.25f, 2.5f}, {40.75f, 19.5f, 1.5f}, {3.25f, 20.5f, 3.0f}}, true);
  rast_z_solid_unlit(q.get(), &frame);
  EXPECT_EQ(first_difference(a.frame, b.frame), -1);
  EXPECT_EQ(first_difference(a.depth, b.depth), -1);
  EXPECT_GT(std::count(a.frame.begin(), a.frame.end(), 7), 400);
}

// An edge of one line starts, like a longer one, at its exact crossing of its first
// line: x, and 1/z whether carried from the vertices or from the screen gradients.
TEST(DepthDrivers, OneLineEdgesStartAtTheirFirstLine) {
  fresh_state();
  std::vector<ScreenVertex> v = {{10.0f, 4.5f, 2.0f}, {12.0f, 5.25f, 4.0f}, {20.0f, 4.75f, 4.0f}};
  DepthWalkState& w = rast_depth.walk;
  w.vertex_count = 3;
  w.xyz = v.data();
  w.top_vertex = 0;
  w.bottom_vertex = 1;
  w.left_step = 1;
  w.right_step = -1;
  for (int i = 0; i < 3; ++i) w.inv_z[i] = 1.0f / v[i].depth;
  // Line 5 is 0.5 / 0.75 of the way from vertex 0 to vertex 1.
  const double t = 0.5 / 0.75;
  DepthEdge e{};
  e.end_vertex = 0;
  ASSERT_EQ(rast_z_solid_unlit_edge_left(&e), 0);
  EXPECT_EQ(e.lines_left, 1);
  EXPECT_EQ(e.line, 5);
  EXPECT_EQ(e.x, int32_t(std::floor((10.0 + 2.0 * t) * 65536.0)));
  EXPECT_FLOAT_EQ(e.inv_z, float(0.5 + (0.25 - 0.5) * t));

  rast_depth.span.d_inv_z_dx = 0.01f;
  rast_depth.span.d_inv_z_dy = -0.1f;
  DepthEdge pe{};
  pe.end_vertex = 0;
  ASSERT_EQ(rast_z_persp_unlit_edge_left(&pe), 0);
  EXPECT_EQ(pe.x, e.x);
  EXPECT_FLOAT_EQ(pe.inv_z, float(0.5 + 0.5 * -0.1 + 2.0 * t * 0.01));
}

}  // namespace
