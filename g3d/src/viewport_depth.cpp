/*
 * Clears the current viewport's depth surface to 0 when both the global and the viewport flags ask
 * for it, and otherwise does nothing.
 */
#include "g3d/camera.h"
#include "g3d/render_settings.h"
#include "platform/display_surface.h"
#include "src/frame_steps.h"

// 0 is the farthest entry of the inverse-depth buffer.
void g3d_viewport_clear_depth() {
  if (!(g3d_get_flags() & G3D_FLAG_CLEAR_DEPTH)) return;
  const Camera* cam = g3d_current_camera;
  if (!cam || !cam->viewport) return;
  const Viewport* vp = cam->viewport;
  if (!(vp->flags & G3D_VIEWPORT_DEPTH) || !vp->depth_surface) return;
  if (vp->flags & G3D_VIEWPORT_RECT) {
    // The edges are inclusive: left 10 and right 19 cover 10 pixels.
    const DisplayRect rect = {vp->left, vp->top, vp->right - vp->left + 1, vp->bottom - vp->top + 1};
    disp_surface_fill(vp->depth_surface, 0, &rect);
  } else {
    disp_surface_fill(vp->depth_surface, 0, nullptr);
  }
}
