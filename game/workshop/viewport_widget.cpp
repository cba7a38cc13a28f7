/*
 * Ties a 3D camera, its viewport and two lights to a widget's rectangle, and converts points
 * between screen and world. The orbit view adds a camera that circles a target, placed from pitch,
 * heading and distance. Messages change the angles or the target and end in PlaceCamera, which
 * also asks for a redraw. The current camera is global, so SetUpDraw must run before a scene is
 * drawn in order to select this one and fit it to the clip.
 */
#include "game/viewport_widget.h"

#include <cmath>

#include "front/front_tuning.h"
#include "g3d/render_settings.h"
#include "g3d/trig.h"
#include "gui/display_manager.h"
#include "gui/draw2d.h"
#include "platform/display_surface.h"

namespace {

DisplaySurface* FrameSurface() { return BackBufferSurface ? BackBufferSurface->platformSurface : nullptr; }

void InitLight(Light* light, float intensity, int32_t kind) {
  g3d_light_init(light);
  light->intensity = intensity;
  light->type = kind;
}

}  // namespace

ViewportWidget::ViewportWidget(const UiRect& r) : Widget(r) {
  g3d_set_flags(g3d_get_flags() | G3D_FLAG_CULL_BACK | G3D_FLAG_AMBIENT);
  g3d_set_depth_mode(2);
  // The widget's right and bottom edges lie outside it, while the viewport's belong to it: a
  // widget from 10 to 110 gets a viewport from 10 to 109.
  g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT | G3D_VIEWPORT_DEPTH, FrameSurface(), DepthSurface, rect.left,
                    rect.top, rect.right - 1, rect.bottom - 1, 6);
  viewport.centre_x = float((rect.left + rect.right) / 2);
  viewport.centre_y = float((rect.top + rect.bottom) / 2);
  g3d_camera_init(&camera, 20.0f, 0, 0.008f, 50.0f, 1.0f);
  g3d_camera_set_viewport(&camera, &viewport);
  g3d_camera_set_ambient(&camera, 0.3f);
  g3d_camera_set_falloff(&camera, 1.0e-5f, 1.0e-5f);
  InitLight(&lightA, 1.0f, 2);
  InitLight(&lightB, 0.75f, 2);
  // Virtual calls from a constructor reach this class's own versions; derived
  // constructors repeat them.
  ViewportWidget::RebuildLights();
  ViewportWidget::PlaceCamera();
}

ViewportWidget::~ViewportWidget() {
  // The global must not go on pointing at a camera that dies with this widget.
  if (g3d_current_camera == &camera) g3d_current_camera = nullptr;
  g3d_camera_free(&camera);
}

// Returns false even after acting on the message, so it is not reported as handled.
bool ViewportWidget::HandleMessage(WidgetMessage* message) {
  if (message->id != kMsgViewAngle) return false;
  const float angle = float(message->param) * kViewAngleScale;
  if (angle != camera.fov) {
    // SetUpDraw may have left the viewport narrowed to a clip, so the full rectangle and its
    // frustum are put back before the angle changes.
    if (viewport.left != rect.left || viewport.top != rect.top || viewport.right != rect.right - 1 ||
        viewport.bottom != rect.bottom - 1) {
      viewport.left = rect.left;
      viewport.top = rect.top;
      viewport.right = rect.right - 1;
      viewport.bottom = rect.bottom - 1;
      g3d_camera_frustum_for_rect(&camera, camera.frustum, viewport.left, viewport.top, viewport.right,
                                  viewport.bottom);
    }
    g3d_camera_set_fov(&camera, angle);
    PlaceCamera();
  }
  return false;
}

void ViewportWidget::MoveBy(int32_t dx, int32_t dy) {
  Widget::MoveBy(dx, dy);
  // Only the centre moves here; the edges are compared and brought up to date by SetUpDraw or by
  // the next change of angle.
  viewport.centre_x += float(dx);
  viewport.centre_y += float(dy);
}

void ViewportWidget::AddLight(Light* light, const Vec3& position) {
  // Tests the size and not the sign, so a light of negative intensity is still added.
  if (std::fabs(light->intensity) <= kLightOffIntensity) return;
  g3d_camera_add_light(&camera, light, &position);
}

void ViewportWidget::RebuildLights() {
  // Cleared first, or each rebuild would add both lights once more.
  g3d_camera_clear_lights(&camera);
  AddLight(&lightA, lightAVector);
  AddLight(&lightB, lightBVector);
}

// The plain view has no placement rule of its own and only redraws; the orbit view computes its
// placement here.
void ViewportWidget::PlaceCamera() { Invalidate(); }

void ViewportWidget::SetLightA(float x, float y, float z, float intensity, int32_t kind) {
  lightAVector = {x, y, z};
  lightA.intensity = intensity;
  lightA.type = kind;
  RebuildLights();
}

void ViewportWidget::SetLightB(float x, float y, float z, float intensity, int32_t kind) {
  lightBVector = {x, y, z};
  lightB.intensity = intensity;
  lightB.type = kind;
  RebuildLights();
}

void ViewportWidget::ScreenToWorld(Point screen, Vec3* out) {
  // The pixel becomes a point on the plane at focal distance, with y pointing forward and z up, so
  // the vertical offset is turned round. With the centre at (160, 120), pixel (200, 100) gives
  // (40, focal, 20), which the placement then carries into the world.
  const Vec3 local = {float(screen.x) - viewport.centre_x, camera.focal, viewport.centre_y - float(screen.y)};
  g3d_matrix_transform_point(out, &local, &placement);
}

void ViewportWidget::WorldToScreen(float* x, float* y, const Vec3& world) {
  // The camera's view matrix is needed below, so this camera is made current if another one was,
  // and it stays current afterwards.
  if (g3d_current_camera != &camera) {
    g3d_camera_make_current(&camera);
    g3d_camera_set_view(&placement);
  }
  Vec3 local, projected;
  g3d_matrix_transform_point(&local, &world, &camera.view);
  camera.project_point(&projected, &local);
  *x = projected.x;
  *y = projected.y;
}

void ViewportWidget::DrawMarker(Canvas* canvas, const Vec3& world, int32_t half, uint8_t colour,
                                const UiRect* clip) {
  float x, y;
  WorldToScreen(&x, &y, world);
  // Checked before the conversions, since turning a float that is out of range into an integer is
  // undefined. The limit of 30000 also leaves 2767 for `half` before a corner passes the 16-bit
  // maximum of 32767.
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 30000.0f || std::fabs(y) > 30000.0f) return;
  const int32_t ix = int32_t(x), iy = int32_t(y);
  const UiRect square = {int16_t(ix - half), int16_t(iy - half), int16_t(ix + half), int16_t(iy + half)};
  FillRect(canvas, square, colour, clip);
}

// Selects this camera and narrows the viewport to the clip, which must not be null. The viewport's
// centre is left alone, so a partial redraw lines up with the picture around it.
void ViewportWidget::SetUpDraw(const UiRect* clip) {
  g3d_camera_make_current(&camera);
  g3d_camera_set_view(&placement);
  // The clip's own pixels, inclusive: nothing is drawn past its right or bottom edge.
  const int32_t left = clip->left, top = clip->top, right = clip->right - 1, bottom = clip->bottom - 1;
  if (left != viewport.left || top != viewport.top || right != viewport.right || bottom != viewport.bottom) {
    viewport.left = left;
    viewport.top = top;
    viewport.right = right;
    viewport.bottom = bottom;
    g3d_camera_frustum_for_rect(&camera, camera.frustum, left, top, right, bottom);
  }
  g3d_set_max_shading(3);
}

OrbitViewWidget::OrbitViewWidget(const UiRect& r, bool lights_follow_camera)
    : ViewportWidget(r), lightsFollowCamera(lights_follow_camera ? 1 : 0) {
  // The distance at which kOrbitSize fits the camera's starting angle. PlaceCamera needs it, so it
  // is set first. A later kMsgViewAngle leaves it unchanged, so a narrower angle shows the target
  // larger.
  distance = kOrbitSize / g3d_tan(camera.fov * kViewHalfFactor);
  OrbitViewWidget::RebuildLights();
  OrbitViewWidget::PlaceCamera();
}

bool OrbitViewWidget::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case kMsgViewHeading:
      SetAngles(pitch, float(message->param));
      return false;
    case kMsgViewPitch:
      SetAngles(float(message->param), heading);
      return false;
    case kMsgViewTarget:
      if (message->param) {
        // The parameter is a pointer to a vector, copied here, so it need only be valid during the
        // call.
        target = *reinterpret_cast<const Vec3*>(message->param);
        PlaceCamera();
      }
      return false;
    default:
      return ViewportWidget::HandleMessage(message);
  }
}

void OrbitViewWidget::RebuildLights() {
  if (!lightsFollowCamera) {
    ViewportWidget::RebuildLights();
    return;
  }
  // Lights that follow the camera are rebuilt as part of placing it, so the present angles are
  // simply applied again.
  SetAngles(pitch, heading);
}

void OrbitViewWidget::PlaceCamera() {
  const Vec3 angles = {pitch, heading, 0.0f};
  Matrix34 r;
  g3d_matrix_from_euler(&r, &angles);
  // With all angles zero the camera stands `distance` behind the target along y: target (10, 20,
  // 0) and distance 50 give (10, -30, 0). The offset is turned about the origin first and moved to
  // the target after that.
  const Vec3 back = {0.0f, -distance, 0.0f};
  Vec3 position;
  g3d_matrix_transform_point(&position, &back, &r);
  position = {position.x + target.x, position.y + target.y, position.z + target.z};
  g3d_matrix_from_euler_pos(&placement, &angles, &position);
  // Here the light vectors are relative to the camera, so the new placement must be ready before
  // they are transformed. AddLight is called directly because RebuildLights would lead back into
  // this method without end.
  if (lightsFollowCamera) {
    g3d_camera_clear_lights(&camera);
    Vec3 a, b;
    g3d_matrix_transform_point(&a, &lightAVector, &placement);
    g3d_matrix_transform_point(&b, &lightBVector, &placement);
    AddLight(&lightA, a);
    AddLight(&lightB, b);
  }
  Invalidate();
}

void OrbitViewWidget::SetAngles(float new_pitch, float new_heading) {
  pitch = new_pitch;
  heading = new_heading;
  PlaceCamera();
}

void ViewportWidget::ClearDepth() {
  // Clears by hand only when the renderer's own clearing flag is off, so the work isn't done
  // twice.
  if (!(g3d_get_flags() & G3D_FLAG_CLEAR_DEPTH) && DepthSurface) disp_surface_fill(DepthSurface, 0, nullptr);
}
