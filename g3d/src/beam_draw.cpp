/*
 * Draws a beam as three flat quads: a square at each end and a ribbon joining them. The placement
 * is combined with the current camera's view first, so the corners are built in view space, where
 * y is depth. Each quad goes through the same submit function, and the results are ORed into the
 * return value.
 */
#include <cmath>

#include "g3d/beam.h"
#include "g3d/camera.h"
#include "g3d/matrix.h"
#include "g3d/scene_instance.h"
#include "src/flat_quad.h"
#include "src/instance_drawers.h"
#include "src/vec3_ops.h"

int32_t g3d_beam_submit_quad(SceneInstance* instance, const MeshFace* face, const Vec3 corners[4],
                             const TexCoord* uvs) {
  return g3d_submit_flat_quad(instance, face, corners, uvs, true);
}

int32_t g3d_beam_draw(SceneInstance* instance, const Matrix34* placement) {
  const BeamDef* beam = static_cast<const BeamDef*>(instance->resource);
  if (!beam || !beam->half_sizes) return 0;
  Matrix34 m;
  g3d_matrix_multiply(&m, &g3d_current_camera->view, placement);
  const Vec3 n = m.translation;
  const Vec3 far_local = {0.0f, beam->length, 0.0f};
  Vec3 f;
  g3d_matrix_transform_point(&f, &far_local, &m);
  const float s0 = beam->half_sizes[0], s1 = beam->half_sizes[1];
  const float b = G3D_BEAM_END_BIAS;

  int32_t drawn = 0;
  Vec3 end_square[4];
  g3d_facing_rect(end_square, {f.x, f.y - b, f.z}, s1, s1);
  drawn |= g3d_beam_submit_quad(instance, &beam->end_face, end_square, beam->end_uvs);
  g3d_facing_rect(end_square, {n.x, n.y - b, n.z}, s0, s0);
  drawn |= g3d_beam_submit_quad(instance, &beam->end_face, end_square, beam->end_uvs);

  // The ribbon's width runs across its direction in the screen plane; a beam seen
  // end-on has none, and its end squares stand for it.
  const float dx = f.x - n.x, dz = f.z - n.z;
  const float len = std::sqrt(dx * dx + dz * dz);
  if (len < G3D_BEAM_END_ON) return drawn;
  // (cs, sn) is the unit screen direction turned a quarter. For dx = 3 and dz = 4, len is 5 and
  // the pair is (0.8, -0.6), whose dot product with (3, 4) is zero. Each end is then widened by
  // its own half size, so the ribbon can taper.
  const float cs = dz / len, sn = -dx / len;
  const Vec3 ribbon[4] = {{f.x + s1 * cs, f.y, f.z + s1 * sn},
                          {f.x - s1 * cs, f.y, f.z - s1 * sn},
                          {n.x - s0 * cs, n.y, n.z - s0 * sn},
                          {n.x + s0 * cs, n.y, n.z + s0 * sn}};
  drawn |= g3d_beam_submit_quad(instance, &beam->ribbon_face, ribbon, beam->ribbon_uvs);
  return drawn;
}
