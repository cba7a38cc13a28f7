// The world drawn through the span buffer, then objects through the depth back end:
// both write the one depth word, so an object shows exactly where it is nearer than
// the wall, up to a band of 2 words around the wall's.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "g3d/batch.h"
#include "g3d/color_map.h"
#include "g3d/polygon_dispatch.h"
#include "g3d/render_settings.h"
#include "g3d/texture_set.h"
#include "raster/common/depth_word.h"
#include "raster/depth/drivers.h"
#include "raster/spanbuf/spanbuf.h"
#include "target.h"

namespace {

constexpr int kW = 320, kH = 200;
constexpr double kWallInvZ = 256.0 / 1024;  // depth 4, word 256
constexpr uint8_t kObject = 200;

// Owns everything that the polygon records point to, so it must outlive the drawing and stay where
// it was built. It changes global renderer state: each case builds a fresh one, draws the wall
// first, then the objects.
struct World {
  Target t{kW, kH};
  alignas(256) uint8_t shade[64 * 256];
  ColorMap map{};
  std::vector<uint8_t> texels = std::vector<uint8_t>(64 * 64);
  DisplaySurface level{};
  TextureImage image{};
  TextureFrame wall_frame{}, object_frame{};
  TextureSet wall_set{}, object_set{};
  std::vector<Poly> polys;
  // Member initialisers run before the constructor body, so this copy holds the settings from
  // before the test changed them, ready for the destructor to restore.
  RenderSettings saved = g3d_settings;

  World() {
    fresh_state();
    sbuf_reset();
    rast_depth_register();
    t.clear(0, 0);
    // Every row maps a colour to itself, so shading cannot turn a wall texel into the object
    // colour or into 0.
    for (int i = 0; i < 64 * 256; ++i) shade[i] = uint8_t(i);
    map.shade_table = shade;
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint8_t(1 + i % 97);  // never kObject
    level.format.width = level.format.height = 64;
    level.format.bits_per_pixel = 8;
    level.format.pitch_bytes = level.format.pitch_pixels = 64;
    level.pixels = texels.data();
    image.log2_width = 6;
    image.u_mask = image.v_mask = 63;
    image.level_count = 1;
    image.levels[0] = &level;
    wall_frame.flags = G3D_FRAME_IMAGE;
    wall_frame.color = 50;
    wall_frame.image = &image;
    wall_set.frame_count = 1;
    wall_set.frames[0] = &wall_frame;
    object_frame.color = kObject;
    object_set.frame_count = 1;
    object_set.frames[0] = &object_frame;
    g3d_settings.max_draw_mode = 4;
    g3d_settings.max_shading = 3;
    g3d_settings.max_texture_mode = 1;
    g3d_settings.render_flags = 0;
    // Keeps the pointers returned by record() valid while polygons are added. A world here needs
    // four: one wall and three objects.
    polys.reserve(16);
  }
  ~World() {
    g3d_batch.count = 0;
    g3d_settings = saved;
  }

  PolygonRecord* record(Poly p, int32_t draw, int32_t texture_mode, TextureSet* set) {
    polys.push_back(std::move(p));
    PolygonRecord* r = polys.back().get();
    r->draw_mode = draw;
    r->texture_mode = texture_mode;
    r->texture_set = set;
    r->color_map = &map;
    return r;
  }

  // The whole screen, parallel to it at depth 4, through the span buffer.
  void wall(int32_t draw, int32_t texture_mode) {
    Poly p = quad(0, 0, kW, kH, float(1.0 / kWallInvZ));
    // In the vertex order of quad(): u runs to 230 across the screen and v to 150 down it, so the
    // 64-texel image repeats both ways.
    p.uv = {{0, 0}, {0, 150}, {230, 150}, {230, 0}};
    PolygonRecord* r = record(std::move(p), draw, texture_mode, &wall_set);
    g3d_settings.depth_mode = 1;
    g3d_settings.raster_path = 1;
    g3d_batch.records[0] = *r;
    g3d_batch.count = 1;
    sbuf_clear();
    sbuf_render();
    // Emptied again so that the wall does not remain queued when the objects are drawn.
    g3d_batch.count = 0;
  }

  // A quad from x0 to x1 whose 1/z runs linearly from iz0 to iz1 across it.
  void object(float x0, float y0, float x1, float y1, double iz0, double iz1) {
    // Vertices carry depth, so 1/z is inverted here; 1/z is what runs linearly across the screen,
    // and check_objects interpolates it the same way.
    Poly p({{x0, y0, float(1 / iz0)}, {x0, y1, float(1 / iz0)}, {x1, y1, float(1 / iz1)},
            {x1, y0, float(1 / iz1)}});
    g3d_settings.depth_mode = 2;
    g3d_settings.raster_path = 0;
    g3d_batch_draw_zbuf(record(std::move(p), 3, 0, &object_set));
  }
};

// Works out each object's word from its geometry alone and compares it with the wall's, never
// reading the depth surface. The objects must not overlap, since each pixel is judged against the
// wall only.
void check_objects(World& w, const std::vector<std::array<double, 6>>& objects) {
  const uint16_t wall_word = uint16_t(kWallInvZ * 1024);
  int front = 0, behind = 0;
  for (const auto& o : objects) {
    for (int y = int(std::ceil(o[1])); y < int(std::ceil(o[3])); ++y)
      for (int x = int(std::ceil(o[0])); x < int(std::ceil(o[2])); ++x) {
        double iz = o[4] + (o[5] - o[4]) * (x - o[0]) / (o[2] - o[0]);
        int word = int(std::floor(iz * 1024));
        // Skips words 254 to 258. The level objects at 259 and 253 lie just outside this band; the
        // slanted one loses about 19 columns where it crosses the wall.
        if (std::abs(word - wall_word) <= 2) continue;
        if (word > wall_word) {
          ++front;
          ASSERT_EQ(w.t.px(x, y), kObject) << x << "," << y;
        } else {
          ++behind;
          ASSERT_NE(w.t.px(x, y), kObject) << x << "," << y;
          // Wall colours are never 0, so this also catches a pixel that neither pass drew.
          ASSERT_NE(w.t.px(x, y), 0) << x << "," << y;
        }
      }
  }
  // Guards against a pass in which the loops checked few or no pixels on one side of the wall.
  EXPECT_GT(front, 1000);
  EXPECT_GT(behind, 1000);
}

TEST(WorldThenObjects, ObjectsShowExactlyWhereTheyAreNearerThanTheWall) {
  const std::vector<std::array<double, 6>> objects = {
      {10, 10, 90.5, 60, (256 + 3) / 1024.0, (256 + 3) / 1024.0},      // just in front
      {100.25, 10, 180, 60, (256 - 3) / 1024.0, (256 - 3) / 1024.0},   // just behind
      {10, 80.5, 310, 190, (256 + 40) / 1024.0, (256 - 40) / 1024.0},  // crossing the wall
  };
  for (int kind = 0; kind < 3; ++kind) {
    World w;
    if (kind == 0) w.wall(4, 1);  // perspective textured
    if (kind == 1) w.wall(4, 0);  // affine textured
    if (kind == 2) w.wall(3, 0);  // solid
    SCOPED_TRACE(kind);
    // Read before the objects are drawn, because the slanted one covers this pixel. It confirms
    // that the span buffer stored its depth as 0.25 * 1024.
    ASSERT_EQ(w.t.z(160, 100), 256);
    for (const auto& o : objects) w.object(float(o[0]), float(o[1]), float(o[2]), float(o[3]), o[4], o[5]);
    check_objects(w, objects);
  }
}

}  // namespace
