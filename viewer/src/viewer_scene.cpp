/*
 * Loads a model, an optional clip and an optional point cloud, and draws them with one orbiting
 * camera and two lights into a rectangle of a frame surface. Load must succeed before Render has a
 * full scene to show; after that Advance moves the clip and the cloud's spin, and Render draws the
 * state they have reached. The camera, the shade map and the blend map are also held in globals of
 * the g3d library, so Release clears those pointers before it frees what they point at.
 */
#include "viewer/viewer_scene.h"

#include <cstring>

#include "g3d/anim_player.h"
#include "g3d/color_map.h"
#include "g3d/keyframe.h"
#include "g3d/library.h"
#include "g3d/model.h"
#include "g3d/point_cloud.h"
#include "g3d/render_settings.h"
#include "g3d/scene_draw.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"

namespace {

// Clip time units per second of viewing.
constexpr float kClipUnitsPerSecond = 30.0f;
constexpr float kSparkDegreesPerSecond = 40.0f;
constexpr float kAmbient = 0.3f;
constexpr float kFalloff = 0.02f;  // level lost per unit: a light of 1 reaches 50 units
const Vec3 kLightPositions[2] = {{-12.0f, -14.0f, 16.0f}, {14.0f, 6.0f, 8.0f}};
// Detail by distance: the first set nearer than kDetailStep model radii, the next
// one within twice that, and so on.
constexpr float kDetailStep = 3.0f;

}  // namespace

ViewerScene::ViewerScene() : orbit_(30.0f, 25.0f, 12.0f) {
  g3d_inst_init(&model_instance_, this);
  g3d_inst_init(&cloud_instance_, this);
}

ViewerScene::~ViewerScene() { Release(); }

// Leaves the object ready for another Load: pointers null, instances re-initialised, camera
// zeroed. The choices of back end, shading, texture and detail are kept.
void ViewerScene::Release() {
  // The instance goes first, because its player was given clip_ and it is bound to model_, both
  // freed below.
  g3d_inst_free(&model_instance_);
  g3d_inst_init(&model_instance_, this);
  g3d_inst_init(&cloud_instance_, this);
  if (cloud_) {
    g3d_texset_free(cloud_->texture_set);  // the cloud does not own its set
    g3d_cloud_free(cloud_);
    cloud_ = nullptr;
  }
  g3d_anim_free(clip_);
  clip_ = nullptr;
  g3d_model_free(model_);
  model_ = nullptr;
  if (g3d_current_camera == &camera_) g3d_current_camera = nullptr;
  // The memset below leaves frustum null, so a second Release does not free the camera again.
  if (camera_.frustum) g3d_camera_free(&camera_);
  std::memset(&camera_, 0, sizeof(camera_));
  if (g3d_current_shade_map == shade_map_) g3d_current_shade_map = nullptr;
  if (g3d_current_blend_map == glass_map_) g3d_current_blend_map = nullptr;
  g3d_colormap_free(shade_map_);
  g3d_colormap_free(glass_map_);
  shade_map_ = glass_map_ = nullptr;
}

// On failure sets *error and returns false; whatever was loaded by then stays in the members until
// the next Release.
bool ViewerScene::Load(std::string* error) {
  Release();
  shade_map_ = g3d_colormap_load(kViewerShadeMap);
  glass_map_ = g3d_colormap_load(kViewerGlassMap);
  if (!shade_map_ || !glass_map_) {
    *error = std::string("the colour maps ") + kViewerShadeMap + " and " + kViewerGlassMap + " do not load";
    return false;
  }
  g3d_colormap_set_blend(glass_map_);
  g3d_colormap_set_current(shade_map_);

  model_ = g3d_model_load(kViewerModel);
  if (!model_) {
    *error = std::string("the demo model ") + kViewerModel + " does not load";
    return false;
  }
  if (!g3d_inst_bind_model(&model_instance_, model_) || !g3d_anim_create_player(&model_instance_)) {
    *error = "no memory for the model instance";
    return false;
  }
  // The clip is optional: without it the model is drawn with no layer playing and Load still
  // succeeds.
  clip_ = g3d_anim_load(kViewerClip);
  if (clip_) {
    int32_t layer = g3d_anim_play(model_instance_.player, clip_, 1, 1);
    if (layer >= 0) g3d_anim_set_full_weight(model_instance_.player, layer);
  }

  // Held in a local until the file has loaded, so a non-null cloud_ is one that Render can draw. A
  // failed load frees the texture set first, since its pointer is read from the cloud.
  PointCloud* cloud = g3d_cloud_create(0, 0.0f, nullptr, 0, 1);
  if (cloud && g3d_cloud_load(kViewerCloud, cloud)) {
    cloud_ = cloud;
    g3d_inst_bind_cloud(&cloud_instance_, cloud_);
  } else if (cloud) {
    g3d_texset_free(cloud->texture_set);
    g3d_cloud_free(cloud);
  }

  if (!g3d_camera_init(&camera_, 70.0f, 0, 0.25f, 1000.0f, 1.0f)) {
    *error = "no memory for the camera";
    return false;
  }
  g3d_camera_set_falloff(&camera_, kFalloff, kFalloff);
  g3d_camera_set_ambient(&camera_, kAmbient);
  for (Light& light : lights_) g3d_light_init(&light);
  orbit_ = OrbitCamera(30.0f, 25.0f, model_->radius * 2.2f);
  // Applies the back end chosen earlier, so a reload does not change it.
  SetBackEnd(back_end_);
  return true;
}

void ViewerScene::SetBackEnd(BackEnd back_end) {
  back_end_ = back_end;
  ApplyBackEnd(back_end);
  // Or-ed onto the flags as they stand after ApplyBackEnd, so the other flags are kept.
  g3d_set_flags(g3d_get_flags() | G3D_FLAG_AMBIENT);
}

void ViewerScene::CycleShading() {
  // Steps down and wraps: 3, 2, 1, 0, 3.
  shading_ = shading_ == 0 ? 3 : shading_ - 1;
}

void ViewerScene::CycleTexture() { texture_ = (texture_ + 1) % 3; }

void ViewerScene::CycleDetail() {
  const int32_t sets = model_ ? int32_t(model_->mesh_set_count) : 0;
  // With three mesh sets the order is -1 (auto), 0, 1, 2, -1. With no model it stays at auto.
  detail_ = detail_ + 1 >= sets ? -1 : detail_ + 1;
}

void ViewerScene::Advance(uint32_t ms) {
  const float seconds = float(ms) / 1000.0f;
  if (model_instance_.player) g3d_anim_update(model_instance_.player, seconds * kClipUnitsPerSecond);
  // The difference from 0 folds the angle back into one turn, so it does not grow with running
  // time. A 16 ms step adds 0.64 degrees.
  spin_ = g3d_angle_difference(0.0f, spin_ + seconds * kSparkDegreesPerSecond);
}

void ViewerScene::Render(DisplaySurface* frame, DisplaySurface* depth, const DisplayRect& rect) {
  if (!model_) return;
  const bool depth_buffer = back_end_ == BackEnd::kDepth;
  // The right and bottom edges are inclusive, hence the - 1: x 24 with width 640 ends at column
  // 663.
  g3d_viewport_init(&viewport_, G3D_VIEWPORT_RECT, frame, depth_buffer ? depth : nullptr, rect.x, rect.y,
                    rect.x + rect.width - 1, rect.y + rect.height - 1, 6);
  g3d_camera_set_viewport(&camera_, &viewport_);
  // Must precede g3d_camera_set_view, which takes no camera argument and works on the current one.
  g3d_camera_make_current(&camera_);
  const Vec3 target = {0.0f, 0.0f, 0.0f};
  const Matrix34 eye = orbit_.Placement(target);
  g3d_camera_set_view(&eye);
  // The lights are added again on each call, so the previous frame's must go first or they would
  // pile up.
  g3d_camera_clear_lights(&camera_);
  for (int i = 0; i < 2; ++i) g3d_camera_add_light(&camera_, &lights_[i], &kLightPositions[i]);

  g3d_set_max_shading(shading_);
  // The two limits together give the texture choice: perspective is 4 and 1, affine 4 and 0,
  // untextured 3 and 0.
  g3d_set_max_draw_mode(texture_ == 2 ? 3 : 4);
  g3d_set_max_texture_mode(texture_ == 0 ? 1 : 0);
  if (detail_ >= 0) {
    model_instance_.mesh_set = detail_;
  } else {
    model_instance_.mesh_set = -1;
    const float radius = model_->radius > 0.0f ? model_->radius : 1.0f;
    // The division truncates: at 2.2 radii 2.2 / 3 gives set 0, at 7 radii 7 / 3 gives set 2.
    model_->current_mesh_set = int32_t(orbit_.distance() / (kDetailStep * radius));
  }

  // Only rect is cleared, so pixels of the frame around it keep their contents.
  disp_surface_fill(frame, kViewerBackground, &rect);
  // The software display never sets the library's clear flag: the depth surface
  // is cleared here.
  if (depth_buffer && depth) disp_surface_fill(depth, 0, &rect);
  g3d_begin_frame();
  const Matrix34 placement = g3d_matrix_identity;
  g3d_inst_draw(&model_instance_, &placement);
  if (cloud_) {
    Matrix34 ring;
    const Vec3 angles = {90.0f, spin_, 0.0f};  // the ring lies flat about the model
    g3d_matrix_from_euler(&ring, &angles);
    // Set after the rotation has been written, because ring starts uninitialised.
    ring.translation = {0.0f, 0.0f, model_->radius * 0.25f};
    g3d_inst_draw(&cloud_instance_, &ring);
  }
  g3d_end_frame();
}

// Null until Load has read the shade map, and again after Release.
const uint8_t* ViewerScene::palette() const { return shade_map_ ? shade_map_->palette : nullptr; }

// ViewerProgramTest searches the window title for parts of this text, so its wording and order
// matter there.
std::string ViewerScene::Describe() const {
  static const char* const kTextures[3] = {"perspective", "affine", "untextured"};
  std::string detail = detail_ < 0 ? std::string("auto") : std::to_string(detail_);
  return std::string(BackEndName(back_end_)) + ", shading " + std::to_string(shading_) + ", " +
         kTextures[texture_] + ", detail " + detail;
}
