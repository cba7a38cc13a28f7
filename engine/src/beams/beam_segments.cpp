// A beam segment: two ribbons crossed along the segment, each a solid quad
// clipped by the current camera and committed to the polygon batch.
#include <cmath>
#include <initializer_list>

#include "engine/beams.h"
#include "g3d/batch.h"
#include "g3d/camera.h"
#include "g3d/clip.h"
#include "g3d/matrix.h"
#include "g3d/polygon.h"
#include "src/beams/beam_private.h"
#include "src/collision/coll_math.h"

namespace {

// A cross product shorter than this counts as zero: the axes are parallel.
constexpr float kParallelCross = 1e-6f;

const int32_t kCorners[4] = {0, 1, 2, 3};
// The ribbons are solid: the coordinates never change the colour.
const TexCoord kCornerUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The world axis along d's smallest component.
Vec3 smallest_axis(const Vec3& d) {
  float x = std::fabs(d.x), y = std::fabs(d.y), z = std::fabs(d.z);
  if (x <= y && x <= z) return {1, 0, 0};
  if (y <= z) return {0, 1, 0};
  return {0, 0, 1};
}

}  // namespace

void beam_place_segment(const Vec3 corners[4], TextureSet* material) {
  Camera* cam = g3d_current_camera;
  if (!cam) return;
  Vec3 camera_corners[4];
  for (int i = 0; i < 4; ++i) g3d_matrix_transform_point(&camera_corners[i], &corners[i], &cam->view);
  PolygonRecord* record = g3d_batch_alloc_poly();
  if (!record) return;
  record->draw_mode = G3D_DRAW_SOLID;
  record->shading = G3D_SHADE_NONE;
  record->texture_mode = 0;
  record->face_flags = 0;
  record->base_level = 1.0f;
  record->ambient = 1.0f;
  record->flat_level = 0.0f;
  record->texture_set = material;
  record->frame_index = 0;
  Vec3 clipped[G3D_POLY_MAX_VERTICES];
  ClipSource source{4, kCorners, kCorners, camera_corners, kCornerUvs, nullptr, nullptr};
  ClipTarget target{0, clipped, record->uv, record->intensity};
  const float no_offset[2] = {0, 0};
  g3d_clip_gather_and_clip(cam->frustum, G3D_DRAW_SOLID, G3D_SHADE_NONE, 0, &source, &target, no_offset);
  if (target.vertex_count < 3) return;
  Vec3 normal = coll_cross(coll_sub(corners[0], corners[1]), coll_sub(corners[2], corners[1]));
  record->reversed = coll_dot(coll_sub(corners[0], g3d_camera_placement.translation), normal) <= 0.0f;
  Vec3 projected[G3D_POLY_MAX_VERTICES];
  cam->project_points(projected, clipped, target.vertex_count);
  for (uint32_t i = 0; i < target.vertex_count; ++i) record->xyz[i] = {projected[i].x, projected[i].y, projected[i].z};
  g3d_batch_commit_poly(0, target.vertex_count, G3D_POOL_XYZ);
}

void beam_ribbon_axes(const Vec3& d, Vec3* a, Vec3* b) {
  // e is parallel to d only along +-(1, 1, 1); then the smallest axis of d serves.
  Vec3 e = coll_unit(Vec3{d.y, d.z, d.x});
  Vec3 across = coll_cross(d, e);
  if (coll_length(across) < kParallelCross) across = coll_cross(d, smallest_axis(d));
  *a = coll_unit(across);
  *b = coll_unit(coll_cross(d, *a));
}

void beam_aim_basis(const Vec3* from, const Vec3* to, TextureSet* material, float width) {
  Vec3 along = coll_sub(*to, *from);
  float length = coll_length(along);
  if (!(length > 0.0f)) return;
  Vec3 a, b;
  beam_ribbon_axes(coll_scale(along, 1.0f / length), &a, &b);
  for (const Vec3& side : {b, a}) {
    Vec3 offset = coll_scale(side, width);
    const Vec3 corners[4] = {coll_sub(*from, offset), coll_add(*from, offset), coll_add(*to, offset),
                             coll_sub(*to, offset)};
    beam_place_segment(corners, material);
  }
}
