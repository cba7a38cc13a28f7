#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "g3d/color_map.h"
#include "raster/common/runs.h"
#include "raster/direct/drivers.h"
#include "texture.h"

namespace {

constexpr int kX0 = 8, kX1 = 40, kY0 = 4, kY1 = 12;  // 32 x 8 pixels
constexpr float kLevel = 5.7f;                          // flat level: row 5

enum Light { kUnlit, kFlat, kGouraud };
enum Kind { kOpaque, kBlend, kKeyed, kKeyedBlend };

using Driver = void (*)(PolygonRecord*, TextureFrame*, float);
#define D(fn) [](PolygonRecord* p, TextureFrame* f, float) { fn(p, f); }
struct DriverRow {
  const char* name;
  Driver draw;
  bool persp;
  Light light;
  Kind kind;
};
const DriverRow kDrivers[] = {
    {"affine_unlit", D(rast_affine_unlit), false, kUnlit, kOpaque},
    {"affine_unlit_blend", D(rast_affine_unlit_blend), false, kUnlit, kBlend},
    {"affine_unlit_keyed", D(rast_affine_unlit_keyed), false, kUnlit, kKeyed},
    {"affine_unlit_keyed_blend", D(rast_affine_unlit_keyed_blend), false, kUnlit, kKeyedBlend},
    {"affine_flatlit", rast_affine_flatlit, false, kFlat, kOpaque},
    {"affine_flatlit_blend", rast_affine_flatlit_blend, false, kFlat, kBlend},
    {"affine_flatlit_keyed", rast_affine_flatlit_keyed, false, kFlat, kKeyed},
    {"affine_flatlit_keyed_blend", rast_affine_flatlit_keyed_blend, false, kFlat, kKeyedBlend},
    {"affine_gouraud", D(rast_affine_gouraud), false, kGouraud, kOpaque},
    {"affine_gouraud_blend", D(rast_affine_gouraud_blend), false, kGouraud, kBlend},
    {"affine_gouraud_keyed", D(rast_affine_gouraud_keyed), false, kGouraud, kKeyed},
    {"affine_gouraud_keyed_blend", D(rast_affine_gouraud_keyed_blend), false, kGouraud, kKeyedBlend},
    {"persp_unlit", D(rast_persp_unlit), true, kUnlit, kOpaque},
    {"persp_unlit_blend", D(rast_persp_unlit_blend), true, kUnlit, kBlend},
    {"persp_unlit_keyed", D(rast_persp_unlit_keyed), true, kUnlit, kKeyed},
    {"persp_unlit_keyed_blend", D(rast_persp_unlit_keyed_blend), true, kUnlit, kKeyedBlend},
    {"persp_flatlit", rast_persp_flatlit, true, kFlat, kOpaque},
    {"persp_flatlit_blend", rast_persp_flatlit_blend, true, kFlat, kBlend},
    {"persp_flatlit_keyed", rast_persp_flatlit_keyed, true, kFlat, kKeyed},
    {"persp_flatlit_keyed_blend", rast_persp_flatlit_keyed_blend, true, kFlat, kKeyedBlend},
    {"persp_gouraud", D(rast_persp_gouraud), true, kGouraud, kOpaque},
    {"persp_gouraud_blend", D(rast_persp_gouraud_blend), true, kGouraud, kBlend},
    {"persp_gouraud_keyed", D(rast_persp_gouraud_keyed), true, kGouraud, kKeyed},
    {"persp_gouraud_keyed_blend", D(rast_persp_gouraud_keyed_blend), true, kGouraud, kKeyedBlend},
};
#undef D

uint8_t texel_of(int, int c, int r) { return ((c * 3 + r * 5) % 7 == 0) ? 0 : uint8_t(1 + (c * 37 + r * 11) % 255); }
uint8_t frame_of(int x, int y) { return uint8_t(x * 11 + y * 3 + 1); }

// A 32 x 8 rectangle whose texel u is x - 8 + 0.25 at pixel x and v is y - 4 + 0.25,
// at a constant depth, so both affine and perspective drivers sample texel
// (x - 8, y - 4); intensities run from i_left at its left side to i_right.
Poly rectangle(float i_left, float i_right) {
  Poly p({{kX0, kY0, 2}, {kX0, kY1, 2}, {kX1, kY1, 2}, {kX1, kY0, 2}});
  p.uv = {{0.25f, 0.25f}, {0.25f, 8.25f}, {32.25f, 8.25f}, {32.25f, 0.25f}};
  p.intensity = {i_left, i_left, i_right, i_right};
  return p;
}

// Shade row offsets of the span's pixels as the routines of each kind step them:
// per pixel, or per pixel pair in the opaque perspective fillers' full runs.
std::vector<int32_t> row_offsets(bool pairs, int32_t i_left, int32_t i_right) {
  const int n = kX1 - kX0;
  int32_t di = int32_t((int64_t(i_right - i_left) * rast_recip_fixed[n]) >> 16);
  if (di < 0 && di > -1310) di = 0;
  std::vector<int32_t> rows;
  RunPartition part = rast_run_partition(kX0, n);
  int32_t i = i_left;
  for (int k = 0; k < n; ++k) {
    bool in_full = pairs && k >= part.first && k < part.first + 16 * part.full;
    int32_t at = i;
    if (in_full) at = i - ((k - part.first) & 1) * di;  // the even pixel's intensity
    rows.push_back((at >> 8) & 0x3F00);
    i += di;
  }
  return rows;
}

TEST(PixelRules, EveryTexturedDriverFollowsItsFormula) {
  TestColorMap cmap;
  g3d_current_blend_map = &cmap.map;
  const uint8_t* S = cmap.shade;
  const uint8_t* B = cmap.blend;
  const uint8_t* R = cmap.shade + 5 * 256;
  // Rising, gently falling (step -1000, drawn flat) and falling at -1310 (kept).
  const struct {
    float left, right;
  } lights[] = {{10.5f, 30.5f}, {10.5f, 10.5f - 1000.0f * 32 / 65536}, {10.5f, 10.5f - 1310.0f * 32 / 65536}};
  for (const DriverRow& d : kDrivers) {
    bool keyed = d.kind == kKeyed || d.kind == kKeyedBlend;
    TestTexture tex(6, 6, 1, keyed, texel_of);
    for (const auto& light : lights) {
      Canvas c(48, 16);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x) c.at(x, y) = frame_of(x, y);
      fresh_state();
      c.bind();
      Poly p = rectangle(light.left, light.right);
      p.get()->color_map = &cmap.map;
      d.draw(p.get(), &tex.frame, kLevel);
      std::vector<int32_t> g = row_offsets(d.persp && d.kind == kOpaque, int32_t(light.left * 65536),
                                           int32_t(light.right * 65536));
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 48; ++x) {
          uint8_t pix = frame_of(x, y), want = pix;
          if (x >= kX0 && x < kX1 && y >= kY0 && y < kY1) {
            uint8_t t = tex.at(0, x - kX0, y - kY0);
            const uint8_t* lit = d.light == kFlat ? R : S + g[x - kX0];
            auto L = [&](uint8_t v) { return d.light == kUnlit ? v : lit[v]; };
            switch (d.kind) {
              case kOpaque: want = L(t); break;
              case kBlend: want = B[L(t) * 256 + pix]; break;
              case kKeyed: want = t ? L(t) : pix; break;
              case kKeyedBlend: want = t ? L(B[t * 256 + pix]) : pix; break;
            }
          }
          ASSERT_EQ(c.at(x, y), want) << d.name << " at " << x << "," << y << " light " << light.right;
        }
      }
      ASSERT_TRUE(c.guard_intact()) << d.name;
    }
  }
  g3d_current_blend_map = nullptr;
}

// A coordinate exactly halfway between texels takes the next texel under bias
// 0x8000 (rising u) and stays under 0x7FFF (falling u); with du/dx = 0 the sign of
// du/dy decides.
TEST(PixelRules, RoundingBiasAtHalfTexels) {
  const struct {
    const char* what;
    float u_left, u_right;   // u at the rectangle's left and right sides
    float u_top, u_bottom;   // added along y
    int col0, dcol;          // expected column at pixel kX0 and its change per pixel
  } rows[] = {
      {"rising", 0.5f, 32.5f, 0, 0, 1, 1},
      {"falling", 32.5f, 0.5f, 0, 0, 32, -1},
      {"flat in x, falling in y", 3.5f, 3.5f, 0, -8, 3, 0},
      {"flat in x, rising in y", 3.5f, 3.5f, 0, 8, 4, 0},
  };
  TestTexture tex(6, 6, 1, false, [](int, int c, int) { return uint8_t(c + 1); });
  for (const auto& r : rows) {
    for (Driver drv : {Driver([](PolygonRecord* p, TextureFrame* f, float) { rast_affine_unlit(p, f); }),
                       Driver([](PolygonRecord* p, TextureFrame* f, float) { rast_persp_unlit(p, f); })}) {
      Canvas c(48, 16);
      fresh_state();
      c.bind();
      Poly p = rectangle(0, 0);
      p.uv = {{r.u_left + r.u_top, 0.25f}, {r.u_left + r.u_bottom, 8.25f}, {r.u_right + r.u_bottom, 8.25f},
              {r.u_right + r.u_top, 0.25f}};
      drv(p.get(), &tex.frame, 0);
      // Top line only: there the u of a flat-in-x polygon is exactly u_left + u_top.
      for (int x = kX0; x < kX1; ++x)
        ASSERT_EQ(c.at(x, kY0), 1 + ((r.col0 + r.dcol * (x - kX0)) & 63)) << r.what << " at " << x;
    }
  }
}

}  // namespace

namespace {

// Translucent drivers blend through the current translucency map, not through the
// polygon's own colour map.
TEST(PixelRules, BlendTableComesFromTheCurrentTranslucencyMap) {
  TestColorMap own, current;
  for (int i = 0; i < 65536; ++i) current.blend[i] = uint8_t(i >> 8 ^ 0x5A);  // B[a, b] = a ^ 0x5A
  g3d_current_blend_map = &current.map;
  TestTexture tex(6, 6, 1, false, texel_of);
  TestTexture solid_tex(2, 2, 1, false, [](int, int, int) { return uint8_t(1); });
  Canvas c(48, 16);
  fresh_state();
  c.bind();
  Poly p = rectangle(0, 0);
  p.get()->color_map = &own.map;
  rast_affine_unlit_blend(p.get(), &tex.frame);
  EXPECT_EQ(c.at(kX0 + 1, kY0), tex.at(0, 1, 0) ^ 0x5A);
  rast_solid_unlit_blend(p.get(), &solid_tex.frame);
  EXPECT_EQ(c.at(kX0 + 1, kY0), 0x37 ^ 0x5A);
  g3d_current_blend_map = nullptr;
}

}  // namespace
