// The depth buffer convention through the untextured drivers: which word a depth
// stores, the strict test, translucent writes, and the near-depth saturation.
#include <gtest/gtest.h>

#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "raster/depth/drivers.h"
#include "target.h"

namespace {

struct Fixture {
  Target t{40, 20};
  TextureFrame frame{};
  alignas(256) uint8_t shade[64 * 256];
  alignas(256) uint8_t blend[256 * 256];
  ColorMap map{};
  Fixture() {
    fresh_state();
    t.bind();
    for (int i = 0; i < 64 * 256; ++i) shade[i] = uint8_t((i & 255) + (i >> 8));
    for (int i = 0; i < 256 * 256; ++i) blend[i] = uint8_t((i >> 8) + (i & 255));  // a over b: a + b
    map.shade_table = shade;
    map.blend_table = blend;
    g3d_current_blend_map = &map;
    frame.color = 10;
  }
  void solid(float depth, bool translucent = false, float x0 = 4, float x1 = 20) {
    Poly p = quad(x0, 2, x1, 10, depth);
    p.rec.color_map = &map;
    (translucent ? rast_z_solid_unlit_blend : rast_z_solid_unlit)(p.get(), &frame);
  }
};

TEST(DepthConvention, WordOfADepthAsEveryFilledDriverStoresIt) {
  const struct { float depth; uint16_t word; } rows[] = {
      {1.0f, 1024}, {8.0f, 128}, {0.5f, 2048}, {1.0f / 64, 0xFFFF}, {1.0f / 128, 0xFFFF}};
  for (const auto& r : rows) {
    Fixture f;
    f.solid(r.depth);
    EXPECT_EQ(f.t.z(4, 2), r.word) << r.depth;
    EXPECT_EQ(f.t.z(19, 9), r.word) << r.depth;
    EXPECT_EQ(f.t.px(10, 5), 10) << r.depth;
    EXPECT_EQ(f.t.z(20, 5), 0) << "right edge exclusive";
    EXPECT_EQ(f.t.z(10, 10), 0) << "bottom line exclusive";
  }
}

TEST(DepthConvention, EqualWordsFailAndNearerWins) {
  Fixture f;
  f.solid(2.0f);
  f.frame.color = 20;
  f.solid(2.0f);  // same word: fails everywhere
  EXPECT_EQ(f.t.px(10, 5), 10);
  f.solid(4.0f);  // farther: fails
  EXPECT_EQ(f.t.px(10, 5), 10);
  EXPECT_EQ(f.t.z(10, 5), 512);
  f.solid(1.0f);  // nearer: passes and stores
  EXPECT_EQ(f.t.px(10, 5), 20);
  EXPECT_EQ(f.t.z(10, 5), 1024);
}

TEST(DepthConvention, TranslucentPixelsStoreTheirWordAndBlendOnce) {
  Fixture f;
  f.t.clear(3, 0);
  f.frame.color = 5;
  f.solid(2.0f, true);
  EXPECT_EQ(f.t.px(10, 5), 8);  // 5 over 3
  EXPECT_EQ(f.t.z(10, 5), 512);
  f.solid(2.0f, true);  // second pass at the same depth: equal words fail
  EXPECT_EQ(f.t.px(10, 5), 8);
  f.frame.color = 40;
  f.solid(3.0f);  // opaque behind the translucent one: hidden by its word
  EXPECT_EQ(f.t.px(10, 5), 8);
}

TEST(DepthConvention, NothingBeyond1024UnitsDrawsIntoAClearedBuffer) {
  Fixture f;
  f.solid(1025.0f);
  f.solid(5000.0f);
  for (int y = 0; y < f.t.height; ++y)
    for (int x = 0; x < f.t.width; ++x) {
      EXPECT_EQ(f.t.px(x, y), 0);
      EXPECT_EQ(f.t.z(x, y), 0);
    }
  f.solid(1000.0f);
  EXPECT_EQ(f.t.z(10, 5), 1);
}

// A polygon reaching the near depth (1/64) keeps passing where its inverse depth
// saturates: no seam of failing words where the 16-bit word would wrap to 0.
TEST(DepthConvention, APolygonCutByTheNearPlaneHasNoSeam) {
  Fixture f;
  Poly p({{2, 2, 1.0f / 64}, {2, 12, 1.0f / 64}, {38, 12, 1.0f}, {38, 2, 1.0f}});
  p.rec.color_map = &f.map;
  rast_z_solid_unlit(p.get(), &f.frame);
  for (int x = 2; x < 38; ++x) {
    EXPECT_EQ(f.t.px(x, 6), 10) << x;
    EXPECT_GE(f.t.z(x, 6), 1024) << x;
  }
  EXPECT_EQ(f.t.z(2, 6), 0xFFFF);
}

TEST(DepthConvention, FlatLitColourAndGouraudRowsUnderTheTest) {
  Fixture f;
  Poly p = quad(4, 2, 20, 10, 2.0f);
  p.rec.color_map = &f.map;
  rast_z_solid_flatlit(p.get(), &f.frame, 63.9f);
  EXPECT_EQ(f.t.px(10, 5), 10 + 63);
  for (float& i : p.intensity) i = 5.0f;
  f.t.clear();
  rast_z_solid_gouraud(p.get(), &f.frame);
  EXPECT_EQ(f.t.px(10, 5), 15);
  EXPECT_EQ(f.t.z(10, 5), 512);
}

// Points and outlines draw in front of everything and leave the buffer alone.
TEST(DepthConvention, PointsAndOutlinesIgnoreTheBuffer) {
  Fixture f;
  f.t.clear(0, 0xFFFF);
  Poly p = quad(4, 2, 20, 10, 500.0f);
  rast_z_points(p.get(), &f.frame);
  EXPECT_EQ(f.t.px(4, 2), 10);
  EXPECT_EQ(f.t.px(20, 10), 10);
  rast_z_wire(p.get(), &f.frame);
  EXPECT_EQ(f.t.px(12, 2), 10);
  EXPECT_EQ(f.t.px(4, 6), 10);
  for (uint16_t w : f.t.depth) EXPECT_EQ(w, 0xFFFF);
}

// The depth of the first pixel of a span includes the sub-pixel prestep, and the
// span's words are single-pixel steps from it.
TEST(DepthConvention, SpanDepthStartsWithThePrestep) {
  Fixture f;
  Poly p({{10.25f, 0, 1.0f}, {10.25f, 4, 1.0f}, {30.25f, 4, 0.5f}, {30.25f, 0, 0.5f}});
  rast_z_solid_unlit(p.get(), &f.frame);
  // 1/z runs from 1 at x = 10.25 to 2 at x = 30.25: 0.05 per pixel.
  double slope = (2.0 - 1.0) * double(rast_recip_float[20]);
  int32_t z = int32_t(std::floor((1.0f + 0.75 * slope) * 65536.0));
  int32_t dz = int32_t(std::floor(slope * 65536.0));
  EXPECT_EQ(f.t.z(10, 1), 0);
  for (int x = 11; x <= 30; ++x, z += dz) EXPECT_EQ(f.t.z(x, 1), uint16_t(z >> 6)) << x;
}

TEST(DepthConvention, NoDepthSurfaceDrawsNothing) {
  Fixture f;
  f.t.viewport.depth_surface = nullptr;
  f.solid(1.0f);
  for (uint8_t c : f.t.frame) EXPECT_EQ(c, 0);
}

}  // namespace
