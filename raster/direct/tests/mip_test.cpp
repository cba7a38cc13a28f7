#include <gtest/gtest.h>

#include "canvas.h"
#include "g3d/render_settings.h"
#include "raster/direct/drivers.h"
#include "raster/direct/spans.h"
#include "texture.h"

namespace {

uint8_t level_texel(int L, int, int) { return uint8_t(10 + L); }

// A triangle at one depth drawn by the unlit affine driver; the pixel tells the level.
int drawn_level(TestTexture& tex, float depth, bool persp) {
  Canvas c(16, 16);
  fresh_state();
  c.bind();
  Poly p({{1, 1, depth}, {1, 12, depth}, {12, 12, depth}});
  p.uv = {{0, 0}, {0, 8}, {8, 8}};
  if (persp) {
    rast_persp_unlit(p.get(), &tex.frame);
  } else {
    rast_affine_unlit(p.get(), &tex.frame);
  }
  EXPECT_EQ(c.at(2, 10) - 10, rast_direct.span.mip_level);
  return c.at(2, 10) - 10;
}

// Level counts 1 to 4 at the switching depths: a depth equal to a threshold stays on
// the nearer level; with two levels the switch is at the second threshold.
TEST(Mip, LevelByNearestDepth) {
  const float t[4] = {10, 20, 30, 40};
  g3d_set_mip_distances(t);
  const float above = 1e-5f;
  const struct {
    int count;
    float depth;
    int level;
  } rows[] = {
      {1, 1000, 0},
      {2, 15, 0},          {2, 20, 0},          {2, 20 + above * 20, 1},
      {3, 10, 0},          {3, 10 + above * 10, 1}, {3, 20, 1}, {3, 20 + above * 20, 2},
      {4, 10, 0},          {4, 11, 1},          {4, 20, 1},   {4, 25, 2},  {4, 30, 2}, {4, 31, 3},
  };
  for (const auto& r : rows) {
    TestTexture tex(4, 4, r.count, false, level_texel);
    for (bool persp : {false, true}) {
      EXPECT_EQ(drawn_level(tex, r.depth, persp), r.level)
          << r.count << " levels at depth " << r.depth << (persp ? " persp" : " affine");
    }
  }
}

// The opaque drivers keep the member chosen by the level surface's pitch; pitches
// without a member (4, 48, 512) take the general one. A polygon that draws no line
// leaves the previous choice.
TEST(Mip, FillerChosenByRowPitch) {
  const struct {
    int log2w;
    int pitch;  // 0: pitch = width
    RastWidthMember member;
  } rows[] = {{2, 0, kRastGeneral}, {3, 0, kRastW8}, {6, 0, kRastW64}, {8, 0, kRastW256},
              {9, 0, kRastGeneral}, {5, 48, kRastGeneral}};
  const float t[4] = {100, 200, 300, 400};
  g3d_set_mip_distances(t);
  for (const auto& r : rows) {
    TestTexture tex(r.log2w, 2, 1, false, level_texel);
    if (r.pitch) tex.surfaces[0].format.pitch_bytes = r.pitch;
    Canvas c(16, 16);
    fresh_state();
    c.bind();
    Poly p({{1, 1, 5}, {1, 12, 5}, {12, 12, 5}});
    rast_persp_unlit(p.get(), &tex.frame);
    EXPECT_EQ(rast_direct.walk.current_filler, rast_family_persp_unlit[r.member]) << r.log2w;
    TestColorMap cmap;
    p.get()->color_map = &cmap.map;
    rast_affine_gouraud(p.get(), &tex.frame);
    EXPECT_EQ(rast_direct.walk.current_filler, rast_family_affine_gouraud[r.member]) << r.log2w;
    Poly flat({{1, 3.2f, 5}, {1, 3.8f, 5}, {12, 3.5f, 5}});
    flat.get()->color_map = &cmap.map;
    rast_persp_flatlit(flat.get(), &tex.frame, 3.0f);
    EXPECT_EQ(rast_direct.walk.current_filler, rast_family_affine_gouraud[r.member]) << r.log2w;
  }
}

}  // namespace
