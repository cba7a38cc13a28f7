/*
 * Checks how a single polygon record becomes a driver call: which driver slot follows from draw
 * mode, shading, texture mode, translucency and a keyed image, and which light level goes with it.
 * A test builds a record over arrays owned by the fixture, passes it straight to a draw call
 * without queueing it, and reads back what the recording back end noted. The draw calls store
 * final levels in the record and its intensity array, so a record is built afresh for each level
 * that is checked. The last test covers the choice of mip level, which needs no record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "batch_fixture.h"
#include "src/batch_flush.h"
#include "src/light_level.h"

namespace {

// The driver table as rows: draw mode, texture mode (-1 any), shadings, then the
// opaque, blend, keyed and keyed-blend drivers.
struct DriverRow {
  // Both shading bounds are inclusive, so 1, 2 covers the two flat-lit shadings with one row.
  int32_t draw, texture, shade_lo, shade_hi;
  // The rows below are filled by position, so this order must match them. Solid rows repeat their
  // opaque and blend drivers in the keyed columns, because a keyed image makes no difference when
  // no texture is drawn.
  G3dDriverSlot opaque, blend, keyed, keyed_blend;
};
// The rows do not overlap, so a combination matches at most one. The gaps are expectations too:
// shading 4 has drivers for points and wire but none for solid or textured polygons, while shading
// 5, draw mode 5, and texture mode 2 with draw mode 4 have none at all.
const DriverRow kDriverRows[] = {
    {1, -1, 0, 4, G3D_DRV_POINTS, G3D_DRV_POINTS, G3D_DRV_POINTS, G3D_DRV_POINTS},
    {2, -1, 0, 4, G3D_DRV_WIRE, G3D_DRV_WIRE, G3D_DRV_WIRE, G3D_DRV_WIRE},
    {3, -1, 0, 0, G3D_DRV_SOLID_UNLIT, G3D_DRV_SOLID_UNLIT_BLEND, G3D_DRV_SOLID_UNLIT,
     G3D_DRV_SOLID_UNLIT_BLEND},
    {3, -1, 1, 2, G3D_DRV_SOLID_FLATLIT, G3D_DRV_SOLID_FLATLIT_BLEND, G3D_DRV_SOLID_FLATLIT,
     G3D_DRV_SOLID_FLATLIT_BLEND},
    {3, -1, 3, 3, G3D_DRV_SOLID_GOURAUD, G3D_DRV_SOLID_GOURAUD_BLEND, G3D_DRV_SOLID_GOURAUD,
     G3D_DRV_SOLID_GOURAUD_BLEND},
    {4, 0, 0, 0, G3D_DRV_AFFINE_UNLIT, G3D_DRV_AFFINE_UNLIT_BLEND, G3D_DRV_AFFINE_UNLIT_KEYED,
     G3D_DRV_AFFINE_UNLIT_KEYED_BLEND},
    {4, 0, 1, 2, G3D_DRV_AFFINE_FLATLIT, G3D_DRV_AFFINE_FLATLIT_BLEND,
     G3D_DRV_AFFINE_FLATLIT_KEYED, G3D_DRV_AFFINE_FLATLIT_KEYED_BLEND},
    {4, 0, 3, 3, G3D_DRV_AFFINE_GOURAUD, G3D_DRV_AFFINE_GOURAUD_BLEND,
     G3D_DRV_AFFINE_GOURAUD_KEYED, G3D_DRV_AFFINE_GOURAUD_KEYED_BLEND},
    {4, 1, 0, 0, G3D_DRV_PERSP_UNLIT, G3D_DRV_PERSP_UNLIT_BLEND, G3D_DRV_PERSP_UNLIT_KEYED,
     G3D_DRV_PERSP_UNLIT_KEYED_BLEND},
    {4, 1, 1, 2, G3D_DRV_PERSP_FLATLIT, G3D_DRV_PERSP_FLATLIT_BLEND, G3D_DRV_PERSP_FLATLIT_KEYED,
     G3D_DRV_PERSP_FLATLIT_KEYED_BLEND},
    {4, 1, 3, 3, G3D_DRV_PERSP_GOURAUD, G3D_DRV_PERSP_GOURAUD_BLEND,
     G3D_DRV_PERSP_GOURAUD_KEYED, G3D_DRV_PERSP_GOURAUD_KEYED_BLEND},
};

// Takes the first row whose draw mode, shading range and texture mode fit, then picks the column
// from the two flags. Draw 4, shading 2, texture 1, blended and keyed ends at the perspective
// flat-lit row and gives G3D_DRV_PERSP_FLATLIT_KEYED_BLEND.
int32_t expected_driver(int32_t draw, int32_t shading, int32_t texture, bool blend, bool keyed) {
  for (const DriverRow& row : kDriverRows) {
    if (row.draw != draw || shading < row.shade_lo || shading > row.shade_hi) continue;
    if (row.texture != -1 && row.texture != texture) continue;
    return keyed ? (blend ? row.keyed_blend : row.keyed) : (blend ? row.blend : row.opaque);
  }
  // Also reached for draw mode 0, which has no row; the caller tells that case apart by the draw
  // call's result.
  return -1;
}

// Tells whether a slot takes one level for the whole polygon. Gouraud slots are left out because
// their levels travel per vertex in the intensity array; their recorded level is 0, as it is for
// unlit, wire and point slots.
bool expects_level(int32_t slot) {
  switch (slot) {
    case G3D_DRV_SOLID_FLATLIT: case G3D_DRV_SOLID_FLATLIT_BLEND:
    case G3D_DRV_AFFINE_FLATLIT: case G3D_DRV_AFFINE_FLATLIT_BLEND:
    case G3D_DRV_AFFINE_FLATLIT_KEYED: case G3D_DRV_AFFINE_FLATLIT_KEYED_BLEND:
    case G3D_DRV_PERSP_FLATLIT: case G3D_DRV_PERSP_FLATLIT_BLEND:
    case G3D_DRV_PERSP_FLATLIT_KEYED: case G3D_DRV_PERSP_FLATLIT_KEYED_BLEND:
      return true;
    default:
      return false;
  }
}

// Records made here point into this object's arrays and the base fixture's set and shade map. Two
// records made in one test therefore share their vertices and intensities, and neither may outlive
// the test.
class BatchDispatch : public BatchFixture {
 protected:
  // A triangle drawn straight through a back end's draw call.
  PolygonRecord make_record(int32_t draw, int32_t shading, int32_t texture, bool blend) {
    // Zeroing leaves ambient, poly_flags and draw_fn empty; tests that need them set them on the
    // returned record.
    PolygonRecord r{};
    r.xyz = xyz;
    r.uv = uv;
    r.intensity = intensity;
    r.vertex_count = 3;
    // Refilled on each call because a Gouraud draw overwrites the array with final levels. A test
    // that wants other inputs has to write them after this call.
    for (int i = 0; i < 3; ++i) intensity[i] = 0.25f;
    r.draw_mode = draw;
    r.shading = shading;
    r.texture_mode = texture;
    r.face_flags = blend ? G3D_FACE_TRANSLUCENT : 0;
    r.texture_set = &set;
    // Frame 3 is the one fixture frame with an image, so textured draw modes keep their texture.
    r.frame_index = 3;
    // With the flat level below, shading 1 gives 0.5, shading 2 gives 0.5 + 0.25 = 0.75, and
    // Gouraud gives the same 0.75 at each vertex.
    r.base_level = 0.5f;
    r.flat_level = 0.25f;
    r.color_map = &shade_map;
    return r;
  }
  ScreenVertex xyz[3] = {{1, 1, 5}, {9, 1, 5}, {1, 9, 5}};
  TexCoord uv[3]{};
  float intensity[3]{};
};

// Every combination of the input domain on both back ends: the driver of the
// table, or nothing with result 1; draw mode 0 gives 0.
TEST_F(BatchDispatch, DriverTableOverTheWholeDomain) {
  // The order must match the paths array below, as both are indexed by back_end.
  int (*const draw_calls[2])(PolygonRecord*) = {g3d_batch_draw_direct, g3d_batch_draw_zbuf};
  const int32_t paths[2] = {G3D_RECORDED_DIRECT, G3D_RECORDED_DEPTH};
  // Two back ends, 6 draw modes, 6 shadings, 3 texture modes and 4 flag pairs make 864 draws. The
  // ranges run past the values that have drivers, so the refusals are tested as well.
  for (int back_end = 0; back_end < 2; ++back_end)
    for (int32_t draw = 0; draw <= 5; ++draw)
      for (int32_t shading = 0; shading <= 5; ++shading)
        for (int32_t texture = 0; texture <= 2; ++texture)
          for (int blend = 0; blend <= 1; ++blend)
            for (int keyed = 0; keyed <= 1; ++keyed) {
              SCOPED_TRACE(testing::Message() << "back end " << back_end << " draw " << draw
                                              << " shading " << shading << " texture " << texture
                                              << " blend " << blend << " keyed " << keyed);
              // Keying is a property of the image in the chosen frame, not of the record, so it
              // has to be set before the draw.
              image.flags = keyed ? G3D_IMAGE_KEYED : 0;
              PolygonRecord r = make_record(draw, shading, texture, blend);
              g3d_recording_clear();
              int result = draw_calls[back_end](&r);
              int32_t want = expected_driver(draw, shading, texture, blend, keyed);
              EXPECT_EQ(result, draw == 0 ? 0 : 1);
              // A missing driver and a drawn polygon both give result 1, so only the recording
              // tells them apart.
              if (want < 0) {
                EXPECT_TRUE(g3d_recording.polygons.empty());
                continue;
              }
              ASSERT_EQ(g3d_recording.polygons.size(), 1u);
              const RecordedPolygon& p = g3d_recording.polygons[0];
              EXPECT_EQ(p.path, paths[back_end]);
              EXPECT_EQ(p.slot, want);
              EXPECT_EQ(p.frame, &frames[3]);
              if (expects_level(want)) {
                // Shading 1 takes the base level alone and ignores the flat level.
                float v = shading == 1 ? 0.5f : 0.75f;
                EXPECT_FLOAT_EQ(p.level, v * G3D_LEVEL_ROW_SCALE);
                // The scaled level replaces the record's flat level, so drawing the same record
                // again with shading 2 would add the base to an already scaled value.
                EXPECT_FLOAT_EQ(r.flat_level, p.level);
              } else {
                EXPECT_EQ(p.level, 0.0f);
              }
              // Draw mode 5 has already left through the continue, so this covers solid and
              // textured Gouraud: each vertex's 0.25 gains the base 0.5 before scaling.
              if (shading == 3 && draw >= 3) {
                EXPECT_FLOAT_EQ(p.intensity[0], 0.75f * G3D_LEVEL_ROW_SCALE);
              }
            }
}

// A limit lowers a mode to the best one allowed instead of refusing the record: texture limit 0
// turns perspective into affine, shading limit 2 turns Gouraud into flat-lit. The keyed slots come
// from the fixture's image; at draw limit 3 the texture goes, and keying with it.
TEST_F(BatchDispatch, LimitsLowerTheModes) {
  struct Case {
    int32_t max_draw, max_shading, max_texture;
    int32_t want;  // for a textured, Gouraud, perspective record
  } cases[] = {
      {5, 5, 3, G3D_DRV_PERSP_GOURAUD_KEYED},
      {5, 5, 0, G3D_DRV_AFFINE_GOURAUD_KEYED},
      {5, 2, 3, G3D_DRV_PERSP_FLATLIT_KEYED},
      {3, 5, 3, G3D_DRV_SOLID_GOURAUD},
      {2, 5, 3, G3D_DRV_WIRE},
      {0, 5, 3, -1},
  };
  for (const Case& c : cases) {
    // All three limits are set for each case, so none carries over from the case before.
    g3d_set_max_draw_mode(c.max_draw);
    g3d_set_max_shading(c.max_shading);
    g3d_set_max_texture_mode(c.max_texture);
    PolygonRecord r = make_record(4, 3, 1, false);
    g3d_recording_clear();
    EXPECT_EQ(g3d_batch_draw_direct(&r), c.max_draw == 0 ? 0 : 1);
    if (c.want < 0) {
      EXPECT_TRUE(g3d_recording.polygons.empty());
    } else {
      ASSERT_EQ(g3d_recording.polygons.size(), 1u);
      EXPECT_EQ(g3d_recording.polygons[0].slot, c.want);
    }
  }
}

// A negative index in the record means the set's current frame; otherwise the record's own index
// wins. Either is then held to 0..3 for the four frames: -1 with current 7 gives frame 3, index 9
// gives 3, and -1 with current -3 gives 0.
TEST_F(BatchDispatch, FrameChoice) {
  struct Case {
    int32_t frame_index, current, want;
  } cases[] = {{-1, 7, 3}, {-5, 0, 0}, {-1, 2, 2}, {1, 3, 1}, {9, 0, 3}, {-1, -3, 0}};
  for (const Case& c : cases) {
    set.current_frame = c.current;
    PolygonRecord r = make_record(3, 0, 0, false);
    r.frame_index = c.frame_index;
    g3d_recording_clear();
    g3d_batch_draw_direct(&r);
    ASSERT_EQ(g3d_recording.polygons.size(), 1u);
    EXPECT_EQ(g3d_recording.polygons[0].frame, &frames[c.want]) << c.frame_index << " " << c.current;
  }
}

// Records no driver can draw safely fall back or draw nothing, alike on both back ends.
TEST_F(BatchDispatch, FallBacks) {
  ColorMap no_shade{};      // the 16-bit form: no shade table
  ColorMap no_blend{};      // no blend table
  TextureSet empty_set{};   // no frames
  struct Case {
    const char* name;
    // Texture mode is 0 for all cases, so the textured ones expect affine slots. Frame 0 has no
    // image and makes draw mode 4 fall back to solid, while frame 3 has the keyed image.
    int32_t draw, shading;
    bool blend;
    int frame;  // frame index of the record
    int what;   // 0 normal, 1 no texture set, 2 empty set, 3 no shade table, 4 no shade map,
                // 5 blend map without table, 6 no blend map
    int32_t want;
  } cases[] = {
      {"no texture set", 3, 0, false, 0, 1, -1},
      {"set without frames", 3, 0, false, 0, 2, -1},
      {"textured without image", 4, 2, false, 0, 0, G3D_DRV_SOLID_FLATLIT},
      {"textured without image, blend", 4, 3, true, 0, 0, G3D_DRV_SOLID_GOURAUD_BLEND},
      {"shade map without table", 4, 2, false, 3, 3, G3D_DRV_AFFINE_UNLIT_KEYED},
      {"no shade map", 3, 3, false, 0, 4, G3D_DRV_SOLID_UNLIT},
      {"blend map without table", 4, 0, true, 3, 5, G3D_DRV_AFFINE_UNLIT_KEYED},
      {"no blend map", 3, 1, true, 0, 6, G3D_DRV_SOLID_FLATLIT},
      {"points without a set", 1, 0, false, 0, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto draw : {g3d_batch_draw_direct, g3d_batch_draw_zbuf}) {
      PolygonRecord r = make_record(c.draw, c.shading, 0, c.blend);
      r.frame_index = c.frame;
      // Restored on each pass, because cases 5 and 6 leave the global pointing elsewhere and the
      // next draw would inherit that.
      g3d_current_blend_map = &blend_map;
      if (c.what == 1) r.texture_set = nullptr;
      if (c.what == 2) r.texture_set = &empty_set;
      if (c.what == 3) r.color_map = &no_shade;
      if (c.what == 4) r.color_map = nullptr;
      if (c.what == 5) g3d_current_blend_map = &no_blend;
      if (c.what == 6) g3d_current_blend_map = nullptr;
      g3d_recording_clear();
      // Falling back or drawing nothing still counts as handled; 0 is kept for draw mode 0.
      EXPECT_EQ(draw(&r), 1);
      if (c.want < 0) {
        EXPECT_TRUE(g3d_recording.polygons.empty());
      } else {
        ASSERT_EQ(g3d_recording.polygons.size(), 1u);
        EXPECT_EQ(g3d_recording.polygons[0].slot, c.want);
        EXPECT_NE(g3d_recording.polygons[0].frame, nullptr);
      }
    }
  }
}

// The steps are ordered: sum the levels, raise the sum to the ambient floor if the flag is set,
// clamp, then scale. With ambient 5.0 the level 0.2 first rises to 5.0 and is then cut to
// G3D_LEVEL_HIGHEST, which shows that the clamp follows the floor. A NaN ends at the lowest level.
TEST_F(BatchDispatch, FinalLevels) {
  const float s = G3D_LEVEL_ROW_SCALE;
  struct Case {
    const char* name;
    uint32_t flags;
    int32_t shading;
    float base, flat, ambient, want;
  } cases[] = {
      {"base level", 0, 1, 0.5f, 0.3f, 0, 0.5f * s},
      {"base plus flat", 0, 2, 0.5f, 0.25f, 0, 0.75f * s},
      {"above the highest level", 0, 2, 0.9f, 0.6f, 0, G3D_LEVEL_HIGHEST * s},
      {"below the lowest level", 0, 1, -2.0f, 0, 0, G3D_LEVEL_LOWEST * s},
      {"floor raises the level", G3D_FLAG_AMBIENT, 1, 0.1f, 0, 0.4f, 0.4f * s},
      {"floor below the level", G3D_FLAG_AMBIENT, 1, 0.6f, 0, 0.4f, 0.6f * s},
      {"flag clear: floor 0", 0, 1, 0.1f, 0, 0.4f, 0.1f * s},
      {"bright ambient is clamped", G3D_FLAG_AMBIENT, 2, 0.2f, 0, 5.0f, G3D_LEVEL_HIGHEST * s},
      {"NaN level", 0, 1, NAN, 0, 0, G3D_LEVEL_LOWEST * s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g3d_set_flags(c.flags);
    PolygonRecord r = make_record(3, c.shading, 0, false);
    r.base_level = c.base;
    r.flat_level = c.flat;
    r.ambient = c.ambient;
    g3d_recording_clear();
    g3d_batch_draw_direct(&r);
    ASSERT_EQ(g3d_recording.polygons.size(), 1u);
    EXPECT_FLOAT_EQ(g3d_recording.polygons[0].level, c.want);
    EXPECT_FLOAT_EQ(r.flat_level, c.want);
    // Tests the expected value itself, which ties the clamp and scale constants to the 64 shade
    // rows.
    EXPECT_LT(c.want, 64.0f);
  }
}

// Every final level, Gouraud included, lies in the 64 shade rows with a margin above 0.
TEST_F(BatchDispatch, GouraudLevelsStayInTheShadeRows) {
  g3d_set_flags(G3D_FLAG_AMBIENT);
  const float inputs[] = {-10.0f, -0.01f, 0.0f, 0.3f, 1.0f, 1.01f, 1e30f, NAN};
  for (float ambient : {0.0f, 0.5f, 3.0f}) {
    for (float v : inputs) {
      PolygonRecord r = make_record(3, 3, 0, false);
      r.ambient = ambient;
      r.base_level = 0;
      // Must follow make_record, which fills the array with 0.25.
      for (int i = 0; i < 3; ++i) intensity[i] = v;
      g3d_batch_draw_direct(&r);
      for (int i = 0; i < 3; ++i) {
        // The draw writes through r.intensity, so the results are read from the fixture's array. A
        // NaN left in place would fail here, since comparisons with NaN are false.
        EXPECT_GE(intensity[i], G3D_LEVEL_ROWS_MIN);
        EXPECT_GT(intensity[i], 0.0f);
        EXPECT_LT(intensity[i], 64.0f);
      }
    }
  }
}

// Callback records go through the same mode and level steps, but end in the record's own draw_fn
// instead of a table driver. Shading 2 again gives 0.5 + 0.25 = 0.75 before scaling.
TEST_F(BatchDispatch, CallbackPolygons) {
  PolygonRecord r = make_record(4, 2, 1, true);
  r.poly_flags = G3D_POLY_CALLBACK;
  r.draw_fn = g3d_recording_draw_fn;
  EXPECT_EQ(g3d_batch_draw_callback(&r), 1);
  ASSERT_EQ(g3d_recording.polygons.size(), 1u);
  EXPECT_EQ(g3d_recording.polygons[0].path, G3D_RECORDED_CALLBACK);
  EXPECT_FLOAT_EQ(g3d_recording.polygons[0].level, 0.75f * G3D_LEVEL_ROW_SCALE);

  g3d_recording_clear();
  r = make_record(2, 2, 0, false);  // outlines get no level
  r.draw_fn = g3d_recording_draw_fn;
  g3d_batch_draw_callback(&r);
  ASSERT_EQ(g3d_recording.polygons.size(), 1u);
  EXPECT_EQ(g3d_recording.polygons[0].level, 0.0f);

  g3d_recording_clear();
  r = make_record(3, 4, 0, false);  // outside the table
  r.draw_fn = g3d_recording_draw_fn;
  // Solid with shading 4 has no driver, so draw_fn is not called although the result is 1; draw
  // mode 0 skips it with result 0. The single check at the end covers both calls.
  EXPECT_EQ(g3d_batch_draw_callback(&r), 1);
  r.draw_mode = 0;
  EXPECT_EQ(g3d_batch_draw_callback(&r), 0);
  EXPECT_TRUE(g3d_recording.polygons.empty());
}

// A depth equal to a distance stays on the lower level, and the result stays below the level
// count. With two levels the switch comes at 20, not 10: depth 15 gives 0 and depth 25 gives 1.
// Three levels switch at 10 and 20, four also at 40. Depths 50 and 1e9 give the same row, so
// passing 80 changes nothing here.
TEST_F(BatchDispatch, MipLevel) {
  const float d[4] = {10, 20, 40, 80};
  g3d_set_mip_distances(d);
  struct Case {
    float depth;
    int32_t want[4];  // level counts 1..4
  } cases[] = {
      {5, {0, 0, 0, 0}},   {10, {0, 0, 0, 0}}, {15, {0, 0, 1, 1}}, {20, {0, 0, 1, 1}},
      {25, {0, 1, 2, 2}},  {40, {0, 1, 2, 2}}, {50, {0, 1, 2, 3}}, {1e9f, {0, 1, 2, 3}},
  };
  for (const Case& c : cases)
    for (uint32_t n = 1; n <= 4; ++n)
      EXPECT_EQ(g3d_mip_level(c.depth, n), c.want[n - 1]) << c.depth << " levels " << n;
}

}  // namespace
