// The sky layer's texture coordinates: the first layer by screen position,
// roll and drift; the sky plane by where each corner's view ray meets it.
#include <cmath>

#include "engine/sky.h"
#include "render_fixture.h"

namespace {

const char* kSkyRoom =
    "colormap demo.cmp\n"
    "material sky sky.tex sky\n"
    "sector court\n  corners 0 0 4 0 4 4 0 4\n  heights 0 3\n  ceiling sky\nend\n";

class SkyTest : public RenderTest {
 protected:
  PolygonRecord record{};
  ScreenVertex xyz[4];
  TexCoord uv[4];
  Face face{};

  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(Level(kSkyRoom));
    record.xyz = xyz;
    record.uv = uv;
    face.mesh_face.uv_offset[0] = 3;
    face.mesh_face.uv_offset[1] = 5;
    world_current->header.sky_scroll1[0] = 0.5f;
    world_current->header.sky_scroll2[1] = 0.25f;
    // The viewport's centre is (160, 120).
    xyz[0] = {160, 120, 2};
    xyz[1] = {200, 120, 2};
    xyz[2] = {160, 100, 2};
  }
  // The camera's angles and a frame's update; one first-layer polygon of three corners.
  void FirstLayer(Vec3 angles) {
    slot->angles = angles;
    sky_update();
    sky_texcoords(&record, &face, 3);
  }
};

TEST_F(SkyTest, FirstLayerDriftsWithHeadingAndPitchAndTurnsWithRoll) {
  ASSERT_EQ(sky_setup(2.0f, 320.0f, 10.0f), 1);
  // S is the texture movement for one degree of turn, 512 / 360 or about 1.42. K is the movement
  // for one screen pixel, so corner 1, 40 pixels right of the centre, lies 40 K away from corner
  // 0.
  const float S = 2.0f * 256.0f / 360.0f, K = 320.0f / g3d_current_camera->focal;
  FirstLayer({0, 10, 0});
  float u10 = uv[0].u;
  FirstLayer({0, 11, 0});
  EXPECT_NEAR(uv[0].u - u10, -S, 1e-4f) << "a heading degree moves u by -S";
  // Corner 0 is the viewport's centre, where the screen term is 0. What stays is -15.64 for 11
  // degrees, 0.5 of scroll and 3 of offset, about -12.14.
  EXPECT_NEAR(uv[0].u, -11 * S + 0.5f + 3, 1e-4f) << "centre: drift, scroll and the face's offset";
  EXPECT_NEAR(uv[0].v, 0.0f + 5, 1e-4f);
  EXPECT_NEAR(uv[1].u - uv[0].u, 40 * K, 1e-3f);
  FirstLayer({4, 0, 0});
  EXPECT_NEAR(uv[0].v, -4 * S + 5, 1e-4f) << "pitch drifts v";
  // Rolled 90 degrees: screen right becomes v, screen up becomes u.
  FirstLayer({0, 0, 90});
  EXPECT_NEAR(uv[1].v - uv[0].v, 40 * K, 1e-3f);
  EXPECT_NEAR(uv[1].u - uv[0].u, 0.0f, 1e-3f);
  EXPECT_NEAR(uv[2].u - uv[0].u, 20 * K, 1e-3f);
  // The corners went in at depth 2; the sky moves them to the far plane.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(xyz[i].depth, g3d_current_camera->frustum->far);
}

TEST_F(SkyTest, ModesUnlitEvenUnderTheOverride) {
  struct Case {
    // The expected modes are the smaller of the sky's own 4, 0, 0 and the limits. A draw limit of
    // 3 gives 3, a shading limit of 3 leaves 0, and limits of -1 give -1.
    int32_t draw_limit, shading_limit, texture_limit;
    int32_t draw, shading, texture;
  } cases[] = {{4, 3, 1, 4, 0, 0}, {3, 3, 1, 3, 0, 0}, {4, -1, -1, 4, -1, -1}};
  portal_set_light_override(0.7f, 0.7f);
  for (const Case& c : cases) {
    portal_draw_limit = c.draw_limit;
    portal_shading_limit = c.shading_limit;
    portal_texture_limit = c.texture_limit;
    FirstLayer({0, 0, 0});
    EXPECT_EQ(record.draw_mode, c.draw);
    EXPECT_EQ(record.shading, c.shading);
    EXPECT_EQ(record.texture_mode, c.texture);
  }
  portal_clear_light_override();
  portal_level_start();
  // Drawn by the renderer: the ceiling becomes a textured, unlit polygon.
  portal_set_light_override(0.7f, 0.7f);
  Aim({2, 2, 1}, {2, 2.5f, 3}, 0);
  Draw();
  g3d_batch_flush();
  ASSERT_EQ(g3d_recording.polygons.size(), 1u);
  EXPECT_EQ(g3d_recording.polygons[0].record.draw_mode, G3D_DRAW_TEXTURED);
  EXPECT_EQ(g3d_recording.polygons[0].record.shading, G3D_SHADE_NONE);
  portal_clear_light_override();
}

TEST_F(SkyTest, SkyPlaneByTheViewRay) {
  ASSERT_EQ(sky_setup(1.0f, 1.0f, 10.0f), 1);
  Aim({0, 0, 0}, {0, 1, 0}, 0);
  g3d_camera_make_current(&slot->camera);
  g3d_camera_set_view(&slot->placement);
  // A ray that never meets the plane ends 1000 units out instead. For the one 45 degrees down that
  // is 1000 / 1.414, or 707.1, in both depth and height.
  const float d = 1000 / std::sqrt(2.0f);
  struct Case {
    const char* name;
    Vec3 corner;  // camera space: x right, y depth, z up
    // The plane lies 10 above the camera, as set up, so a rising ray is stretched until z is 10:
    // (0, 5, 5) is doubled to (0, 10, 10), and (0, 0.001, 4) is multiplied by 2.5.
    Vec3 hit;
  } cases[] = {{"up at 45 degrees", {0, 5, 5}, {0, 10, 10}},
               {"straight up", {0, 0.001f, 4}, {0, 0.0025f, 10}},
               {"level: parallel to the plane", {0, 5, 0}, {0, 1000, 0}},
               {"down: away from it", {0, 5, -5}, {0, d, -d}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sky_plane_texcoords(&record, &face, &c.corner, 1);
    // One world unit is 32 texture units. The first case gives u = 0 + 3 and v = 320 + 0.25 + 5 =
    // 325.25.
    EXPECT_NEAR(uv[0].u, c.hit.x * 32 + 3, 0.05f);
    EXPECT_NEAR(uv[0].v, c.hit.y * 32 + 0.25f + 5, 0.05f);
    EXPECT_NEAR(xyz[0].depth, c.hit.y, 1e-3f) << "the hit point's camera depth";
    EXPECT_EQ(record.draw_mode, 4);
    EXPECT_EQ(record.shading, 0);
  }
}

}  // namespace
