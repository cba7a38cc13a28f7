/*
 * Turns a camera's field of view, aspect and viewport into the view-volume edges that the clippers
 * read. One function refreshes the camera's own frustum; the other fills a separate frustum for a
 * given rectangle, reusing the camera's focal length, so the first must have run before it.
 * Perspective edges are slopes per unit of depth, orthographic ones plain coordinates.
 */
#include "g3d/camera.h"
#include "g3d/trig.h"
#include "src/diagnostics.h"
#include "src/tuning.h"

namespace {

// The perspective edges of a window reaching `left`, `right`, `top` and `bottom`
// pixels from the projection centre, and the top and left edges moved inward by
// the inset.
void set_persp_slopes(Frustum* f, float left, float right, float top, float bottom, float focal,
                      float vertical) {
  const float d = kFrustumInsetPixels;
  // With left = 320 and focal = 320 the slope is -1, so at depth 10 the edge lies at x = -10.
  f->left_slope = -left / focal;
  f->right_slope = right / focal;
  f->top_slope = top / vertical;
  f->bottom_slope = -bottom / vertical;
  f->top_slope_inset = (top - d) / vertical;
  f->left_slope_inset = -(left - d) / focal;
}

}  // namespace

int g3d_camera_update_frustum(Camera* cam) {
  const Viewport* vp = cam->viewport;
  if (!vp) return 0;
  if (vp->right - vp->left < 1 || vp->bottom - vp->top < 1) {
    if (g3d_services)
      G3D_REPORT("viewport %d,%d to %d,%d is less than 2 pixels wide or high; the view volume stays",
                 vp->left, vp->top, vp->right, vp->bottom);
    return 0;
  }
  Frustum* f = cam->frustum;
  float hw = static_cast<float>(vp->right - vp->left) / 2.0f;
  float hh = static_cast<float>(vp->bottom - vp->top) / 2.0f;
  if (cam->projection == G3D_PROJECT_PERSP) {
    // For hw = 320 and a 90-degree view, the half angle is 45 degrees with tangent 1, so focal is
    // 320 pixels. The aspect scales only the vertical focal length.
    cam->focal = hw / g3d_tan(cam->fov / 2.0f);
    set_persp_slopes(f, hw, hw, hh, hh, cam->focal, cam->focal * cam->aspect);
  } else if (cam->projection == G3D_PROJECT_ORTHO) {
    float s = cam->ortho_scale;
    f->ortho_left = -hw / s;
    f->ortho_right = hw / s;
    f->ortho_top = hh / (s * cam->aspect);
    f->ortho_bottom = -hh / (s * cam->aspect);
    cam->focal = 0.0f;
    f->left_slope = f->right_slope = f->top_slope = f->bottom_slope = 0.0f;
  }
  return 1;
}

// Edges sit half a pixel outside the inclusive rectangle's pixel centres.
int g3d_camera_frustum_for_rect(Camera* cam, Frustum* out, int32_t left, int32_t top,
                                int32_t right, int32_t bottom) {
  const Viewport* vp = cam->viewport;
  if (!vp) return 0;
  float l = vp->centre_x - (static_cast<float>(left) - 0.5f);
  float r = (static_cast<float>(right) - 0.5f) - vp->centre_x;
  float t = vp->centre_y - (static_cast<float>(top) - 0.5f);
  float b = (static_cast<float>(bottom) - 0.5f) - vp->centre_y;
  set_persp_slopes(out, l, r, t, b, cam->focal, cam->focal * cam->aspect);
  // The depth limits come from the camera, since a rectangle changes only the four sides.
  out->far_enabled = cam->frustum->far_enabled;
  out->near = cam->frustum->near;
  out->far = cam->frustum->far;
  return 1;
}
