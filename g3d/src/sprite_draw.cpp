/*
 * Draws a sprite instance as one flat quad that faces the camera. The instance's centre in camera
 * space is tested against the view first, so a sprite wholly outside costs no corner work.
 */
#include "g3d/scene_instance.h"
#include "g3d/sprite.h"
#include "src/flat_quad.h"
#include "src/instance_common.h"
#include "src/vec3_ops.h"

#include "g3d/clip.h"
#include "src/instance_drawers.h"

int32_t g3d_sprite_draw(SceneInstance* instance, const Matrix34* placement) {
  const SpriteDef* sprite = static_cast<const SpriteDef*>(instance->resource);
  if (!sprite) return 0;
  Vec3 c = g3d_inst_camera_centre(placement);
  int32_t clip = g3d_inst_clip_state(instance, &c, sprite->radius);
  if (clip == G3D_SPHERE_OUTSIDE) return 0;
  // Camera space: X right, Y depth, Z up; the rectangle faces the camera.
  const Vec3& o = sprite->offset;
  Vec3 corners[4];
  g3d_facing_rect(corners, {c.x + o.x, c.y + o.y, c.z + o.z}, sprite->half_width, sprite->half_height);
  // The quad asks for clipping unless the sphere test found it wholly inside.
  return g3d_submit_flat_quad(instance, &sprite->face, corners, sprite->corner_uvs,
                              clip != G3D_SPHERE_INSIDE);
}
