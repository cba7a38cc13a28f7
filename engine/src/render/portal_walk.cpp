// The portal walk: depth first from the camera's sector through the portals
// that face the camera and show on screen, each sector listed once with the
// view volume of the first portal rectangle it was reached through.
#include <cmath>

#include "engine/camera.h"
#include "engine/engine_state.h"
#include "engine/portal.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/clip.h"
#include "g3d/texture_set.h"
#include "platform/rounding.h"
#include "src/render/portal_private.h"
#include "src/tuning.h"

// The current frame of the face's texture set shows a colour-keyed image.
bool portal_shows_keyed_image(const MeshFace& mesh) {
  // The set is read without a null test, so the caller checks texture_set first, as see_through
  // does. A frame_index of 0 or more pins one frame of the set, and a negative one follows the
  // set's animation.
  const TextureSet* set = mesh.texture_set;
  int32_t index = mesh.frame_index >= 0 ? mesh.frame_index : set->current_frame;
  if (index < 0 || uint32_t(index) >= set->frame_count || !set->frames[index]) return false;
  const TextureFrame* frame = set->frames[index];
  return (frame->flags & G3D_FRAME_IMAGE) && frame->image && (frame->image->flags & G3D_IMAGE_KEYED);
}

namespace {

// An open link whose face, when it is drawn opaque, lets the view through.
bool see_through(const PortalLink* link) {
  // A link that is not open blocks the view whatever its face looks like. After that, a face with
  // no texture set, with draw mode 0 or with the translucent flag hides nothing, and an opaque one
  // needs a keyed image.
  if (!(link->link_flags & LINK_OPEN)) return false;
  const MeshFace& mesh = link->face->mesh_face;
  if (!mesh.texture_set || mesh.draw_mode == 0 || (mesh.flags & FACE_MESH_TRANSLUCENT)) return true;
  return portal_shows_keyed_image(mesh);
}

int32_t rect_edge_min(float v) { return rnd_trunc(std::ceil(v) - kPortalRectMargin); }
int32_t rect_edge_max(float v) { return rnd_trunc(std::ceil(v)); }

// False when the list is full: the sector is neither drawn nor walked.
bool first_arrival(Sector* s, const Frustum* volume) {
  // The stamp marks the sector as reached in this frame, which is how portal_traverse tells a
  // first arrival from a later one.
  s->frame_stamp = eng_frame_stamp;
  if (portal_visible_count >= PORTAL_MAX_VISIBLE) return false;
  portal_visible_sectors[portal_visible_count] = s;
  // The flag is set before the hook runs, so the event fires once for as long as SECTOR_SEEN stays
  // set.
  if (!(s->sector_flags & SECTOR_SEEN)) {
    s->sector_flags |= SECTOR_SEEN;
    if (s->sector_flags & SECTOR_HOOKED) script_hooks.sector_event(s, nullptr, kEventFirstSeen);
  }
  // The volume is copied because the caller's may be a local of portal_traverse that is gone when
  // the walk returns, while view_volume must stay readable.
  portal_view_volumes[portal_visible_count] = *volume;
  s->view_volume = &portal_view_volumes[portal_visible_count];
  ++portal_visible_count;
  portal_object_lights(s, kPortalWalkLightMask);
  // This list has its own limit. A sector that no longer fits is left off it but is still listed
  // as visible and walked.
  if (portal_object_sector_count < PORTAL_MAX_OBJECT_SECTORS)
    portal_object_sectors[portal_object_sector_count++] = s;
  return true;
}

}  // namespace

void portal_traverse(Sector* s, const Frustum* volume, float distance) {
  World* world = world_current;
  Camera* cam = g3d_current_camera;
  if (s->frame_stamp != eng_frame_stamp) {
    if (!first_arrival(s, volume)) return;
  } else {
    // A sector reached again may show through several openings, which one portal rectangle would
    // not cover, so it gets the whole camera frustum.
    s->view_volume = cam->frustum;
  }
  // The mark keeps the recursion from entering a sector that is already on the current path, which
  // would loop between two neighbours. Restoring it at the end lets another path enter the sector
  // later in the walk.
  uint32_t kept = s->walk_mark;
  s->walk_mark = 1;
  for (PortalLink* link = s->first_link; link; link = link->next) {
    Sector* next = link->destination;
    Face* face = link->face;
    if (!next || !face || next->walk_mark) continue;
    float side = portal_face_side(world, face);
    // An eye exactly on the portal's plane counts as facing it for the camera's own sector alone.
    if (!(side > 0.0f || (side == 0.0f && s == cam_current->sector))) continue;
    portal_face_to_camera(world, face);
    const MeshFace& mesh = face->mesh_face;
    Vec3 corners[G3D_POLY_MAX_VERTICES];
    uint32_t n = mesh.corner_count;
    for (uint32_t i = 0; i < n; ++i) {
      const WorldVertexWork& w = world->vertex_work[mesh.vertex_indices[i]];
      corners[i] = {w.x, w.y, w.z};
    }
    n = g3d_clip_persp_xyz(volume, corners, n);
    // A face cut by the near plane, or wholly in front of it, gives no usable screen rectangle.
    // The walk then goes on with the parent's volume and without the see_through test.
    bool near_cut = (g3d_clip_flags & (G3D_CLIP_NEAR | G3D_CLIP_GONE_NEAR)) != 0;
    if (n < 3 && !(g3d_clip_flags & G3D_CLIP_GONE_NEAR)) continue;
    if (!near_cut && !see_through(link)) continue;
    Frustum child;
    const Frustum* child_volume = volume;
    if (!near_cut) {
      Vec3 screen[G3D_POLY_MAX_VERTICES];
      cam->project_points(screen, corners, n);
      // At least three corners are left here, so screen[0] is a valid start for the box.
      float x0 = screen[0].x, x1 = screen[0].x, y0 = screen[0].y, y1 = screen[0].y;
      for (uint32_t i = 1; i < n; ++i) {
        x0 = std::fmin(x0, screen[i].x);
        x1 = std::fmax(x1, screen[i].x);
        y0 = std::fmin(y0, screen[i].y);
        y1 = std::fmax(y1, screen[i].y);
      }
      g3d_camera_frustum_for_rect(cam, &child, rect_edge_min(x0), rect_edge_min(y0),
                                  rect_edge_max(x1), rect_edge_max(y1));
      child_volume = &child;
    }
    // Both sides of the portal add to the path: 10 so far, 3 on the link and 2 on its partner make
    // 15. The sum decides something when PORTAL_WALK_LIMIT is set.
    float child_distance = distance + link->attenuation + (link->partner ? link->partner->attenuation : 0.0f);
    if ((portal_render_flags & PORTAL_WALK_LIMIT) && !(child_distance < kPortalWalkLimit)) continue;
    // The cap bounds the total work of the walk, since sectors may be entered many times by
    // different paths. Each refused portal is counted.
    if (portal_counters.traversals >= PORTAL_MAX_TRAVERSALS) {
      ++portal_counters.traversal_cuts;
      continue;
    }
    ++portal_counters.traversals;
    portal_traverse(next, child_volume, child_distance);
  }
  s->walk_mark = kept;
}
