// The renderer's frame: settings, camera sector, liquid view, the walk, the
// lights and the passes, in their fixed order.
#include <cmath>

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/console.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/portal.h"
#include "engine/sky.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/render_settings.h"
#include "g3d/trig.h"
#include "platform/display_surface.h"
#include "src/render/portal_private.h"
#include "src/tuning.h"

namespace {

// Runs one frame of the portal renderer in a fixed order. portal_draw_frame applies the limits,
// adjusts the view for liquid, empties the per-frame lists and then starts the walk from the
// camera's sector. Lights are gathered from the visible list after the walk and before the passes
// that use them; faces come first, then objects, beams and deferred faces. The passes communicate
// through the module's shared lists and counters, so emptying them has to come before the walk.
void apply_settings() {
  g3d_set_max_draw_mode(portal_draw_limit);
  g3d_set_max_shading(portal_light_override.on ? 2 : portal_shading_limit);
  g3d_set_max_texture_mode(portal_texture_limit);
  g3d_set_flags(g3d_get_flags() | G3D_FLAG_AMBIENT);
}

void update_liquid_view(const Sector* sector) {
  Camera* cam = &cam_current->camera;
  if (sector->sector_flags & SECTOR_LIQUID) {
    float s1 = 0, s2 = 0, c = 0;
    // Only the sines are used. The field of view swings by up to 1 either side of the slot's
    // value, and since each wobble starts from the stored base, it never accumulates.
    g3d_sin_cos(clock_game_s * kPortalWobbleFovRate, &s1, &c);
    g3d_sin_cos(clock_game_s * kPortalWobbleAspectRate, &s2, &c);
    g3d_camera_set_fov(cam, cam_current->fov + s1);
    g3d_camera_set_aspect(cam, cam_current->aspect + s2 * kPortalWobbleAspectAmplitude);
    portal_liquid_view = true;
  } else if (portal_liquid_view) {
    // The base values are put back once, on the first frame outside liquid; portal_liquid_view
    // remembers that this is still owed.
    g3d_camera_set_fov(cam, cam_current->fov);
    g3d_camera_set_aspect(cam, cam_current->aspect);
    portal_liquid_view = false;
  }
}

// The depth surface is cleared here unless the library's frame start did it:
// later flushes of the faces pass test against what the first one wrote.
void clear_depth_surface() {
  if (g3d_get_flags() & G3D_FLAG_CLEAR_DEPTH) return;
  const Viewport* vp = g3d_current_camera ? g3d_current_camera->viewport : nullptr;
  if (!vp || !(vp->flags & G3D_VIEWPORT_DEPTH) || !vp->depth_surface) return;
  // Viewport edges are inclusive: left 0 and right 639 give a width of 640.
  const DisplayRect rect = {vp->left, vp->top, vp->right - vp->left + 1, vp->bottom - vp->top + 1};
  disp_surface_fill(vp->depth_surface, 0, &rect);
}

void empty_lists() {
  portal_visible_count = 0;
  portal_object_sector_count = 0;
  portal_deferred_count = 0;
  portal_frame_light_count = 0;
  portal_counters = PortalCounters{};
  g3d_camera_clear_lights(g3d_current_camera);
}

}  // namespace

Sector* portal_camera_sector() {
  if (!cam_current) return nullptr;
  // A chase camera takes its target's sector, or none when it has no target, and a null result
  // makes portal_draw_frame stop early.
  if (cam_current->type == CAM_CHASE) return cam_current->target ? cam_current->target->sector : nullptr;
  return cam_current->sector;
}

const Vec3& portal_eye() { return g3d_camera_placement.translation; }

void portal_draw_frame() {
  sky_update();
  // The sky is updated even when drawing is switched off by a limit of 0.
  if (portal_draw_limit == 0) return;
  Sector* view_sector = portal_camera_sector();
  if (!world_current || !g3d_current_camera || !view_sector || !cam_current->sector) return;
  apply_settings();
  player_set_tint(view_sector->tint[0], view_sector->tint[1], view_sector->tint[2]);
  update_liquid_view(view_sector);
  g3d_set_sort_mode(0);
  g3d_set_mip_distances(world_current->header.mip_distances);
  g3d_set_cull_flags(G3D_CULL_MESHES);
  empty_lists();
  clear_depth_surface();
  portal_traverse(cam_current->sector, g3d_current_camera->frustum, 0.0f);
  if (portal_counters.traversal_cuts > 0)
    con_printf("portal walk cut after %d portals (%d not followed)", PORTAL_MAX_TRAVERSALS,
               portal_counters.traversal_cuts);
  portal_gather_neighbour_lights();
  // Vertex levels must be ready before the faces pass, because clipping reads them from
  // vertex_aux.
  if (portal_render_flags & PORTAL_VERTEX_LIGHTS) portal_light_vertices();
  portal_draw_sectors();
  if (portal_object_sector_count > 0) portal_draw_objects();
  portal_draw_beams();
  if (portal_deferred_count > 0) portal_draw_deferred();
  // Object culling is off during the passes, which test bounding spheres themselves, and is
  // enabled again for later drawing.
  g3d_set_cull_flags(G3D_CULL_MESHES | G3D_CULL_OBJECTS);
}
