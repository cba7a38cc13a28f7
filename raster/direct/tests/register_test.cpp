/*
 * Checks that the library's direct dispatch picks the expected driver for each row of a table of
 * polygon modes. One triangle record is drawn twice, first through g3d_batch_draw_direct and then
 * by calling the expected driver, and the two canvases must match. The second draw reads the flat
 * level that the first left in the record, so the two draws cannot be swapped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "g3d/color_map.h"
#include "g3d/library.h"
#include "g3d/polygon_dispatch.h"
#include "raster/direct/drivers.h"
#include "texture.h"

namespace {

using Direct = void (*)(PolygonRecord*, TextureFrame*, float);
// Drops the level argument so that two-parameter drivers fit Direct; the flat-lit drivers take it
// and stand in the table unwrapped.
#define D(fn) [](PolygonRecord* p, TextureFrame* f, float) { fn(p, f); }

// The library's direct dispatch reaches the driver of each combination: the frame
// drawn through it equals the frame drawn by calling that driver.
TEST(Register, DispatchReachesTheNamedDrivers) {
  rast_direct_register();
  g3d_reset_settings(0);
  TestColorMap cmap;
  g3d_current_blend_map = &cmap.map;
  // Columns and rows 0 to 15 give 256 different texels (the last, 256, wraps to 0), so a fetch
  // from the wrong place changes the frame.
  TestTexture tex(4, 4, 1, false, [](int, int c, int r) { return uint8_t(1 + c + 16 * r); });
  TestTexture keyed(4, 4, 1, true, [](int, int c, int r) { return uint8_t((c + r) % 3 ? 40 + c : 0); });
  TextureFrame solid{};
  solid.color = 0x5C;
  TextureSet set{};
  set.frame_count = 3;
  set.frames[0] = &solid;
  set.frames[1] = &tex.frame;
  set.frames[2] = &keyed.frame;
  // Shading 1 and 2 are both expected at the flat-lit drivers, and a textured mode on frame 0,
  // which has no image, at a solid driver.
  const struct {
    const char* name;
    int32_t draw, shading, texture;
    bool translucent;
    int frame;
    Direct direct;
    TextureFrame* drawn_frame;
  } rows[] = {
      {"points", 1, 0, 0, false, 0, D(rast_points), &solid},
      {"wire", 2, 3, 1, true, 0, D(rast_wire), &solid},
      {"solid unlit", 3, 0, 0, false, 0, D(rast_solid_unlit), &solid},
      {"solid flat blend", 3, 2, 1, true, 0, rast_solid_flatlit_blend, &solid},
      {"solid gouraud", 3, 3, 0, false, 0, D(rast_solid_gouraud), &solid},
      {"textured without image", 4, 0, 1, false, 0, D(rast_solid_unlit), &solid},
      {"affine flat", 4, 1, 0, false, 1, rast_affine_flatlit, &tex.frame},
      {"affine gouraud keyed blend", 4, 3, 0, true, 2, D(rast_affine_gouraud_keyed_blend), &keyed.frame},
      {"persp unlit", 4, 0, 1, false, 1, D(rast_persp_unlit), &tex.frame},
      {"persp flat keyed", 4, 2, 1, false, 2, rast_persp_flatlit_keyed, &keyed.frame},
      {"persp gouraud blend", 4, 3, 1, true, 1, D(rast_persp_gouraud_blend), &tex.frame},
  };
  for (const auto& r : rows) {
    Poly p({{3, 1, 2}, {1, 13, 3}, {14, 9, 4}});
    p.uv = {{0, 0}, {2, 15}, {14, 9}};
    p.intensity = {0.2f, 0.9f, 0.5f};
    PolygonRecord& rec = *p.get();
    rec.draw_mode = r.draw;
    rec.shading = r.shading;
    rec.texture_mode = r.texture;
    rec.face_flags = r.translucent ? G3D_FACE_TRANSLUCENT : 0;
    rec.texture_set = &set;
    rec.frame_index = r.frame;
    rec.base_level = 0.1f;
    rec.flat_level = 0.4f;
    rec.color_map = &cmap.map;
    Canvas via(16, 16, 8, 7), direct(16, 16, 8, 7);
    fresh_state();
    via.bind();
    EXPECT_EQ(g3d_batch_draw_direct(&rec), 1) << r.name;
    direct.bind();
    r.direct(&rec, r.drawn_frame, rec.flat_level);  // the levels the dispatch left in the record
    EXPECT_EQ(via.store, direct.store) << r.name;
    int changed = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) changed += via.at(x, y) != 7;
    // Two untouched canvases would also compare equal, so some pixel must differ from the
    // background 7.
    EXPECT_GT(changed, 0) << r.name;
  }
  g3d_current_blend_map = nullptr;
}
#undef D

}  // namespace
