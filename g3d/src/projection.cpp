/*
 * Turns camera-space points into screen positions and passes the camera-space y through as depth.
 * The variants cover perspective and orthographic cameras, with and without the aspect factor, for
 * one point or an array. They read the current camera and its viewport at each call, so both must
 * be set first. An array variant applies the same formula as its single-point partner but loads
 * the camera values once, before its loop.
 */
#include "g3d/camera.h"

#include "src/projection.h"

// Screen x = cx + k * x, screen y = cy - k * aspect * z, depth = camera y unchanged;
// k is focal / y in perspective and the orthographic scale otherwise.

void g3d_camera_project_persp(Vec3* out, const Vec3* in) {
  const Camera* cam = g3d_current_camera;
  // A y of zero would divide by zero, so points are clipped to the near plane before they get
  // here. With focal 400 and y 200, k is 2, and an x of 10 lands 20 to the right of the centre.
  float k = cam->focal / in->y;
  out->x = cam->viewport->centre_x + k * in->x;
  // Subtracted because a larger camera z must give a smaller screen y: with k 2, aspect 1.2 and z
  // 5 the point lies 12 above the centre.
  out->y = cam->viewport->centre_y - k * cam->aspect * in->z;
  // Read after out->y has been written, so out and in must not be the same point or the depth
  // would be the screen y.
  out->z = in->y;
}

void g3d_camera_project_persp_array(Vec3* out, const Vec3* in, uint32_t count) {
  const Camera* cam = g3d_current_camera;
  const float cx = cam->viewport->centre_x, cy = cam->viewport->centre_y;
  const float focal = cam->focal, aspect = cam->aspect;
  for (uint32_t i = 0; i < count; ++i) {
    float k = focal / in[i].y;
    out[i].x = cx + k * in[i].x;
    out[i].y = cy - k * aspect * in[i].z;
    // The input y is needed after the output y is written, so the two arrays must not overlap.
    out[i].z = in[i].y;
  }
}

// Scales x and z by the same k, which equals the aspect variant with an aspect of 1.
void g3d_camera_project_persp_noaspect(Vec3* out, const Vec3* in) {
  const Camera* cam = g3d_current_camera;
  float k = cam->focal / in->y;
  out->x = cam->viewport->centre_x + k * in->x;
  out->y = cam->viewport->centre_y - k * in->z;
  out->z = in->y;
}

void g3d_camera_project_persp_noaspect_array(Vec3* out, const Vec3* in, uint32_t count) {
  const Camera* cam = g3d_current_camera;
  const float cx = cam->viewport->centre_x, cy = cam->viewport->centre_y;
  const float focal = cam->focal;
  for (uint32_t i = 0; i < count; ++i) {
    float k = focal / in[i].y;
    out[i].x = cx + k * in[i].x;
    out[i].y = cy - k * in[i].z;
    out[i].z = in[i].y;
  }
}

void g3d_camera_project_ortho(Vec3* out, const Vec3* in) {
  const Camera* cam = g3d_current_camera;
  // The scale does not depend on y, so distance changes no size: with a scale of 2, an x of 10
  // lies 20 from the centre at any depth.
  float s = cam->ortho_scale;
  out->x = cam->viewport->centre_x + s * in->x;
  out->y = cam->viewport->centre_y - s * cam->aspect * in->z;
  out->z = in->y;
}

void g3d_camera_project_ortho_array(Vec3* out, const Vec3* in, uint32_t count) {
  const Camera* cam = g3d_current_camera;
  const float cx = cam->viewport->centre_x, cy = cam->viewport->centre_y;
  const float s = cam->ortho_scale, aspect = cam->aspect;
  for (uint32_t i = 0; i < count; ++i) {
    out[i].x = cx + s * in[i].x;
    out[i].y = cy - s * aspect * in[i].z;
    out[i].z = in[i].y;
  }
}

void g3d_camera_project_ortho_noaspect(Vec3* out, const Vec3* in) {
  const Camera* cam = g3d_current_camera;
  float s = cam->ortho_scale;
  out->x = cam->viewport->centre_x + s * in->x;
  out->y = cam->viewport->centre_y - s * in->z;
  out->z = in->y;
}

// A count of zero writes nothing, but the camera and viewport are still read.
void g3d_camera_project_ortho_noaspect_array(Vec3* out, const Vec3* in, uint32_t count) {
  const Camera* cam = g3d_current_camera;
  const float cx = cam->viewport->centre_x, cy = cam->viewport->centre_y;
  const float s = cam->ortho_scale;
  for (uint32_t i = 0; i < count; ++i) {
    out[i].x = cx + s * in[i].x;
    out[i].y = cy - s * in[i].z;
    out[i].z = in[i].y;
  }
}
