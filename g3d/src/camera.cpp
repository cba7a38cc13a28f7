/*
 * Keeps a camera's lens settings and the state derived from them: the projection functions and the
 * frustum. Setters store a value and then derive again what depends on it, so writing those fields
 * directly leaves the derived state stale. Init must run first because it allocates the frustum,
 * whose edges are computed only once a viewport is set. The current camera and the placement are
 * global.
 */
#include "g3d/camera.h"

#include "g3d/services.h"
#include "src/projection.h"
#include "src/tuning.h"

Camera* g3d_current_camera = nullptr;
Matrix34 g3d_camera_placement = g3d_matrix_identity;

namespace {

float clamp_fov(float degrees) {
  if (!(degrees >= kCameraFovMin)) return kCameraFovMin;  // NaN too
  return degrees > kCameraFovMax ? kCameraFovMax : degrees;
}

// Sets both pointers together so that single points and arrays project alike; an unknown
// projection kind leaves the earlier pair in place.
void choose_projection_pair(Camera* cam) {
  bool plain = cam->aspect == 1.0f;
  if (cam->projection == G3D_PROJECT_ORTHO) {
    cam->project_point = plain ? g3d_camera_project_ortho_noaspect : g3d_camera_project_ortho;
    cam->project_points =
        plain ? g3d_camera_project_ortho_noaspect_array : g3d_camera_project_ortho_array;
  } else if (cam->projection == G3D_PROJECT_PERSP) {
    cam->project_point = plain ? g3d_camera_project_persp_noaspect : g3d_camera_project_persp;
    cam->project_points =
        plain ? g3d_camera_project_persp_noaspect_array : g3d_camera_project_persp_array;
  }
}

}  // namespace

int g3d_camera_init(Camera* cam, float fov, int32_t far_enabled, float near, float far,
                    float aspect) {
  // A frustum that is already there is reused, so the pointer must be null before the first init.
  if (!cam->frustum) {
    if (!g3d_services || !g3d_services->Allocate) return 0;
    cam->frustum = static_cast<Frustum*>(g3d_services->Allocate(sizeof(Frustum)));
    if (!cam->frustum) return 0;
    *cam->frustum = {};
  }
  cam->fov = clamp_fov(fov);
  cam->frustum->far_enabled = far_enabled;
  cam->frustum->near = near;
  cam->frustum->far = far;
  cam->aspect = aspect;
  cam->ortho_scale = 1.0f;
  // Cleared before the projection is set, so that call only picks the functions and does not
  // compute frustum edges.
  cam->viewport = nullptr;
  cam->ambient = 0.0f;
  cam->light_count = 0;
  cam->model_falloff = 0.2f;
  cam->world_falloff = 0.1f;
  g3d_camera_set_projection(cam, G3D_PROJECT_PERSP);
  return 1;
}

void g3d_camera_free(Camera* cam) {
  if (!cam->frustum) return;
  if (g3d_services && g3d_services->Free) g3d_services->Free(cam->frustum);
  cam->frustum = nullptr;
  // Otherwise the global would go on naming a camera that has no frustum.
  if (g3d_current_camera == cam) g3d_current_camera = nullptr;
}

int g3d_camera_set_viewport(Camera* cam, Viewport* vp) {
  cam->viewport = vp;
  return g3d_camera_update_frustum(cam);
}

int g3d_camera_make_current(Camera* cam) {
  g3d_current_camera = cam;
  return 1;
}

int g3d_camera_set_fov(Camera* cam, float degrees) {
  cam->fov = clamp_fov(degrees);
  g3d_camera_update_frustum(cam);
  return 1;
}

int g3d_camera_set_projection(Camera* cam, int32_t kind) {
  cam->projection = kind;
  choose_projection_pair(cam);
  if (cam->viewport) g3d_camera_update_frustum(cam);
  return 1;
}

int g3d_camera_set_aspect(Camera* cam, float aspect) {
  cam->aspect = aspect;
  choose_projection_pair(cam);
  g3d_camera_update_frustum(cam);
  return 1;
}

void g3d_camera_set_view(const Matrix34* placement) {
  g3d_camera_placement = *placement;
  // Only the camera that is current now gets the view; making another one current later does not
  // apply the stored placement to it.
  if (g3d_current_camera) g3d_matrix_invert_rigid(&g3d_current_camera->view, placement);
}

void g3d_camera_set_ambient(Camera* cam, float level) { cam->ambient = level; }
