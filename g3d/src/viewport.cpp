/*
 * Fills a viewport from its arguments and derives the centre of its pixel rectangle, which is
 * either the given one or the whole surface.
 */
#include "g3d/camera.h"
#include "platform/display_surface.h"

int g3d_viewport_init(Viewport* vp, uint32_t flags, DisplaySurface* surface,
                      DisplaySurface* depth_surface, int32_t left, int32_t top, int32_t right,
                      int32_t bottom, int32_t depth_shift) {
  vp->flags = flags;
  vp->surface = surface;
  vp->depth_surface = depth_surface;
  vp->depth_shift = depth_shift;
  if (flags & G3D_VIEWPORT_RECT) {
    vp->left = left;
    vp->top = top;
    vp->right = right;
    vp->bottom = bottom;
  } else {
    vp->left = 0;
    vp->top = 0;
    vp->right = surface->format.width - 1;
    vp->bottom = surface->format.height - 1;
  }
  // Right and bottom are the last pixels inside, hence the + 1: edges 0 and 639 give 640 / 2 =
  // 320.
  vp->centre_x = static_cast<float>(vp->left) + static_cast<float>(vp->right - vp->left + 1) / 2.0f;
  vp->centre_y = static_cast<float>(vp->top) + static_cast<float>(vp->bottom - vp->top + 1) / 2.0f;
  return 1;
}
