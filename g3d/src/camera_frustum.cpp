#include "g3d/camera.h"
#include "g3d/trig.h"
#include "src/tuning.h"

int g3d_camera_update_frustum(Camera* cam) {
  const Viewport* vp = cam->viewport;
  if (!vp) return 0;
  Frustum* f = cam->frustum;
  float hw = static_cast<float>(vp->right - vp->left) / 2.0f;
  float hh = static_cast<float>(vp->bottom - vp->top) / 2.0f;
  const float d = kFrustumInsetPixels;
  if (cam->projection == G3D_PROJECT_PERSP) {
    cam->focal = hw / g3d_tan(cam->fov / 2.0f);
    float vertical = cam->focal * cam->aspect;
    f->left_slope = -hw / cam->focal;
    f->right_slope = hw / cam->focal;
    f->top_slope = hh / vertical;
    f->bottom_slope = -hh / vertical;
    f->top_slope_inset = (hh - d) / vertical;
    f->left_slope_inset = -(hw - d) / cam->focal;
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
  const float d = kFrustumInsetPixels;
  float vertical = cam->focal * cam->aspect;
  out->left_slope = -l / cam->focal;
  out->right_slope = r / cam->focal;
  out->top_slope = t / vertical;
  out->bottom_slope = -b / vertical;
  out->top_slope_inset = (t - d) / vertical;
  out->left_slope_inset = -(l - d) / cam->focal;
  out->far_enabled = cam->frustum->far_enabled;
  out->near = cam->frustum->near;
  out->far = cam->frustum->far;
  return 1;
}
