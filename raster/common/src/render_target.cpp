/*
 * Copies the current camera's frame and depth surface addresses and byte pitches into one shared
 * struct; a viewport without a depth surface gives null, 0 and a false return.
 */
#include "raster/common/render_target.h"

#include "g3d/camera.h"
#include "platform/display_surface.h"

RenderTargetCache rast_target;

bool rast_target_refresh() {
  const Viewport* vp = g3d_current_camera->viewport;
  rast_target.frame_pixels = vp->surface->pixels;
  rast_target.frame_pitch = vp->surface->format.pitch_bytes;
  const DisplaySurface* depth = vp->depth_surface;
  rast_target.depth_pixels = depth ? reinterpret_cast<uint16_t*>(depth->pixels) : nullptr;
  rast_target.depth_pitch = depth ? depth->format.pitch_bytes : 0;
  return depth != nullptr;
}
