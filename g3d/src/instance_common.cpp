/*
 * Answers per-object questions from the current camera, render settings and colour maps, and
 * reduces a polygon's shading to the cheapest equivalent mode. The camera-based helpers read
 * g3d_current_camera without a null test, so a camera must be set first.
 */
#include "src/instance_common.h"

#include "g3d/camera.h"
#include "g3d/clip.h"
#include "g3d/color_map.h"
#include "g3d/matrix.h"
#include "g3d/polygon.h"
#include "g3d/render_settings.h"
#include "g3d/scene_instance.h"

Vec3 g3d_inst_camera_centre(const Matrix34* placement) {
  Vec3 centre;
  g3d_matrix_transform_point(&centre, &placement->translation, &g3d_current_camera->view);
  return centre;
}

int32_t g3d_inst_clip_state(const SceneInstance* instance, const Vec3* centre, float radius) {
  if (g3d_settings.cull_flags & G3D_CULL_OBJECTS)
    return g3d_clip_test_sphere(g3d_current_camera->frustum, centre, radius);
  return instance->clip_state;
}

bool g3d_full_ambient() {
  return (g3d_get_flags() & G3D_FLAG_AMBIENT) && g3d_current_camera->ambient >= 1.0f;
}

float g3d_polygon_ambient() {
  return (g3d_get_flags() & G3D_FLAG_AMBIENT) ? g3d_current_camera->ambient : 0.0f;
}

bool g3d_same_shade_map() { return g3d_current_shade_map == g3d_current_blend_map; }

// Needs shading, ambient and flat_level filled in, and may change the first and last.
void g3d_simplify_flat(PolygonRecord* record) {
  if (record->shading == G3D_SHADE_NONE) return;
  bool same = g3d_same_shade_map();
  if (record->ambient >= 1.0f) {
    if (same) {
      record->shading = G3D_SHADE_NONE;
    } else {
      record->shading = G3D_SHADE_FLAT;
      record->flat_level = 1.0f;
    }
  } else if (record->shading == G3D_SHADE_FLAT) {
    // Level 1.0 with differing maps stays flat, as does 0.5 with either. The negated test sends
    // NaN to the base level along with 0 and below.
    if (record->flat_level >= 1.0f && same)
      record->shading = G3D_SHADE_NONE;
    else if (!(record->flat_level > 0.0f))
      record->shading = G3D_SHADE_BASE;
  }
}
