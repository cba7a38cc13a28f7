/*
 * Checks the camera's projection maths, frustum updates, light list and storage on a 640 by 480
 * surface. The fixture ties a 90-degree camera to a whole-surface viewport, and the tests then
 * change one setting at a time and read back the focal length, slopes and chosen projection
 * functions. World y is depth and z points up, while screen y grows downwards. Storage goes
 * through the counting host services, so a leaked frustum fails the test that caused it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "g3d/camera.h"
#include "g3d/light.h"
#include "host_alloc.h"
#include "platform/display_surface.h"
#include "src/projection.h"

namespace {

DisplaySurface Surface(int32_t width, int32_t height) {
  DisplaySurface s = {};
  s.format.width = width;
  s.format.height = height;
  return s;
}

// host_ is declared first, so it is built before the camera and destroyed after it. The camera
// starts zeroed because g3d_camera_init reuses a frustum pointer that is already set.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(g3d_camera_init(&cam_, 90, 1, 1, 1000, 1.0f), 1);
    // With flags 0 the four 7s are ignored and the rectangle comes from the surface.
    // WholeViewportGeometry depends on this when it expects 0, 0, 639, 479.
    g3d_viewport_init(&vp_, 0, &surface_, nullptr, 7, 7, 7, 7, 6);
    g3d_camera_set_viewport(&cam_, &vp_);
    // g3d_camera_set_view takes no camera argument, so the view test needs cam_ to be the current
    // one.
    g3d_camera_make_current(&cam_);
  }
  void TearDown() override {
    // The frustum must be released before the live count is read, or the check below would count
    // it as a leak.
    g3d_camera_free(&cam_);
    EXPECT_EQ(TestHostServices::live(), 0);
  }

  TestHostServices host_;
  DisplaySurface surface_ = Surface(640, 480);
  Viewport vp_ = {};
  Camera cam_ = {};
};

TEST_F(CameraTest, WholeViewportGeometry) {
  EXPECT_EQ(vp_.left, 0);
  EXPECT_EQ(vp_.top, 0);
  EXPECT_EQ(vp_.right, 639);
  EXPECT_EQ(vp_.bottom, 479);
  // The right and bottom edges are inclusive, so the centre is (left + right + 1) / 2: (0 + 639 +
  // 1) / 2 = 320.
  EXPECT_EQ(vp_.centre_x, 320.0f);
  EXPECT_EQ(vp_.centre_y, 240.0f);
  // Half the distance between the outermost columns over the tangent of half the angle: (639 / 2)
  // / tan(45) = 319.5.
  EXPECT_EQ(cam_.focal, 319.5f);
  const Frustum& f = *cam_.frustum;
  EXPECT_EQ(f.left_slope, -1.0f);
  EXPECT_EQ(f.right_slope, 1.0f);
  EXPECT_FLOAT_EQ(f.top_slope, 239.5f / 319.5f);
  EXPECT_FLOAT_EQ(f.bottom_slope, -239.5f / 319.5f);
  // The inset slopes lie strictly inside the plain ones, on the top and left sides.
  EXPECT_LT(f.top_slope_inset, f.top_slope);
  EXPECT_GT(f.left_slope_inset, f.left_slope);
  EXPECT_EQ(f.near, 1.0f);
  EXPECT_EQ(f.far, 1000.0f);

  Viewport sub;
  g3d_viewport_init(&sub, G3D_VIEWPORT_RECT, &surface_, nullptr, 10, 20, 109, 69, 6);
  EXPECT_EQ(sub.centre_x, 60.0f);
  EXPECT_EQ(sub.centre_y, 45.0f);
}

TEST_F(CameraTest, OnAxisPointsProjectToTheCentre) {
  // 1.0000001f rounds to the float just above 1, which is enough to select the functions that
  // apply the aspect.
  for (float aspect : {1.0f, 1.0000001f, 1.2f}) {
    g3d_camera_set_aspect(&cam_, aspect);
    for (float depth : {1.0f, 3.5f, 900.0f}) {
      const Vec3 in = {0, depth, 0};
      Vec3 out;
      cam_.project_point(&out, &in);
      EXPECT_EQ(out.x, 320.0f);
      EXPECT_EQ(out.y, 240.0f);
      EXPECT_EQ(out.z, depth);
    }
  }
  // Edge of the view at depth 10: the slope reaches the outermost pixel centre.
  g3d_camera_set_aspect(&cam_, 1.0f);
  // x = 320 + 319.5 * 10 / 10 = 639.5 and y = 240 - 239.5 = 0.5. The minus sign comes from z
  // pointing up while screen lines count down.
  const Vec3 corner = {10, 10, 10 * cam_.frustum->top_slope};
  Vec3 out;
  cam_.project_point(&out, &corner);
  EXPECT_FLOAT_EQ(out.x, 639.5f);
  EXPECT_FLOAT_EQ(out.y, 0.5f);
}

// Changing the aspect or the projection must replace both function pointers, the single-point one
// and the array one. An aspect of exactly 1 selects the variants without aspect scaling.
TEST_F(CameraTest, AspectAndProjectionChooseThePair) {
  EXPECT_EQ(cam_.project_point, &g3d_camera_project_persp_noaspect);
  EXPECT_EQ(cam_.project_points, &g3d_camera_project_persp_noaspect_array);
  const Vec3 in[2] = {{3, 7, -2}, {-50, 100, 40}};
  Vec3 plain[2], scaled[2];
  cam_.project_points(plain, in, 2);
  g3d_camera_set_aspect(&cam_, 1.0000001f);
  EXPECT_EQ(cam_.project_point, &g3d_camera_project_persp);
  cam_.project_points(scaled, in, 2);
  for (int i = 0; i < 2; ++i) {
    // The two pairs may round differently, so they are compared with a tolerance. The point and
    // array functions of one pair must agree exactly, as checked below.
    EXPECT_NEAR(plain[i].x, scaled[i].x, 1e-3f);
    EXPECT_NEAR(plain[i].y, scaled[i].y, 1e-3f);
    Vec3 one;
    cam_.project_point(&one, &in[i]);
    EXPECT_EQ(one.x, scaled[i].x);
    EXPECT_EQ(one.y, scaled[i].y);
  }

  g3d_camera_set_aspect(&cam_, 2.0f);
  g3d_camera_set_projection(&cam_, G3D_PROJECT_ORTHO);
  EXPECT_EQ(cam_.project_point, &g3d_camera_project_ortho);
  EXPECT_EQ(cam_.focal, 0.0f);
  EXPECT_EQ(cam_.frustum->left_slope, 0.0f);
  EXPECT_EQ(cam_.frustum->ortho_left, -319.5f);
  EXPECT_EQ(cam_.frustum->ortho_top, 239.5f / 2.0f);
  Vec3 out;
  cam_.project_point(&out, &in[0]);
  // Orthographic projection ignores depth for x and y: 320 + 3 = 323, and 240 + 2 * 2 = 244 with
  // the aspect of 2 applied to height only. Depth 7 passes through in z.
  EXPECT_EQ(out.x, 323.0f);
  EXPECT_EQ(out.y, 244.0f);
  EXPECT_EQ(out.z, 7.0f);
  g3d_camera_set_aspect(&cam_, 1.0f);
  EXPECT_EQ(cam_.project_points, &g3d_camera_project_ortho_noaspect_array);
  cam_.project_points(plain, in, 2);
  // With the aspect back at 1, a height of 40 gives 240 - 40 = 200.
  EXPECT_EQ(plain[1].y, 200.0f);

  // An unknown kind is stored and changes nothing else.
  g3d_camera_set_projection(&cam_, 7);
  EXPECT_EQ(cam_.projection, 7);
  EXPECT_EQ(cam_.project_point, &g3d_camera_project_ortho_noaspect);
  EXPECT_EQ(cam_.frustum->ortho_left, -319.5f);

  // Without a viewport the pair changes but no frustum is computed.
  Camera bare = {};
  ASSERT_EQ(g3d_camera_init(&bare, 60, 0, 1, 10, 1.0f), 1);
  // A marker value: it survives only if the projection change leaves the frustum alone.
  bare.frustum->ortho_left = 123;
  g3d_camera_set_projection(&bare, G3D_PROJECT_ORTHO);
  EXPECT_EQ(bare.project_point, &g3d_camera_project_ortho_noaspect);
  EXPECT_EQ(bare.frustum->ortho_left, 123.0f);
  EXPECT_EQ(g3d_camera_update_frustum(&bare), 0);
  Frustum out_f = {};
  EXPECT_EQ(g3d_camera_frustum_for_rect(&bare, &out_f, 0, 0, 9, 9), 0);
  g3d_camera_free(&bare);
}

// At 0 the focal length would be infinite and at 180 it would fall to zero, so the angle is held
// strictly between them. A wider angle gives a shorter focal length.
TEST_F(CameraTest, FovIsClampedAndRecomputes) {
  g3d_camera_set_fov(&cam_, 0);
  float narrow = cam_.focal;
  EXPECT_GT(cam_.fov, 0.0f);
  g3d_camera_set_fov(&cam_, 180);
  EXPECT_LT(cam_.fov, 180.0f);
  EXPECT_GT(cam_.focal, 0.0f);
  EXPECT_LT(cam_.focal, narrow);
  g3d_camera_set_fov(&cam_, 60);
  EXPECT_EQ(cam_.fov, 60.0f);
}

TEST_F(CameraTest, FrustumThroughRectangle) {
  Frustum f = {};
  ASSERT_EQ(g3d_camera_frustum_for_rect(&cam_, &f, 0, 0, 640, 480), 1);
  // Edges lie half a pixel before the given columns: 0 - 0.5 - 320 = -320.5 and 640 - 0.5 - 320 =
  // 319.5. Both are divided by the camera's existing focal length, which the rectangle does not
  // change.
  EXPECT_EQ(f.left_slope, -320.5f / 319.5f);
  EXPECT_EQ(f.right_slope, 319.5f / 319.5f);
  EXPECT_EQ(f.near, 1.0f);
  EXPECT_EQ(f.far_enabled, 1);
  EXPECT_EQ(f.ortho_left, 0.0f);  // not written
  ASSERT_EQ(g3d_camera_frustum_for_rect(&cam_, &f, 320, 240, 321, 241), 1);
  EXPECT_EQ(f.left_slope, -0.5f / 319.5f);  // edges half a pixel off the given columns
  EXPECT_EQ(f.right_slope, 0.5f / 319.5f);
}

// A rectangle one pixel across would give a focal length of 0 and slopes of NaN.
TEST_F(CameraTest, ARectangleUnderTwoPixelsKeepsTheFrustum) {
  const Frustum before = *cam_.frustum;
  const float focal = cam_.focal;
  struct Rect {
    int32_t left, top, right, bottom;
  };
  // One column wide, one line high, and reversed edges, so width and height are each tested alone.
  for (const Rect& r : {Rect{5, 5, 5, 100}, Rect{5, 5, 100, 5}, Rect{9, 9, 3, 3}}) {
    Viewport thin;
    g3d_viewport_init(&thin, G3D_VIEWPORT_RECT, &surface_, nullptr, r.left, r.top, r.right, r.bottom, 6);
    // The set and the update below must each add one report, hence the count of seen + 2.
    size_t seen = TestHostServices::reports().size();
    EXPECT_EQ(g3d_camera_set_viewport(&cam_, &thin), 0) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    EXPECT_EQ(g3d_camera_update_frustum(&cam_), 0);
    EXPECT_EQ(TestHostServices::reports().size(), seen + 2) << "a diagnostic for each";
    EXPECT_EQ(cam_.focal, focal);
    EXPECT_EQ(std::memcmp(cam_.frustum, &before, sizeof before), 0);
  }
  ASSERT_FALSE(TestHostServices::reports().empty());
  EXPECT_NE(TestHostServices::reports().back().find("less than 2 pixels"), std::string::npos);
  Viewport two;
  g3d_viewport_init(&two, G3D_VIEWPORT_RECT, &surface_, nullptr, 5, 5, 6, 6, 6);
  EXPECT_EQ(g3d_camera_set_viewport(&cam_, &two), 1) << "two pixels are enough";
  // Columns 5 and 6 are one apart, so the focal length is (1 / 2) / tan(45) = 0.5.
  EXPECT_EQ(cam_.focal, 0.5f);
}

TEST_F(CameraTest, ViewIsTheInverseOfThePlacement) {
  Matrix34 placement;
  const Vec3 angles = {10, 30, 0}, eye = {5, -3, 2};
  g3d_matrix_from_euler_pos(&placement, &angles, &eye);
  g3d_camera_set_view(&placement);
  Vec3 ahead = eye;
  // The placement's y row is its forward axis. A point 4 units along it from the eye must land at
  // (0, 4, 0) in camera space, which fails if the view is not the inverse of the placement.
  Vec3 fwd = placement.y_row;
  fwd.x *= 4;
  fwd.y *= 4;
  fwd.z *= 4;
  g3d_vec3_add(&ahead, &fwd);
  Vec3 in_camera;
  g3d_matrix_transform_point(&in_camera, &ahead, &cam_.view);
  EXPECT_NEAR(in_camera.x, 0, 1e-5f);
  EXPECT_NEAR(in_camera.y, 4, 1e-5f);
  EXPECT_NEAR(in_camera.z, 0, 1e-5f);
  EXPECT_EQ(g3d_camera_placement.translation.x, 5.0f);
}

TEST_F(CameraTest, LightsRegisterUpToTheLimit) {
  // One light more than the camera can hold: the last add must return 0 and leave the count at the
  // limit.
  Light lights[G3D_MAX_CAMERA_LIGHTS + 1];
  for (uint32_t i = 0; i <= G3D_MAX_CAMERA_LIGHTS; ++i) {
    g3d_light_init(&lights[i]);
    lights[i].intensity = 1.0f + i;
    const Vec3 at = {static_cast<float>(i), 0, 0};
    EXPECT_EQ(g3d_camera_add_light(&cam_, &lights[i], &at), i < G3D_MAX_CAMERA_LIGHTS ? 1 : 0);
  }
  EXPECT_EQ(cam_.light_count, G3D_MAX_CAMERA_LIGHTS);
  EXPECT_EQ(lights[63].slot, 63u);
  EXPECT_EQ(cam_.lights[63], &lights[63]);
  EXPECT_EQ(cam_.light_positions[63].x, 63.0f);
  // Reach is intensity over falloff. Light 1 has intensity 2, giving 2 / 0.2 = 10 in model space
  // and 2 / 0.1 = 20 in world space.
  EXPECT_FLOAT_EQ(lights[1].model_reach, 2.0f / 0.2f);
  EXPECT_FLOAT_EQ(lights[1].world_reach, 2.0f / 0.1f);

  // New falloffs must also reach lights already registered: light 1 becomes 2 / 0.5 = 4 and 2 /
  // 0.25 = 8, and light 63 becomes 64 / 0.5 = 128.
  g3d_camera_set_falloff(&cam_, 0.5f, 0.25f);
  EXPECT_EQ(lights[1].model_reach, 4.0f);
  EXPECT_EQ(lights[1].world_reach, 8.0f);
  EXPECT_EQ(lights[63].model_reach, 128.0f);

  g3d_camera_clear_lights(&cam_);
  EXPECT_EQ(cam_.light_count, 0u);
  const Vec3 at = {0, 0, 0};
  // The light refused above now fits, and takes slot 0 because clearing restarts the numbering.
  EXPECT_EQ(g3d_camera_add_light(&cam_, &lights[64], &at), 1);
  EXPECT_EQ(lights[64].slot, 0u);
}

TEST(CameraLifetime, AllocationFailureAndReuse) {
  TestHostServices host;
  Camera cam = {};
  TestHostServices::refuse(true);
  EXPECT_EQ(g3d_camera_init(&cam, 90, 0, 1, 10, 1.0f), 0);
  EXPECT_EQ(cam.frustum, nullptr);
  TestHostServices::refuse(false);
  ASSERT_EQ(g3d_camera_init(&cam, 90, 0, 1, 10, 1.0f), 1);
  Frustum* first = cam.frustum;
  // A second init keeps the frustum storage and refills it. Allocating again would raise the live
  // count to 2 and lose the first block.
  ASSERT_EQ(g3d_camera_init(&cam, 45, 1, 2, 20, 1.0f), 1);
  EXPECT_EQ(cam.frustum, first);
  EXPECT_EQ(TestHostServices::live(), 1);
  EXPECT_EQ(cam.frustum->near, 2.0f);
  EXPECT_EQ(cam.model_falloff, 0.2f);
  EXPECT_EQ(cam.world_falloff, 0.1f);
  EXPECT_EQ(cam.ortho_scale, 1.0f);

  // A freed camera stops being current, so no frame start reads its storage.
  g3d_camera_make_current(&cam);
  g3d_camera_free(&cam);
  EXPECT_EQ(cam.frustum, nullptr);
  EXPECT_EQ(g3d_current_camera, nullptr);
  EXPECT_EQ(TestHostServices::live(), 0);
  // Freeing twice is allowed, since the first call left the frustum pointer null.
  g3d_camera_free(&cam);
}

}  // namespace
