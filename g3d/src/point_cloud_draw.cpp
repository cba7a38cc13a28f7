/*
 * Draws a point cloud as camera-facing squares, one batch polygon for each point that survives
 * clipping. The cloud is first culled as a whole by its sphere, then its points are moved to
 * camera space together, and each one is widened to a square, clipped, projected and written to a
 * batch record. The file-level arrays are scratch space shared by all calls, so two draws must not
 * overlap.
 */
#include <algorithm>

#include "g3d/batch.h"
#include "g3d/camera.h"
#include "g3d/clip.h"
#include "g3d/matrix.h"
#include "g3d/point_cloud.h"
#include "g3d/scene_instance.h"
#include "src/instance_common.h"
#include "src/instance_drawers.h"
#include "src/vec3_ops.h"

namespace {

Vec3 camera_points[G3D_CLOUD_MAX_POINTS];
Vec3 square[G3D_POLY_MAX_VERTICES];
Vec3 projected[G3D_POLY_MAX_VERTICES];

}  // namespace

int32_t g3d_cloud_draw(SceneInstance* instance, const Matrix34* placement) {
  const PointCloud* cloud = static_cast<const PointCloud*>(instance->resource);
  if (!cloud || !cloud->points) return 0;
  const Camera* cam = g3d_current_camera;
  Vec3 centre = g3d_inst_camera_centre(placement);
  if (g3d_inst_clip_state(instance, &centre, cloud->radius) == G3D_SPHERE_OUTSIDE) return 0;

  const float floor = g3d_polygon_ambient();
  // Full ambient (1 or more) needs no shading, partial ambient keeps the cloud's own mode, and
  // none caps it at the base mode. An ambient of 0.4, for example, leaves cloud->shading as the
  // cap.
  int32_t cap = floor >= 1.0f ? G3D_SHADE_NONE : floor > 0.0f ? cloud->shading : G3D_SHADE_BASE;
  int32_t shading = std::min(cloud->shading, cap);
  // No light reaches the points, so there are no vertex levels to step.
  if (shading == G3D_SHADE_GOURAUD) shading = G3D_SHADE_FLAT;

  Matrix34 to_camera;
  g3d_matrix_multiply(&to_camera, &cam->view, placement);
  // Clamped to the size of camera_points; points beyond it are not drawn.
  const uint32_t count = std::min(cloud->point_count, G3D_CLOUD_MAX_POINTS);
  g3d_matrix_transform_points(&to_camera, cloud->points, camera_points, count);

  const bool persp = cam->projection == G3D_PROJECT_PERSP;
  const float h = cloud->half_size;
  for (uint32_t i = 0; i < count; ++i) {
    PolygonRecord* record = g3d_batch_alloc_poly();
    if (!record) return 0;  // the batch is full: the remaining points wait for the next draw
    // The square is built after the move to camera space, so the placement's rotation moves the
    // point but does not turn its square.
    g3d_facing_rect(square, camera_points[i], h, h);
    uint32_t n = persp ? g3d_clip_persp_xyz_inset(cam->frustum, square, 4)
                       : g3d_clip_ortho_xyz_inset(cam->frustum, square, 4);
    // Clipping can leave nothing to draw; the record is then not committed. It can also add
    // corners, which is why the scratch arrays hold more than four.
    if (n < 3) continue;
    cam->project_points(projected, square, n);
    for (uint32_t k = 0; k < n; ++k) record->xyz[k] = {projected[k].x, projected[k].y, projected[k].z};
    record->draw_mode = G3D_DRAW_SOLID;
    record->shading = shading;
    record->texture_mode = 0;
    record->ambient = floor;
    record->base_level = 1.0f;
    record->flat_level = 0.0f;
    record->face_flags = 0;
    record->texture_set = cloud->texture_set;
    record->frame_index = cloud->point_frames ? cloud->point_frames[i] : -1;
    record->reversed = 0;
    g3d_batch_commit_poly(0, n, G3D_POOL_XYZ);
  }
  return 1;
}
