/*
 * Renders pictures into two memory surfaces that Open makes, one for colour and one for depth.
 * Open must succeed before the other methods are called. Each picture is a Begin, a Draw for each
 * instance and an End, after which Save and Checksum read the finished frame. The current camera
 * and the render settings are global to the 3D library, so Open and Begin change them for its
 * other users too.
 */
#include "part_camera.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "g3d/library.h"
#include "g3d/matrix.h"
#include "g3d/render_settings.h"
#include "g3d/scene_draw.h"
#include "g3d/trig.h"
#include "platform/bmp.h"
#include "platform/display_surface.h"

namespace {

constexpr uint8_t kBackground = 0;
constexpr float kPitch = 25.0f;
constexpr float kAmbient = 0.7f;
constexpr float kFalloff = 0.01f;
constexpr float kFieldOfView = 50.0f;

DisplaySurface* memory_surface(int32_t width, int32_t height, int32_t bits) {
  DisplayMode mode{};
  mode.aspect = 1.0f;
  mode.format.width = width;
  mode.format.height = height;
  mode.format.bits_per_pixel = bits;
  mode.format.pitch_bytes = width * bits / 8;
  mode.format.pitch_pixels = width;
  mode.format.frame_bytes = mode.format.pitch_bytes * height;
  return disp_surface_create(&mode, false, false, nullptr);
}

}  // namespace

PartCamera::~PartCamera() {
  // The library's global pointer would otherwise outlive the member it points to; a different
  // camera made current since then is left alone.
  if (g3d_current_camera == &camera_) g3d_current_camera = nullptr;
  if (camera_.frustum) g3d_camera_free(&camera_);
  disp_surface_destroy(frame_);
  disp_surface_destroy(depth_);
}

bool PartCamera::Open(int32_t width, int32_t height, std::string* error) {
  width_ = width;
  height_ = height;
  frame_ = memory_surface(width, height, 8);
  depth_ = memory_surface(width, height, 16);
  if (!frame_ || !depth_) {
    *error = "no memory for the frame";
    return false;
  }
  if (!g3d_camera_init(&camera_, kFieldOfView, 0, 0.1f, 1000.0f, 1.0f)) {
    *error = "no memory for the camera";
    return false;
  }
  g3d_camera_set_falloff(&camera_, kFalloff, kFalloff);
  g3d_camera_set_ambient(&camera_, kAmbient);
  g3d_light_init(&light_);
  g3d_set_flags(g3d_get_flags() | G3D_FLAG_CULL_BACK | G3D_FLAG_AMBIENT);
  g3d_set_depth_mode(2);
  g3d_set_raster_path(0);
  g3d_set_sort_mode(0);
  return true;
}

void PartCamera::Begin(const Vec3& min, const Vec3& max, float heading) {
  const Vec3 centre = {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f};
  const Vec3 half = {(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f, (max.z - min.z) * 0.5f};
  float radius = std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z);
  // A box of zero size would put the eye on its own target; the negated test also catches NaN.
  if (!(radius > 0.05f)) radius = 0.05f;
  // For radius 1 this is 1 / tan(25 degrees) * 1.5, about 3.2, so at the centre's depth half the
  // view spans 1.5 radii.
  const float distance = radius / g3d_tan(kFieldOfView * 0.5f) * 1.5f;
  float sh, ch, sp, cp;
  g3d_sin_cos(heading, &sh, &ch);
  g3d_sin_cos(kPitch, &sp, &cp);
  // Heading 0 looks from the -Y side and heading 90 from the +X side, raised by the pitch in both
  // cases.
  const Vec3 eye = {centre.x + distance * cp * sh, centre.y - distance * cp * ch, centre.z + distance * sp};
  Matrix34 placement;
  g3d_matrix_look_at(&placement, &eye, &centre, 0.0f);
  disp_surface_fill(frame_, kBackground, nullptr);
  // 0 is the farthest depth; values left from the last picture would hide parts of the new one.
  disp_surface_fill(depth_, 0, nullptr);
  g3d_viewport_init(&viewport_, G3D_VIEWPORT_RECT | G3D_VIEWPORT_DEPTH, frame_, depth_, 0, 0, width_ - 1, height_ - 1, 6);
  g3d_camera_set_viewport(&camera_, &viewport_);
  g3d_camera_make_current(&camera_);
  // This call names no camera and acts on the current one, so it has to follow
  // g3d_camera_make_current.
  g3d_camera_set_view(&placement);
  // light_ is added again on every Begin, so the camera's list is emptied first.
  g3d_camera_clear_lights(&camera_);
  const Vec3 light_at = {eye.x - radius, eye.y, eye.z + radius * 2.0f};
  g3d_camera_add_light(&camera_, &light_, &light_at);
  g3d_begin_frame();
}

void PartCamera::Draw(SceneInstance* instance, const Matrix34* placement) { g3d_inst_draw(instance, placement); }

void PartCamera::End() { g3d_end_frame(); }

bool PartCamera::Save(const std::string& path, const uint8_t* palette, std::string* error) const {
  disp_surface_lock(frame_);
  BmpIndexedSource source{width_, height_, frame_->pixels, frame_->format.pitch_bytes, palette, 256};
  std::vector<uint8_t> bytes = bmp_encode_indexed(source, false);
  disp_surface_unlock(frame_);
  if (!bmp_save_file(path.c_str(), bytes)) {
    *error = path + ": cannot write";
    return false;
  }
  return true;
}

uint32_t PartCamera::Checksum() const {
  uint32_t h = 2166136261u;
  // Rows are stepped by the pitch but only width_ pixels of each are hashed, so row padding does
  // not affect the result.
  for (int32_t y = 0; y < height_; ++y)
    for (int32_t x = 0; x < width_; ++x) h = (h ^ frame_->pixels[y * frame_->format.pitch_bytes + x]) * 16777619u;
  return h;
}
