/*
 * Draws the open design with a rectangle over it that marks how much of it the main view covers.
 * View angle messages resize the rectangle, and dragging moves it. Pan turns the rectangle's
 * centre into a point in the world and sends that as the new view target. The angle given at
 * construction stays fixed as the scale against which later angles are measured.
 */
#include <cmath>

#include "front/front_tuning.h"
#include "g3d/library.h"
#include "g3d/ray_cast.h"
#include "g3d/render_settings.h"
#include "g3d/trig.h"
#include "game/design_views.h"
#include "gui/display_manager.h"
#include "gui/draw2d.h"
#include "gui/input_state.h"

namespace {

// A view angle of a message, in the camera's range: a zoom of 0 would divide by tan 0.
float ViewAngle(intptr_t param) {
  const float angle = float(param) * kViewAngleScale;
  if (!(angle >= kViewAngleMin)) return kViewAngleMin;
  return angle > kViewAngleMax ? kViewAngleMax : angle;
}

}  // namespace

DesignZoomView::DesignZoomView(const UiRect& r, int32_t zoom) : OrbitViewWidget(r, false) {
  WidgetMessage angle = {kMsgViewAngle, zoom, nullptr, nullptr};
  // Calls the base handler by name because this class's own one consumes the angle message to
  // resize the frame and never passes it on. The camera's angle is thus set here once, and Send
  // then tells the other widgets.
  OrbitViewWidget::HandleMessage(&angle);
  angle.Send();
  startAngle = frameAngle = ViewAngle(zoom);
  frameCentre = {int16_t((rect.left + rect.right) / 2), int16_t((rect.top + rect.bottom) / 2)};
}

UiRect DesignZoomView::FrameAround(Point centre) const {
  // Visible width grows with the tangent of the half angle, not with the angle itself. A main view
  // with a half angle of 30 degrees against a start of 45 gives about 0.58, so the frame spans 58%
  // of the widget.
  const float ratio = g3d_tan(frameAngle * kViewHalfFactor) / g3d_tan(startAngle * kViewHalfFactor);
  // A wider main view than the zoom view's own is shown as the whole widget:
  // a larger frame could not be pushed inside.
  const float r = ratio < 1.0f ? ratio : 1.0f;
  const int32_t hw = int32_t(float(rect.Width() - 2) * kViewHalfFactor * r);
  const int32_t hh = int32_t(float(rect.Height() - 2) * kViewHalfFactor * r);
  return {int16_t(centre.x - hw), int16_t(centre.y - hh), int16_t(centre.x + hw), int16_t(centre.y + hh)};
}

// Moves the frame to `point`, pushed back inside the widget. Without `force`, a frame that already
// fits there changes nothing; a drag forces the move.
void DesignZoomView::Pan(Point point, bool force) {
  UiRect frame = FrameAround(point);
  int32_t dx = 0, dy = 0;
  if (frame.right > rect.right) dx = rect.right - frame.right;
  if (frame.bottom > rect.bottom) dy = rect.bottom - frame.bottom;
  // Left and top are tested last and so win if both sides stick out. With the right edge at 200, a
  // frame from 170 to 230 gets a dx of -30.
  if (frame.left + dx < rect.left) dx = rect.left - frame.left;
  if (frame.top + dy < rect.top) dy = rect.top - frame.top;
  if (dx == 0 && dy == 0 && !force) return;
  const Point centre = {int16_t(point.x + dx), int16_t(point.y + dy)};
  if (centre.x == frameCentre.x && centre.y == frameCentre.y) return;
  const Vec3 origin = placement.translation;
  Vec3 through, direction;
  ScreenToWorld(centre, &through);
  direction = {through.x - origin.x, through.y - origin.y, through.z - origin.z};
  g3d_vec3_normalize(&direction);
  // The view ray is cut with a plane through the world origin. If it misses, the frame still moves
  // but the last target stays and no message goes out.
  const Vec3 plane_point = {0.0f, 0.0f, 0.0f};
  const Vec3 normal = {-placement.y_row.x, -placement.y_row.y, -placement.y_row.z};
  RayHit hit = {};
  hit.distance = 3.4e38f;
  if (g3d_ray_hit_plane(&origin, &direction, &plane_point, &normal, &hit)) {
    zoomTarget = hit.point;
    // The message carries an address, so it points at the member and not at a local that would be
    // gone after Pan returns.
    WidgetMessage move = {kMsgViewTarget, reinterpret_cast<intptr_t>(&zoomTarget), nullptr, nullptr};
    move.Send();
  }
  frameCentre = centre;
  Invalidate();
}

bool DesignZoomView::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case kMsgViewAngle: {
      frameAngle = ViewAngle(message->param);
      float x, y;
      WorldToScreen(&x, &y, zoomTarget);
      // The projection can give values that are not finite or too large for a Point; the limit
      // keeps them well inside int16_t before rounding.
      if (std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 30000.0f && std::fabs(y) < 30000.0f)
        Pan({int16_t(std::lround(x)), int16_t(std::lround(y))}, false);
      Invalidate();
      return false;
    }
    case kMsgViewTarget:
      // Not handed to the base class: Pan sends this message itself, and this view's camera is
      // meant to stay put.
      return false;
    case kMsgDesignChanged:
    case kMsgPartAdded:
    case kMsgPartRemoved:
      Invalidate();
      return false;
    default:
      return OrbitViewWidget::HandleMessage(message);
  }
}

bool DesignZoomView::OnMouseDown(int16_t x, int16_t y) {
  if (!dragging) {
    // Set before the call to OnMouseMove, which ignores movement outside a drag; a plain click
    // therefore already moves the frame.
    dragging = 1;
    FocusWidget = this;
    OnMouseMove(x, y);
  }
  return true;
}

bool DesignZoomView::OnMouseMove(int16_t x, int16_t y) {
  if (dragging) Pan({x, y}, true);
  return dragging != 0;
}

bool DesignZoomView::OnMouseUp(int16_t, int16_t) {
  if (!dragging) return false;
  dragging = 0;
  // Focus is released only if this widget still holds it, so another widget that took it meanwhile
  // keeps it.
  if (FocusWidget == this) FocusWidget = nullptr;
  return true;
}

bool DesignZoomView::OnHelpClick(int16_t, int16_t) {
  WidgetMessage help = {30001, 1003, nullptr, nullptr};
  help.Send();
  return true;
}

void DesignZoomView::Paint(Canvas* canvas, const UiRect* clip) {
  SetUpDraw(clip);
  ClearDepth();
  g3d_begin_frame();
  g3d_set_max_shading(0);
  g3d_set_max_draw_mode(3);
  for (Part* part : gDesign.list.parts)
    if (!part->plug.attached) part->UpdateTreeMode4();
  g3d_end_frame();
  UiRect frame = FrameAround(frameCentre);
  UiRect bounds = rect;
  if (clip) bounds.Intersect(*clip);
  DrawFrameRect(canvas, frame, PaletteGreenIndex, &bounds);
}
