// The assembly view's edits of the design tree: picking, dropping, snapping,
// filling containers, removing subtrees and painting.
#include <algorithm>
#include <cmath>

#include "front/front_tuning.h"
#include "g3d/camera.h"
#include "g3d/library.h"
#include "g3d/ray_cast.h"
#include "g3d/render_settings.h"
#include "game/assembly_view.h"
#include "game/catalogue_grid.h"
#include "game/design_views.h"
#include "game/part_type.h"
#include "gui/display_manager.h"
#include "media/sound_manager.h"
#include "platform/display_surface.h"

namespace {

constexpr int32_t kCategoryTank = 6;
constexpr int32_t kCategorySupply = 9;

// The null test lets edits run silently when there is no sound manager.
void Play(const char* sound) {
  if (TheSoundManager) TheSoundManager->Play(sound);
}

// The fourth field, the message's last, is left null, and the message lives on the stack only
// until Send returns.
void Send(int32_t id, intptr_t param = 0, void* data = nullptr) {
  WidgetMessage message = {id, param, data, nullptr};
  message.Send();
}

// A walk up the tree that a root of kind one hands to its tanks; a tank asked
// by its root answers only for itself, so the walk never climbs back.
Part* Container(Part* part, bool climb) {
  // A supply part stops the walk before its capacity is looked at. In a supply that number is the
  // amount Drop hands out, not room to fill.
  if (!part || !part->type || part->type->category == kCategorySupply) return nullptr;
  if (part->type->capacity > 0) return part;
  // The mask must be exactly 1, so a root usable by several kinds, say mask 3, is not treated this
  // way.
  if (part->type->category == kCategoryRoot && part->type->kindMask == 1) {
    Part* found = nullptr;
    for (int32_t s = 0; s < part->socketCount; ++s) {
      Part* child = part->sockets[s].attached;
      if (!child || child->type->category != kCategoryTank) continue;
      // The last tank that answers wins: with tanks on sockets 0 and 2, the one on socket 2 is
      // returned.
      if (Part* r = Container(child, false)) found = r;
    }
    return found;
  }
  if (!climb) return nullptr;
  // A tank of kind one without capacity ends the climb here, so its parent is never asked on its
  // behalf.
  if (part->type->category == kCategoryTank && part->type->kindMask == 1) return nullptr;
  if (part->plug.category == kCategoryNone || !part->plug.attached) return nullptr;
  return Container(part->plug.attached, true);
}

// Places every tree of the list: the joints' node matrices are current.
void PlaceAll(PartList& list) {
  // Only parts without a parent are placed. PlaceTree takes care of what hangs below them.
  for (Part* part : list.parts)
    if (!part->plug.attached) part->PlaceTree();
}

}  // namespace

// The ray starts at the camera's position and runs through the world point under the pointer.
// Picking and dragging both use it, so a part is dragged along the same line it was picked by.
void DesignAssemblyView::Ray(Point point, Vec3* origin, Vec3* direction) {
  Vec3 through;
  ScreenToWorld(point, &through);
  *origin = placement.translation;
  *direction = {through.x - origin->x, through.y - origin->y, through.z - origin->z};
  g3d_vec3_normalize(direction);
}

// Drop and OnHelpClick measure joints on the screen outside Paint, so they first put this view's
// camera in force here.
void DesignAssemblyView::CameraAtPlacement() {
  g3d_camera_make_current(&camera);
  g3d_camera_set_view(&placement);
}

// A projection that gives infinity or NaN becomes a huge distance, which fails the "closer than
// best" tests in Snap instead of upsetting them.
float DesignAssemblyView::ScreenDistance(const Vec3& a, const Vec3& b) {
  float ax, ay, bx, by;
  WorldToScreen(&ax, &ay, a);
  WorldToScreen(&bx, &by, b);
  const float d = std::hypot(ax - bx, ay - by);
  return std::isfinite(d) ? d : 3.4e38f;
}

// One hit record, seeded with a huge distance, passes through every part's HitTest. The last part
// to report a hit is returned, and null means the ray met nothing.
Part* DesignAssemblyView::PickPart(Point point, RayHit* hit) {
  Vec3 origin, direction;
  Ray(point, &origin, &direction);
  *hit = {};
  hit->distance = 3.4e38f;
  Part* best = nullptr;
  for (Part* part : gDesign.list.parts)
    if (part->HitTest(origin, direction, hit)) best = part;
  return best;
}

Part* DesignAssemblyView::FindContainer(Part* part) { return Container(part, true); }

// Removes the part and everything attached below it, depth first. The part leaves its parent
// before its children go, and each child detaches itself in its own call.
void DesignAssemblyView::RemovePart(Part* part) {
  if (!part) return;
  part->Detach();
  for (int32_t s = 0; s < part->socketCount; ++s)
    if (Part* child = part->sockets[s].attached) RemovePart(child);
  auto& parts = gDesign.list.parts;
  // The list is updated before the message goes out, because ForgetRemovedHeldPart looks there to
  // decide whether the held part still exists.
  parts.erase(std::remove(parts.begin(), parts.end(), part), parts.end());
  if (held == part) LetGo();
  // Receivers get a pointer to a part that is still alive but already out of the list. It is
  // destroyed right after, so they must not keep it.
  Send(kMsgPartRemoved, reinterpret_cast<intptr_t>(part));
  part->Destroy();
  delete part;
}

// Begins a drag with whatever lies under the pointer. Held stays null on a miss, which OnMouseDown
// checks before it takes the focus.
void DesignAssemblyView::PickUp(Point point) {
  RayHit hit;
  Part* part = PickPart(point, &hit);
  if (!part) return;
  held = part;
  fromCatalogue = 0;
  Send(kMsgTypeHovered, reinterpret_cast<intptr_t>(part->type), part);
  if (part->type->category == kCategoryTank) {
    // A tank is carried with its parent. A parent that is itself attached
    // leaves its own parent, or the drop would attach it a second time.
    if (part->plug.attached) held = part->plug.attached;
    // A tank without a parent is itself the held part and has nothing to leave, so it makes no
    // detach sound.
    if (held != part && held->Detach()) Play(kDetachSound);
  } else if (part->type->category == kCategoryRoot) {
    // A root picked up by its own body leaves its tanks behind as separate trees. Parts on its
    // other sockets travel with it.
    for (int32_t s = 0; s < part->socketCount; ++s) {
      Part* child = part->sockets[s].attached;
      if (child && child->type->category == kCategoryTank && child->Detach()) Play(kDetachSound);
    }
  } else if (part->Detach()) {
    Play(kDetachSound);
  }
  // The drag plane passes through the point that was hit, so the part keeps its offset to the
  // pointer instead of jumping to it.
  dragAnchor = hit.point;
  held->SetSubtreeMode2();
  blinkTime = NowMilliseconds();
  blinkOn = 1;
  Send(kMsgDesignChanged);
}

// Joins the held part in two passes, first its plug to the nearest fitting socket, then each of
// its free sockets to the nearest free plug. The sound returned tells the outcome: something
// joined, joints were near but did not fit, or nothing was near.
const char* DesignAssemblyView::Snap() {
  Part* h = held;
  bool snapped = false, candidate = false;
  // Joints farther than the snap distance are neither taken nor candidates; a
  // socket in the held subtree is never offered, or the tree would close on itself.
  if (h->plug.category != kCategoryNone) {
    Vec3 plug;
    h->GetSocketPosition(&h->plug, &plug);
    float best = kSnapDistance;
    Part* parent = nullptr;
    PartJoint* socket = nullptr;
    for (Part* other : gDesign.list.parts) {
      if (PartInSubtree(h, other)) continue;
      for (int32_t s = 0; s < other->socketCount; ++s) {
        PartJoint* joint = &other->sockets[s];
        if (joint->attached) continue;
        Vec3 at;
        other->GetSocketPosition(joint, &at);
        const float d = ScreenDistance(plug, at);
        if (!(d < best)) continue;
        // Set before the fit test, so a near joint of the wrong category still leads to the no-fit
        // sound. Only a fitting joint lowers best, so a closer misfit cannot hide a usable socket.
        candidate = true;
        if (!JointsFit(h->plug.category, joint->category)) continue;
        best = d;
        parent = other;
        socket = joint;
      }
    }
    if (socket && h->Attach(parent, socket)) snapped = true;
  }
  // Attaching may have moved the held tree, so its sockets are placed again before the second pass
  // measures from them.
  PlaceAll(gDesign.list);
  for (int32_t s = 0; s < h->socketCount; ++s) {
    PartJoint* joint = &h->sockets[s];
    if (joint->attached) continue;
    Vec3 at;
    h->GetSocketPosition(joint, &at);
    float best = kSnapDistance;
    Part* child = nullptr;
    for (Part* other : gDesign.list.parts) {
      if (other->plug.category == kCategoryNone || other->plug.attached) continue;
      // The second test keeps out the tree that now carries the held part. Attaching that tree's
      // root below it would close a loop.
      if (PartInSubtree(h, other) || PartInSubtree(other, h)) continue;
      Vec3 plug;
      other->GetSocketPosition(&other->plug, &plug);
      const float d = ScreenDistance(plug, at);
      if (!(d < best)) continue;
      candidate = true;
      if (!JointsFit(other->plug.category, joint->category)) continue;
      best = d;
      child = other;
    }
    if (child && child->Attach(h, joint)) {
      snapped = true;
      // Placed at once, so that the sockets still to come measure against the child's new
      // position.
      child->PlaceTree();
    }
  }
  return snapped ? kSnapSound : candidate ? kNoFitSound : kDropSound;
}

// Ends the drag in one of three ways: removal outside the view or over the trash, emptying a
// supply into a container, or snapping to other parts.
void DesignAssemblyView::Drop(Point point) {
  if (!held) return;
  Part* h = held;
  // The joints' node matrices are brought up to date without drawing.
  CameraAtPlacement();
  PlaceAll(gDesign.list);
  const char* sound = kDropSound;
  overTrash = 0;
  if (!rect.Contains(point) || trashRect.Contains(point)) {
    RemovePart(h);
    LetGo();
    sound = kRemoveSound;
    Send(kMsgPartRemoved);
    if (gDesign.list.Count() == 0) Send(kMsgDesignEmptied);
  } else if (h->type->category == kCategorySupply) {
    // Read first, because RemovePart deletes the part. The supply must also be gone before
    // PickPart, or the ray could hit it instead of the part beneath.
    const int32_t supply = h->type->capacity;
    RemovePart(h);
    LetGo();
    RayHit hit;
    Part* target = PickPart(point, &hit);
    Part* container = FindContainer(target);
    // A supply goes in whole or not at all. With capacity 25 and amount 10, a supply of 10 fits
    // and gives 20; with amount 18 only 7 are free and nothing is added. The supply part is used
    // up either way.
    if (container && int32_t(container->type->capacity) - int32_t(container->amount) >= supply) {
      Send(kMsgTypeHovered, reinterpret_cast<intptr_t>(target->type), target);
      container->amount = uint16_t(container->amount + supply);
      sound = kFillSound;
    }
    Send(kMsgPartAdded);
  } else {
    sound = Snap();
    h->SetSubtreeMode4();
    LetGo();
    if (animationsOn) StartAnimations();
    Send(kMsgPartAdded);
  }
  if (TheSoundManager) TheSoundManager->PlayFromStart(sound);
}

// Paints the area of the part under the pointer. False means that no part was hit, no colour is
// set or the back buffer could not be locked; true does not promise that a colour changed.
bool DesignAssemblyView::PaintPart(Point point) {
  RayHit hit;
  Part* part = PickPart(point, &hit);
  if (!part || !paintColour) return false;
  Send(kMsgTypeHovered, reinterpret_cast<intptr_t>(part->type), part);
  // The part alone with its type's unrecoloured model, unshaded, over the
  // frame: the pixel under the pointer is its mask index there. Then the part
  // is drawn again as it is.
  Canvas canvas;
  if (!BackBufferSurface || !BackBufferSurface->LockCanvas(&canvas)) return false;
  uint8_t index = 0;
  if (canvas.pixels) {
    SetUpDraw(&rect);
    // Depth is cleared before each of the two drawings, so neither is tested against depths left
    // by an earlier one.
    if (DepthSurface) disp_surface_fill(DepthSurface, 0, nullptr);
    g3d_begin_frame();
    g3d_set_max_draw_mode(4);
    g3d_set_max_shading(0);
    part->DrawWithTypeModel();
    g3d_end_frame();
    if (point.x >= 0 && point.y >= 0 && point.x < BackBufferSurface->width && point.y < BackBufferSurface->height)
      index = canvas.pixels[point.y * canvas.pitch + point.x];
    g3d_set_max_shading(3);
    if (DepthSurface) disp_surface_fill(DepthSurface, 0, nullptr);
    g3d_begin_frame();
    part->UpdateTree();
    g3d_end_frame();
  }
  BackBufferSurface->Unlock();
  // Low indices are reserved from painting. A click on one changes no colour and makes no sound,
  // yet still counts as handled.
  if (index > kLastUnpaintableIndex) {
    part->Recolour(index, paintColour);
    Play(kPaintSound);
  }
  Send(kMsgDesignChanged);
  return true;
}
