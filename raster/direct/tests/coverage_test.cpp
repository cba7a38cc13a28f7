#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "canvas.h"
#include "g3d/color_map.h"
#include "raster/direct/drivers.h"
#include "texture.h"

namespace {

constexpr int kW = 640, kH = 480, kCols = 32, kRows = 32;

// A tiling of the canvas by 2 x 32 x 32 triangles over a grid whose inner points
// are jittered by up to a quarter cell; the outer points lie on the canvas edges,
// so the hull is the whole canvas. Every second triangle is given with its ring
// reversed and the back-face flag set.
std::vector<Poly> tiling() {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> jitter(-0.25f, 0.25f);
  const float cw = float(kW) / kCols, ch = float(kH) / kRows;
  std::vector<ScreenVertex> grid((kCols + 1) * (kRows + 1));
  for (int j = 0; j <= kRows; ++j)
    for (int i = 0; i <= kCols; ++i) {
      float x = i * cw, y = j * ch;
      if (i > 0 && i < kCols) x += jitter(rng) * cw;
      if (j > 0 && j < kRows) y += jitter(rng) * ch;
      grid[j * (kCols + 1) + i] = {x, y, 4.0f};
    }
  std::vector<Poly> out;
  int k = 0;
  for (int j = 0; j < kRows; ++j)
    for (int i = 0; i < kCols; ++i) {
      ScreenVertex a = grid[j * (kCols + 1) + i], b = grid[j * (kCols + 1) + i + 1];
      ScreenVertex c = grid[(j + 1) * (kCols + 1) + i], d = grid[(j + 1) * (kCols + 1) + i + 1];
      // Rings that run top, lower left, lower right: left chain +1.
      std::vector<std::vector<ScreenVertex>> tris = rng() & 1
          ? std::vector<std::vector<ScreenVertex>>{{a, c, b}, {b, c, d}}
          : std::vector<std::vector<ScreenVertex>>{{a, c, d}, {a, d, b}};
      for (auto& t : tris) {
        bool mirror = (k++ & 1) != 0;
        if (mirror) std::swap(t[1], t[2]);
        out.emplace_back(t, mirror);
        Poly& p = out.back();
        p.uv = {{1.5f, 2.5f}, {7.25f, 3.5f}, {4.0f, 9.0f}};
        p.intensity = {10.2f, 20.7f, 5.3f};
      }
    }
  return out;
}

using Driver = void (*)(PolygonRecord*, TextureFrame*, float);

#define D(fn) [](PolygonRecord* p, TextureFrame* f, float) { fn(p, f); }
const struct {
  const char* name;
  Driver draw;
} kBlendDrivers[] = {
    {"solid_unlit_blend", D(rast_solid_unlit_blend)},
    {"solid_flatlit_blend", rast_solid_flatlit_blend},
    {"solid_gouraud_blend", D(rast_solid_gouraud_blend)},
    {"affine_unlit_blend", D(rast_affine_unlit_blend)},
    {"affine_flatlit_blend", rast_affine_flatlit_blend},
    {"affine_gouraud_blend", D(rast_affine_gouraud_blend)},
    {"persp_unlit_blend", D(rast_persp_unlit_blend)},
    {"persp_flatlit_blend", rast_persp_flatlit_blend},
    {"persp_gouraud_blend", D(rast_persp_gouraud_blend)},
};
#undef D

// With a blend table that counts (every entry over d is d + 1), a tiling drawn by a
// translucent driver leaves 1 in every pixel of its hull, and the guard band intact.
TEST(Coverage, TilingDrawsEveryPixelOnce) {
  std::vector<Poly> polys = tiling();
  ASSERT_GE(polys.size(), 2000u);
  TestColorMap cmap;
  for (int s = 0; s < 256; ++s)
    for (int d = 0; d < 256; ++d) cmap.blend[s * 256 + d] = uint8_t(d + 1);
  g3d_current_blend_map = &cmap.map;
  TestTexture tex(4, 4, 1, false, [](int, int c, int r) { return uint8_t(c + 16 * r); });
  for (const auto& drv : kBlendDrivers) {
    Canvas c(kW, kH);
    fresh_state();
    c.bind();
    for (Poly& p : polys) {
      p.get()->color_map = &cmap.map;
      drv.draw(p.get(), &tex.frame, 12.5f);
    }
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) wrong += c.at(x, y) != 1;
    EXPECT_EQ(wrong, 0) << drv.name;
    EXPECT_TRUE(c.guard_intact()) << drv.name;
  }
  g3d_current_blend_map = nullptr;
}

// A polygon given with the wrong back-face flag draws nothing; one whose top and
// bottom vertices share a ceiling line draws nothing.
TEST(Coverage, WrongFlagAndFlatPolygonsDrawNothing) {
  Canvas c(32, 32);
  fresh_state();
  c.bind();
  TestTexture tex(2, 2, 1, false, [](int, int, int) { return uint8_t(5); });
  Poly wrong({{10, 2, 1}, {4, 20, 1}, {20, 20, 1}}, true);
  rast_solid_unlit(wrong.get(), &tex.frame);
  Poly flat({{2, 5.2f, 1}, {20, 5.9f, 1}, {10, 5.5f, 1}});
  rast_solid_unlit(flat.get(), &tex.frame);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(c.at(x, y), 0) << x << "," << y;
  Poly right({{10, 2, 1}, {4, 20, 1}, {20, 20, 1}}, false);
  rast_solid_unlit(right.get(), &tex.frame);
  EXPECT_EQ(c.at(10, 10), 0x37);
}

// Points and outlines whose vertices sit at the contract's extremes (x = 0 and x just
// below width, the same for y) stay on the surface; points land on the floors.
TEST(Coverage, PointsAndOutlinesAtTheExtremesStayOnTheSurface) {
  const float hi_x = 40.0f - 1.0f / 1024, hi_y = 30.0f - 1.0f / 1024;
  for (int bpp : {8, 16}) {
    Canvas c(40, 30, bpp);
    fresh_state();
    c.bind();
    TestTexture tex(2, 2, 1, false, [](int, int, int) { return uint8_t(1); });
    Poly quad({{0, 0, 1}, {0, hi_y, 1}, {hi_x, hi_y, 1}, {hi_x, 0, 1}});
    rast_wire(quad.get(), &tex.frame);
    rast_points(quad.get(), &tex.frame);
    EXPECT_TRUE(c.guard_intact()) << bpp;
    EXPECT_EQ(c.row(29)[(bpp / 8) * 39], 0x37) << bpp;
  }
  Canvas c(16, 16);
  fresh_state();
  c.bind();
  TestTexture tex(2, 2, 1, false, [](int, int, int) { return uint8_t(1); });
  Poly tri({{3.9f, 1.2f, 1}, {1.1f, 9.99f, 1}, {12.5f, 7.0f, 1}});
  rast_points(tri.get(), &tex.frame);
  int written = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) written += c.at(x, y) != 0;
  EXPECT_EQ(written, 3);
  EXPECT_EQ(c.at(3, 1), 0x37);
  EXPECT_EQ(c.at(1, 9), 0x37);
  EXPECT_EQ(c.at(12, 7), 0x37);
}

}  // namespace
