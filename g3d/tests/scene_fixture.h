// The batch fixture with a camera at the origin looking along +Y, a light fall-off
// and helpers that read the queued records before any flush.
#pragma once
#include <cmath>

#include "batch_fixture.h"
#include "g3d/light.h"
#include "g3d/matrix.h"
#include "g3d/scene_draw.h"

class SceneFixture : public BatchFixture {
 protected:
  void SetUp() override {
    BatchFixture::SetUp();
    g3d_camera_set_view(&g3d_matrix_identity);
    g3d_camera_set_falloff(&camera, 0.01f, 0.01f);
    g3d_begin_frame();
    placement = g3d_matrix_identity;
    placement.translation = {0.0f, 10.0f, 0.0f};
  }

  // The shade map becomes the translucency map too.
  void same_map() { g3d_current_blend_map = &shade_map; }
  void full_ambient() {
    g3d_set_flags(g3d_get_flags() | G3D_FLAG_AMBIENT);
    g3d_camera_set_ambient(&camera, 1.0f);
  }
  void add_light(const Vec3& position, float intensity = 1.0f) {
    g3d_light_init(&lights[light_count]);
    lights[light_count].intensity = intensity;
    g3d_camera_add_light(&camera, &lights[light_count], &position);
    ++light_count;
  }

  uint32_t queued() const { return g3d_batch.count; }
  const PolygonRecord& rec(uint32_t i) const { return g3d_batch.records[i]; }

  // Every queued vertex and level is a number.
  static bool no_nan() {
    for (uint32_t i = 0; i < g3d_batch.count; ++i) {
      const PolygonRecord& r = g3d_batch.records[i];
      if (std::isnan(r.flat_level) || std::isnan(r.base_level) || std::isnan(r.ambient)) return false;
      for (uint32_t v = 0; v < r.vertex_count; ++v) {
        if (std::isnan(r.xyz[v].x) || std::isnan(r.xyz[v].y) || std::isnan(r.xyz[v].depth)) return false;
        if (r.draw_mode == G3D_DRAW_TEXTURED && (std::isnan(r.uv[v].u) || std::isnan(r.uv[v].v))) return false;
        if (r.shading == G3D_SHADE_GOURAUD && std::isnan(r.intensity[v])) return false;
      }
    }
    return true;
  }

  // Mean screen x of record i.
  float centre_x(uint32_t i) const {
    float sum = 0;
    for (uint32_t v = 0; v < rec(i).vertex_count; ++v) sum += rec(i).xyz[v].x;
    return sum / float(rec(i).vertex_count);
  }

  Matrix34 placement{};
  Light lights[4]{};
  int light_count = 0;
};
