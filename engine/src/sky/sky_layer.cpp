// Texture coordinates of sky faces: the first layer from screen positions
// (turned by the camera's roll, drifting with heading and pitch), the sky
// plane from where each corner's view ray meets the plane.
#include <algorithm>

#include "engine/camera.h"
#include "engine/collision_narrow.h"
#include "engine/portal.h"
#include "engine/sky.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/camera.h"
#include "g3d/matrix.h"
#include "g3d/polygon.h"
#include "g3d/trig.h"
#include "src/collision/coll_math.h"
#include "src/tuning.h"

// Shared by the whole file: sky_setup fills in the scales and the plane, sky_update refreshes the
// camera's part, and the two texcoords functions read the result.
SkyState sky_state{};

namespace {

const Vec3 kSkyPlaneNormal = {0.0f, 0.0f, -1.0f};

void set_modes(PolygonRecord* polygon) {
  // The limits can lower these modes but not raise them: a draw limit of 2 gives 2, a limit of 6
  // gives 4. Shading stays 0 unless its limit is negative.
  polygon->draw_mode = std::min(portal_draw_limit, 4);
  polygon->shading = std::min(0, portal_shading_limit);
}

}  // namespace

int sky_setup(float a, float b, float c) {
  sky_state = SkyState{};
  sky_state.texture_scale = a * kSkyDegreeTexels;
  sky_state.screen_scale = b;
  sky_state.plane_point = {kSkyPlaneXY, kSkyPlaneXY, c};
  // With the sine cleared to 0, a cosine of 1 is no turn at all, so the state is usable before the
  // first sky_update.
  sky_state.roll_cos = 1.0f;
  return 1;
}

void sky_update() {
  if (!cam_current) return;
  const Camera& cam = cam_current->camera;
  // This turns pixels from the screen centre into texture units: a screen scale of 512 and a focal
  // length of 256 give 2 per pixel. Without a positive focal length it is 0, which avoids the
  // division.
  sky_state.pixel_scale = cam.focal > 0.0f ? sky_state.screen_scale / cam.focal : 0.0f;
  const Vec3& angles = cam_current->angles;  // pitch, heading, roll
  g3d_sin_cos(angles.z, &sky_state.roll_sin, &sky_state.roll_cos);
  sky_state.drift_u = -(angles.y * sky_state.texture_scale);
  sky_state.drift_v = -(angles.x * sky_state.texture_scale);
}

// The corners must already hold their screen x and y. Depth and texture coordinates are written
// here.
void sky_texcoords(PolygonRecord* polygon, const Face* face, int32_t corner_count) {
  const Camera* cam = g3d_current_camera;
  if (!cam || !cam->viewport) return;
  set_modes(polygon);
  polygon->texture_mode = std::min(0, portal_texture_limit);
  const float far = cam->frustum->far;
  const float cx = cam->viewport->centre_x, cy = cam->viewport->centre_y;
  const float* scroll = world_current ? world_current->header.sky_scroll1 : nullptr;
  const float* offset = face->mesh_face.uv_offset;
  const SkyState& s = sky_state;
  for (int32_t i = 0; i < corner_count; ++i) {
    ScreenVertex& v = polygon->xyz[i];
    // The far distance puts the sky at the back of the view volume.
    v.depth = far;
    // The offset from the viewport centre is scaled, turned by the roll, then shifted. With a
    // scale of 2 and no roll, a corner 10 pixels right of the centre gets u = 20 + drift_u and w =
    // drift_v.
    float dx = (v.x - cx) * s.pixel_scale, dy = (v.y - cy) * s.pixel_scale;
    float u = dx * s.roll_cos - dy * s.roll_sin + s.drift_u;
    float w = dx * s.roll_sin + dy * s.roll_cos + s.drift_v;
    if (scroll) {
      u += scroll[0];
      w += scroll[1];
    }
    polygon->uv[i] = {u + offset[0], w + offset[1]};
  }
}

// The corners come in camera space, and the camera's placement takes them to world space, where
// the plane is defined.
void sky_plane_texcoords(PolygonRecord* polygon, const Face* face, const Vec3* corners, int32_t corner_count) {
  const Camera* cam = g3d_current_camera;
  if (!cam || !cam_current) return;
  set_modes(polygon);
  const Vec3 eye = cam_current->position;
  const float* scroll = world_current ? world_current->header.sky_scroll2 : nullptr;
  const float* offset = face->mesh_face.uv_offset;
  for (int32_t i = 0; i < corner_count; ++i) {
    Vec3 world_corner;
    g3d_matrix_transform_point(&world_corner, &corners[i], &g3d_camera_placement);
    Vec3 ray = coll_unit(coll_sub(world_corner, eye));
    // A ray that does not meet the plane within this length uses its end point instead, so every
    // corner gets coordinates. The ray has unit length, which makes t a distance.
    float t = kSkyRayLength;
    float hit = 0.0f;
    if (coll_sweep_plane(&eye, &ray, kSkyRayLength, 0.0f, &kSkyPlaneNormal, &sky_state.plane_point, &hit, 0))
      t = hit;
    Vec3 p = coll_madd(eye, ray, t);
    float u = p.x * kSkyPlaneTexels, v = p.y * kSkyPlaneTexels;
    if (scroll) {
      u += scroll[0];
      v += scroll[1];
    }
    polygon->uv[i] = {u + offset[0], v + offset[1]};
    // The depth is that of the point on the sky, not of the face's corner. Camera space has its
    // depth along y.
    Vec3 seen;
    g3d_matrix_transform_point(&seen, &p, &cam->view);
    polygon->xyz[i].depth = seen.y;
  }
}
