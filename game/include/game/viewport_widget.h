// Widgets that put a 3D view into the GUI: a viewport and camera over the
// widget's rectangle with two lights, and an orbit view that circles a target.
// Orbit views answer 1000 (heading), 1001 (pitch), 1002 (view angle) and 1003
// (target, param a Vec3*), always not handled, so every view of a screen that
// receives them through the root widget follows.
#pragma once
#include <cstdint>

#include "g3d/camera.h"
#include "g3d/light.h"
#include "gui/widget.h"

inline constexpr int32_t kMsgViewHeading = 1000;
inline constexpr int32_t kMsgViewPitch = 1001;
inline constexpr int32_t kMsgViewAngle = 1002;
inline constexpr int32_t kMsgViewTarget = 1003;

class ViewportWidget : public Widget {
 public:
  Matrix34 placement = g3d_matrix_identity;
  Viewport viewport = {};
  Camera camera = {};
  Vec3 lightAVector = {0.0f, -1.0f, -0.4f};
  Vec3 lightBVector = {0.0f, -0.2f, 1.0f};
  Light lightA = {};
  Light lightB = {};

  // Draws into the display's back buffer and depth surface (none before a mode is set).
  explicit ViewportWidget(const UiRect& rect);
  ~ViewportWidget() override;

  bool HandleMessage(WidgetMessage* message) override;
  void MoveBy(int32_t dx, int32_t dy) override;
  virtual void RebuildLights();
  virtual void PlaceCamera();

  void SetLightA(float x, float y, float z, float intensity, int32_t kind);
  void SetLightB(float x, float y, float z, float intensity, int32_t kind);
  // A world point on the ray through the pixel; the ray starts at the placement's position.
  void ScreenToWorld(Point screen, Vec3* out);
  void WorldToScreen(float* x, float* y, const Vec3& world);
  void DrawMarker(Canvas* canvas, const Vec3& world, int32_t half, uint8_t colour, const UiRect* clip);
  // Every derived Paint starts here: camera current at the placement, frustum
  // for the clip, shading up to mode 3.
  void SetUpDraw(const UiRect* clip);
  // Clears the depth surface unless the library clears it at frame start.
  static void ClearDepth();

 protected:
  // Registers a light at `position` unless it is off.
  void AddLight(Light* light, const Vec3& position);
};

class OrbitViewWidget : public ViewportWidget {
 public:
  int32_t lightsFollowCamera;
  float distance;
  float pitch = 0.0f;
  float heading = 180.0f;
  Vec3 target = {0.0f, 0.0f, 0.0f};

  OrbitViewWidget(const UiRect& rect, bool lights_follow_camera);

  bool HandleMessage(WidgetMessage* message) override;
  void RebuildLights() override;
  // On the sphere of `distance` around the target, looking at it.
  void PlaceCamera() override;
  virtual void SetAngles(float new_pitch, float new_heading);
};
