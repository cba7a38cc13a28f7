/*
 * Classifies a sphere against the view frustum as outside, crossing or inside, with y as the depth
 * axis. The near and far limits come first, then the four sides, and the first plane that has the
 * whole box on its far side ends the test. Crossing sticks once set: later planes never turn it
 * back to inside.
 */
#include "g3d/camera.h"
#include "g3d/clip.h"
#include "g3d/vec3.h"

// Works on the sphere's bounding box; each slanted plane is evaluated at both depths
// of the box. Perspective unless the current camera projects orthographically.
int32_t g3d_clip_test_sphere(const Frustum* f, const Vec3* c, float r) {
  if (c->y + r < f->near) return G3D_SPHERE_OUTSIDE;
  int32_t result = c->y - r < f->near ? G3D_SPHERE_CROSSING : G3D_SPHERE_INSIDE;
  if (f->far_enabled) {
    if (c->y - r > f->far) return G3D_SPHERE_OUTSIDE;
    if (c->y + r > f->far) result = G3D_SPHERE_CROSSING;
  }
  bool persp = !g3d_current_camera || g3d_current_camera->projection == 1;
  float near_y = c->y - r, far_y = c->y + r;
  auto limits = [&](float slope, float box, float* a, float* b) {
    if (persp) {
      *a = slope * near_y;
      *b = slope * far_y;
    } else {
      *a = *b = box;
    }
  };
  float a, b;
  // With top_slope 0.5, y 10 and r 2, a is 4 and b is 6: z 9 is outside (7 is above both), z 3
  // crosses (5 is above a).
  limits(f->top_slope, f->ortho_top, &a, &b);
  if (c->z - r > a && c->z - r > b) return G3D_SPHERE_OUTSIDE;
  if (c->z + r > a || c->z + r > b) result = G3D_SPHERE_CROSSING;
  limits(f->bottom_slope, f->ortho_bottom, &a, &b);
  if (c->z + r < a && c->z + r < b) return G3D_SPHERE_OUTSIDE;
  if (c->z - r < a || c->z - r < b) result = G3D_SPHERE_CROSSING;
  limits(f->left_slope, f->ortho_left, &a, &b);
  if (c->x + r < a && c->x + r < b) return G3D_SPHERE_OUTSIDE;
  if (c->x - r < a || c->x - r < b) result = G3D_SPHERE_CROSSING;
  limits(f->right_slope, f->ortho_right, &a, &b);
  if (c->x - r > a && c->x - r > b) return G3D_SPHERE_OUTSIDE;
  if (c->x + r > a || c->x + r > b) result = G3D_SPHERE_CROSSING;
  return result;
}
