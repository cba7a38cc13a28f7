/*
 * Shows a design in an orbiting 3D view, either the open one in gDesign or parts held by the view
 * itself. Whenever ownParts is not empty it takes precedence, and both camera fitting and painting
 * go through ShownList to follow that choice. Messages load a preview file into ownParts, drop it,
 * or hand its parts over to gDesign. The single-part preview uses the same mechanism by putting
 * one new part into ownParts.
 */
#include <cmath>

#include "front/front_tuning.h"
#include "g3d/library.h"
#include "g3d/render_settings.h"
#include "g3d/trig.h"
#include "game/design_file.h"
#include "game/design_views.h"
#include "game/part_type.h"
#include "gui/display_manager.h"
#include "gui/message_box.h"

namespace {

constexpr const char* kNoFileText = "";
constexpr const char* kLoadFailedKey = "design_load_failed";
constexpr const char* kMessageBoxDefinition = "designs_box";

}  // namespace

DesignView::DesignView(const UiRect& r) : OrbitViewWidget(r, true) { FitCamera(); }

DesignView::~DesignView() { ownParts.Clear(); }

PartList& DesignView::ShownList() { return ownParts.Count() ? ownParts : gDesign.list; }

void DesignView::DropOwnParts() { ownParts.Clear(); }

void DesignView::FitCamera() {
  PartList& list = ShownList();
  // The box starts inside out, so the first bounds added replace both corners; a box still
  // inverted after the loop means nothing was added.
  Vec3 lo = {3.4e38f, 3.4e38f, 3.4e38f}, hi = {-3.4e38f, -3.4e38f, -3.4e38f};
  for (Part* part : list.parts) part->AccumulateBounds(&lo, &hi);
  // An empty box (no parts, or parts without drawable nodes) would fit at an
  // infinite distance: the camera stays where it was.
  if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return;
  const float size = std::fmax(hi.x - lo.x, std::fmax(hi.y - lo.y, hi.z - lo.z));
  const float w = float(rect.Width()), h = float(rect.Height());
  // The distance grows with the ratio of the long side to the short one, so the design also fits
  // the narrow direction: 300 by 200 pixels gives 1.5. An empty rectangle gives 1 rather than a
  // division by zero.
  const float aspect = std::fmin(w, h) > 0.0f ? std::fmax(w, h) / std::fmin(w, h) : 1.0f;
  distance = aspect * (size * kViewHalfFactor) * kFitMargin / g3d_tan(camera.fov * kViewHalfFactor);
  target = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
  PlaceCamera();
}

void DesignView::Turn(float seconds) {
  turnAngle += seconds;
  const int32_t degrees = int32_t(std::lround(turnAngle * kTurnRate));
  // Adding 360 after the first remainder keeps the heading within 0 to 359 for negative turns too:
  // -200 degrees gives -20, then 340.
  WidgetMessage turn = {kMsgViewHeading, ((degrees + 180) % 360 + 360) % 360, nullptr, nullptr};
  turn.Send();
}

bool DesignView::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case kMsgDesignReplaced:
    case kMsgDesignChanged:
      // While a file is previewed, changes to the open design must not move the camera.
      if (previewName.empty()) {
        FitCamera();
        Invalidate();
      }
      break;
    case kMsgPreviewFile: {
      const char* name = reinterpret_cast<const char*>(message->param);
      if (!name) {
        DropOwnParts();
        previewName = kNoFileText;
      } else if (previewName != name) {
        previewName = name;
        // The old parts go first because the loader appends to the list it is given. Asking for
        // the same name again skips the load but still refits the camera.
        DropOwnParts();
        if (!LoadDesignFile(name, nullptr, &ownParts)) ShowMessageBox(kMessageBoxDefinition, kLoadFailedKey);
      }
      // The fit reads node matrices that only a paint computes: fit, paint
      // once, fit again.
      FitCamera();
      if (BackBufferSurface) {
        Canvas canvas;
        const UiRect whole = {0, 0, int16_t(BackBufferSurface->width), int16_t(BackBufferSurface->height)};
        if (BackBufferSurface->LockCanvas(&canvas)) {
          if (canvas.pixels) Paint(&canvas, &whole);
          BackBufferSurface->Unlock();
        }
      }
      FitCamera();
      Invalidate();
      break;
    }
    case kMsgAdoptPreview:
      gDesign.list.Clear();
      for (Part* part : ownParts.parts) gDesign.list.Append(part);
      // Empties just the vector of pointers, not the list through its own Clear, because the same
      // Part objects now stand in gDesign.list.
      ownParts.parts.clear();
      break;
    default:
      break;
  }
  return OrbitViewWidget::HandleMessage(message);
}

bool DesignView::OnHelpClick(int16_t, int16_t) {
  WidgetMessage help = {30001, 31010, nullptr, nullptr};
  help.Send();
  return true;
}

void DesignView::PaintList(const UiRect* clip, PartList& list) {
  SetUpDraw(clip);
  ClearDepth();
  g3d_begin_frame();
  g3d_set_max_draw_mode(4);
  for (Part* part : list.parts)
    if (!part->plug.attached) part->UpdateTree();
  g3d_end_frame();
}

void DesignView::Paint(Canvas*, const UiRect* clip) { PaintList(clip, ShownList()); }

PartPreview::PartPreview(const UiRect& r, PartType* type) : DesignView(r) {
  if (type)
    if (Part* part = type->CreatePart()) ownParts.Append(part);
  // The base constructor fitted the camera while ownParts was still empty, so the fit has to be
  // repeated with the part in place.
  FitCamera();
}

bool PartPreview::OnHelpClick(int16_t, int16_t) {
  WidgetMessage help = {30001, 31008, nullptr, nullptr};
  help.Send();
  return true;
}
