/*
 * Turns four camera-space corners into one polygon of the batch. The modes are settled first
 * because gathering and clipping depend on them; the resulting vertices are then projected into
 * the record, the shading is simplified and the record is committed. A return before the commit
 * leaves the allocated record uncommitted.
 */
#include "src/flat_quad.h"

#include "g3d/batch.h"
#include "g3d/camera.h"
#include "g3d/clip.h"
#include "g3d/mesh_face.h"
#include "g3d/render_settings.h"
#include "g3d/scene_instance.h"
#include "src/instance_common.h"

namespace {

const int32_t kCorners[4] = {0, 1, 2, 3};
// Scratch space shared by all calls, overwritten by each one, so two calls must not run at the
// same time.
Vec3 clip_positions[G3D_POLY_MAX_VERTICES];
Vec3 projected[G3D_POLY_MAX_VERTICES];

}  // namespace

int32_t g3d_submit_flat_quad(const SceneInstance* instance, const MeshFace* face,
                             const Vec3 corners[4], const TexCoord* uvs, bool clip) {
  PolygonRecord* record = g3d_batch_alloc_poly();
  if (!record) return 0;
  int32_t draw_mode = g3d_min3(face->draw_mode, g3d_settings.max_draw_mode, instance->max_draw_mode);
  // Without coordinates there is nothing to gather for a texture, so the mode has to drop before
  // the record and the gather step see it.
  if (draw_mode == G3D_DRAW_TEXTURED && !uvs) draw_mode = G3D_DRAW_SOLID;
  int32_t shading = g3d_full_ambient()
                        ? G3D_SHADE_NONE
                        : g3d_min3(face->shading, g3d_settings.max_shading, instance->max_shading);
  // No light reaches these quads, so there are no vertex levels to step.
  if (shading == G3D_SHADE_GOURAUD) shading = G3D_SHADE_FLAT;
  record->draw_mode = draw_mode;
  record->shading = shading;
  record->texture_mode =
      g3d_min3(face->texture_mode, g3d_settings.max_texture_mode, instance->max_texture_mode);

  // The corners and coordinates already stand in order, so both index lists are simply 0 to 3.
  ClipSource source{4, kCorners, kCorners, corners, uvs, nullptr, nullptr};
  // Positions go to scratch space because they still need projecting, while the other outputs go
  // straight into the record.
  ClipTarget target{0, clip_positions, record->uv, record->intensity};
  if (clip)
    g3d_clip_gather_and_clip(g3d_current_camera->frustum, record->draw_mode, record->shading,
                             record->texture_mode, &source, &target, face->uv_offset);
  else
    g3d_clip_gather(record->draw_mode, record->shading, record->texture_mode, &source, &target,
                    face->uv_offset);
  const uint32_t count = target.vertex_count;
  // Clipping can leave fewer than three vertices, which form no polygon.
  if (count < 3) return 0;
  g3d_current_camera->project_points(projected, clip_positions, count);
  for (uint32_t i = 0; i < count; ++i) record->xyz[i] = {projected[i].x, projected[i].y, projected[i].z};

  record->ambient = g3d_polygon_ambient();
  // Ambient and flat level must be set before the simplification, which reads both. With level 0
  // and ambient 0.4, flat shading becomes base shading.
  record->flat_level = 0.0f;
  g3d_simplify_flat(record);
  record->frame_index = instance->frame_index;
  record->face_flags = face->flags;
  record->base_level = face->base_level;
  record->texture_set = face->texture_set;
  record->reversed = 0;
  uint8_t pools = G3D_POOL_XYZ;
  if (record->draw_mode == G3D_DRAW_TEXTURED) pools |= G3D_POOL_UV;
  return g3d_batch_commit_poly(0, count, pools);
}
