/*
 * Turns mouse input and widget messages into edits of the shared gDesign tree and draws the
 * result. A part becomes held through PickUp or a kMsgTypeChosen message, follows the pointer in
 * OnMouseMove, and leaves through Drop on release or on the next press. Edits announce themselves
 * by messages, which come back through HandleMessage and invalidate the view. Update drives the
 * spins, animations and blinking from elapsed time. The held pointer never owns its part:
 * gDesign.list does, so each removal must also clear held.
 */
#include <algorithm>
#include <cmath>

#include "front/front_tuning.h"
#include "g3d/library.h"
#include "g3d/ray_cast.h"
#include "g3d/render_settings.h"
#include "game/assembly_view.h"
#include "game/catalogue_grid.h"
#include "game/category_colours.h"
#include "game/design_views.h"
#include "game/part_type.h"
#include "gui/image_file.h"
#include "gui/input_state.h"
#include "media/sound_manager.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace {

constexpr int32_t kCategoryTank = 6;
constexpr int32_t kResetAngle = 4100, kResetPitch = 340, kResetHeading = 135;

void Send(int32_t id, intptr_t param = 0, void* data = nullptr) {
  WidgetMessage message = {id, param, data, nullptr};
  message.Send();
}

// The remainder in C++ keeps the sign of the dividend, hence the second step: -30 becomes 330, and
// 725 becomes 5.
int32_t Wrap360(int32_t degrees) { return (degrees % 360 + 360) % 360; }

// Tank joints share the root's colour, and a category outside the table gets colour 0 instead of a
// read past its end.
uint8_t MarkerColour(int32_t category) {
  const int32_t c = category == kCategoryTank ? kCategoryRoot : category;
  return c >= 0 && c < kPartCategories ? CategoryColours[c] : 0;
}

}  // namespace

DesignAssemblyView::DesignAssemblyView(const UiRect& r, const UiRect& trash_rect, const char* trash_image)
    : OrbitViewWidget(r, true), trashRect(trash_rect) {
  trashImageName.AssignCStr(trash_image ? trash_image : "");
  DesignAssemblyView::LoadResources();
}

// The focus pointer is shared by all widgets and would dangle if it still named this one.
DesignAssemblyView::~DesignAssemblyView() {
  if (FocusWidget == this) FocusWidget = nullptr;
  DesignAssemblyView::ReleaseResources();
}

// Ticks are widened to 64 bits before the multiplication: 25,000,000 ticks at 10,000,000 a second
// give 2500. The 32-bit result wraps after about 49 days, so compare times by unsigned
// subtraction, as Update does.
uint32_t DesignAssemblyView::NowMilliseconds() {
  HostServices* host = sys_services();
  const uint64_t per_second = host->TicksPerSecond ? uint64_t(host->TicksPerSecond) : 1000u;
  return uint32_t(uint64_t(host->Ticks()) * 1000u / per_second);
}

// Does nothing once the image is there, so Paint can call it every time and gets the image back
// after a release.
void DesignAssemblyView::LoadResources() {
  if (!trashImage && trashImageName.length > 0) trashImage = LoadImage(trashImageName.text);
}

void DesignAssemblyView::ReleaseResources() {
  delete trashImage;
  trashImage = nullptr;
}

// While a part is held the view claims every point, so that a drop outside its rectangle still
// arrives and can remove the part.
bool DesignAssemblyView::ContainsPoint(const Point* point) { return held || rect.Contains(*point); }

// Ends the carrying only. The part stays in the design list and is neither moved nor deleted.
void DesignAssemblyView::LetGo() {
  held = nullptr;
  fromCatalogue = 0;
  overTrash = 0;
  if (FocusWidget == this) FocusWidget = nullptr;
}

// Compares pointers without following them, since the held part may already have been deleted, for
// instance when the whole list was cleared.
void DesignAssemblyView::ForgetRemovedHeldPart() {
  const auto& parts = gDesign.list.parts;
  if (held && std::find(parts.begin(), parts.end(), held) == parts.end()) LetGo();
}

// Each part is stopped before it starts, so calling this while animations run switches them
// between action and idle.
void DesignAssemblyView::StartAnimations() {
  animationsOn = 1;
  for (Part* part : gDesign.list.parts) {
    part->StopAnimation();
    if (actionAnimations)
      part->PlayActionAnimation();
    else
      part->PlayIdleAnimation();
  }
}

void DesignAssemblyView::Update(float seconds) {
  if (pitchSpinSpeed != 0.0f) {
    pitchSpinTime += seconds;
    // The angle is worked out from the start value and the total time, so truncating to whole
    // degrees does not add up over many frames.
    const int32_t angle = rnd_trunc(pitchSpinBase + pitchSpinTime * pitchSpinSpeed - kPitchSpinOffset);
    // The pitch is sent in the range -180 to 179: an angle of 190 gives 10, and -10 wraps to 350
    // and gives 170. The heading below stays within 0 to 359.
    Send(kMsgViewPitch, Wrap360(angle) - 180);
  }
  if (headingSpinSpeed != 0.0f) {
    headingSpinTime += seconds;
    Send(kMsgViewHeading, Wrap360(rnd_trunc(headingSpinBase + headingSpinTime * headingSpinSpeed)));
  }
  if (animationsOn) {
    for (Part* part : gDesign.list.parts) part->AdvanceAnimation(seconds);
    Send(kMsgDesignChanged);
  }
  if (held) {
    const uint32_t now = NowMilliseconds();
    // Unsigned subtraction survives the wrap of the clock: 5 minus 4294967280 is 21 milliseconds.
    if (now - blinkTime > kBlinkMilliseconds) {
      blinkTime = now;
      blinkOn ^= 1;
      Invalidate();
    }
  }
}

// With a part in hand any press is a drop, even outside the view. Otherwise a press inside paints
// if a colour is chosen and picks up if not.
bool DesignAssemblyView::OnMouseDown(int16_t x, int16_t y) {
  const Point p = {x, y};
  const bool inside = rect.Contains(p);
  if (held) {
    Drop(p);
    if (FocusWidget == this) FocusWidget = nullptr;
  } else if (inside) {
    if (colourMode && paintColour) {
      PaintPart(p);
    } else {
      PickUp(p);
      if (held) FocusWidget = this;
    }
  }
  return inside;
}

bool DesignAssemblyView::OnMouseUp(int16_t x, int16_t y) {
  // A part from the catalogue is carried without a button held down. The release of the click that
  // chose it must not drop it, so it waits for the next press.
  if (!held || fromCatalogue) return false;
  Drop({x, y});
  if (FocusWidget == this) FocusWidget = nullptr;
  return true;
}

bool DesignAssemblyView::OnMouseMove(int16_t x, int16_t y) {
  if (!held) return false;
  const Point p = {x, y};
  const uint8_t over = trashRect.Contains(p) ? 1 : 0;
  if (over != overTrash) {
    overTrash = over;
    if (TheSoundManager) TheSoundManager->Play(kTrashSound);
    Invalidate();
  }
  Vec3 origin, direction;
  Ray(p, &origin, &direction);
  // The drag plane is perpendicular to the camera's y_row and passes through the last anchor,
  // which keeps the part from moving nearer or farther along that axis.
  const Vec3 normal = {-placement.y_row.x, -placement.y_row.y, -placement.y_row.z};
  RayHit hit = {};
  hit.distance = 3.4e38f;
  if (g3d_ray_hit_plane(&origin, &direction, &dragAnchor, &normal, &hit)) {
    // Moves by the difference and then advances the anchor: from 2 to 5 moves by 3, and a next hit
    // at 6 moves by 1. If the ray misses the plane, both stay as they are.
    held->Move({hit.point.x - dragAnchor.x, hit.point.y - dragAnchor.y, hit.point.z - dragAnchor.z});
    dragAnchor = hit.point;
    Invalidate();
  }
  return true;
}

// Chooses the help topic by precedence: the trash first, then a free joint close to the pointer,
// then the part under it, else the general one.
bool DesignAssemblyView::OnHelpClick(int16_t x, int16_t y) {
  const Point p = {x, y};
  int32_t id = 31004;
  if (trashRect.Contains(p)) {
    id = 2005;
  } else {
    CameraAtPlacement();
    bool near_joint = false;
    auto near = [&](const Part* part, const PartJoint* joint) {
      Vec3 at;
      part->GetSocketPosition(joint, &at);
      float sx, sy;
      WorldToScreen(&sx, &sy, at);
      return std::hypot(sx - float(x), sy - float(y)) <= kHelpDistance;
    };
    for (Part* part : gDesign.list.parts) {
      if (part->plug.category != kCategoryNone && !part->plug.attached && near(part, &part->plug)) near_joint = true;
      for (int32_t s = 0; s < part->socketCount; ++s)
        if (!part->sockets[s].attached && near(part, &part->sockets[s])) near_joint = true;
    }
    RayHit hit;
    if (near_joint)
      id = 31005;
    else if (PickPart(p, &hit))
      id = 31008;
  }
  Send(30001, id);
  return true;
}

// Any spin message stops a running spin, also one for the opposite direction, so reversing takes
// two messages. The base is the current angle, which lets a new spin start without a jump.
void DesignAssemblyView::SpinMessage(int32_t id, float* speed, float* time, float* base, float current) {
  if (*speed != 0.0f) {
    *speed = 0.0f;
    return;
  }
  *time = 0.0f;
  *base = current;
  *speed = (id == kMsgSpinPitchUp || id == kMsgSpinHeadingUp) ? kSpinSpeed : -kSpinSpeed;
}

bool DesignAssemblyView::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case kMsgTypeChosen: {
      // A part still being carried is removed, not dropped, before the new one takes its place.
      if (held) RemovePart(held);
      auto* type = reinterpret_cast<PartType*>(message->param);
      Part* part = type ? type->CreatePart() : nullptr;
      if (!part) return false;
      // The part must be in the list before it is held, as ForgetRemovedHeldPart lets go of
      // anything it cannot find there.
      gDesign.list.Append(part);
      held = part;
      fromCatalogue = 1;
      part->SetSubtreeMode2();
      // The anchor starts at the part's own position, so the OnMouseMove call brings the new part
      // to the pointer without waiting for a real movement.
      part->GetPosition(&dragAnchor);
      OnMouseMove(PointerPosition.x, PointerPosition.y);
      blinkOn = 1;
      blinkTime = NowMilliseconds();
      if (animationsOn) {
        if (actionAnimations)
          part->PlayActionAnimation();
        else
          part->PlayIdleAnimation();
      }
      FocusWidget = this;
      Send(kMsgTypeHovered, reinterpret_cast<intptr_t>(type), part);
      return false;
    }
    case kMsgPaintColour:
      if (message->param == 0) {
        colourMode = 0;
      } else {
        colourMode = 1;
        const intptr_t n = message->param;
        // An index outside the range gives colour 0. Colour mode is then on, but presses pick
        // parts up, as OnMouseDown asks for both.
        paintColour = n > 0 && n < intptr_t(sizeof kPaintColours) ? kPaintColours[n] : 0;
      }
      Invalidate();
      return false;
    case kMsgColourModeOff:
      colourMode = 0;
      Invalidate();
      return false;
    case kMsgToggleAnimations:
      if (animationsOn) {
        for (Part* part : gDesign.list.parts) part->StopAnimation();
        animationsOn = 0;
        Send(kMsgDesignChanged);
      } else {
        StartAnimations();
      }
      return false;
    case kMsgClearDesign:
      if (gDesign.list.Count() != 0) {
        if (TheSoundManager) TheSoundManager->Play(kRemoveSound);
        // Let go first, since Clear would leave held pointing at a part no longer in the design.
        LetGo();
        gDesign.list.Clear();
        Send(kMsgPartRemoved);
        Send(kMsgDesignEmptied);
      }
      return false;
    case kMsgDesignChanged:
    case kMsgPartAdded:
      Invalidate();
      return false;
    case kMsgPartRemoved:
      ForgetRemovedHeldPart();
      Invalidate();
      return false;
    case kMsgDesignEmptied:
      // An emptied design falls through to the view reset, which a change of kind also triggers.
      ForgetRemovedHeldPart();
      [[fallthrough]];
    case kMsgKindMask:
      Send(kMsgViewAngle, kResetAngle);
      Send(kMsgViewPitch, kResetPitch);
      Send(kMsgViewHeading, kResetHeading);
      return false;
    case kMsgSpinPitchUp:
    case kMsgSpinPitchDown:
      SpinMessage(message->id, &pitchSpinSpeed, &pitchSpinTime, &pitchSpinBase, pitch);
      return false;
    case kMsgSpinHeadingUp:
    case kMsgSpinHeadingDown:
      SpinMessage(message->id, &headingSpinSpeed, &headingSpinTime, &headingSpinBase, heading);
      return false;
    case kMsgToggleActionAnimations:
      actionAnimations ^= 1;
      if (animationsOn) StartAnimations();
      return false;
    default:
      return OrbitViewWidget::HandleMessage(message);
  }
}

// Marks the free joints, and blinks those that could take the held part or be taken by it. The
// joint positions come from the last placement of the trees, so Paint calls this after UpdateTree.
void DesignAssemblyView::DrawMarkers(Canvas* canvas, const UiRect* clip) {
  int32_t socket_filter = kCategoryNone, plug_filter = kCategoryNone;
  if (held) {
    // A held root or tank makes no sockets blink. A held root looks for free tank plugs instead.
    const int32_t c = held->Category();
    if (c != kCategoryRoot && c != kCategoryTank) socket_filter = c;
    if (held->type->category == kCategoryRoot) plug_filter = kCategoryTank;
  }
  for (Part* part : gDesign.list.parts) {
    // Sockets of the held subtree never take it: they do not blink.
    const bool own = held && PartInSubtree(held, part);
    for (int32_t s = 0; s < part->socketCount; ++s) {
      const PartJoint& joint = part->sockets[s];
      if (joint.attached) continue;
      // In the dark half of the blink only the matching sockets are left out; the others stay
      // visible throughout.
      if (!own && JointsFit(socket_filter, joint.category) && !blinkOn) continue;
      Vec3 at;
      part->GetSocketPosition(&joint, &at);
      DrawMarker(canvas, at, kSocketMarkerHalf, MarkerColour(joint.category), clip);
    }
    if (part->plug.category == kCategoryNone || part->plug.attached) continue;
    if (JointsFit(plug_filter, part->plug.category) && !blinkOn) continue;
    Vec3 at;
    part->GetSocketPosition(&part->plug, &at);
    DrawMarker(canvas, at, part == held ? kHeldPlugMarkerHalf : kPlugMarkerHalf, MarkerColour(part->plug.category),
               clip);
  }
}

void DesignAssemblyView::Paint(Canvas* canvas, const UiRect* clip) {
  LoadResources();
  SetUpDraw(clip);
  ClearDepth();
  g3d_begin_frame();
  g3d_set_max_draw_mode(4);
  if (held && overTrash && trashImage) trashImage->DrawTo(canvas, trashRect.left, trashRect.top, clip);
  // Each UpdateTree call covers a whole tree, so attached parts are skipped here or they would be
  // drawn twice.
  for (Part* part : gDesign.list.parts)
    if (!part->plug.attached) part->UpdateTree();
  g3d_end_frame();
  DrawMarkers(canvas, clip);
}
