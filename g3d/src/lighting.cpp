/*
 * Adds up diffuse light per vertex or per face. Each light contributes the cosine between normal
 * and light direction, times its intensity less a fall-off that grows with distance. Summing stops
 * once the level saturates, so the order of the lights can affect the result.
 */
#include "g3d/light.h"
#include "g3d/mesh_face.h"
#include "src/lighting.h"
#include "src/tuning.h"
#include "src/vec3_ops.h"

// Leaves model_reach untouched; it must be set before the light is used, since both lighting
// functions compare distances with it.
int g3d_light_init(Light* light) {
  light->type = 2;
  light->on = 1;
  light->params[0] = light->params[1] = light->params[2] = 0.0f;
  light->intensity = 1.0f;
  light->colour = 0xFFFFFF;
  light->words[0] = light->words[1] = 0;
  return 1;
}

// The reach tests are strict: a light exactly at its reach adds nothing.
void g3d_light_vertices(Light* const lights[], const Vec3 light_positions[], uint32_t light_count,
                        const Vec3 normals[], const Vec3 positions[], const float base_levels[],
                        float levels[], uint32_t vertex_count, float rate) {
  for (uint32_t v = 0; v < vertex_count; ++v) {
    float level = base_levels[v];
    for (uint32_t i = 0; i < light_count && level < kLightSaturationLevel; ++i) {
      const Light* light = lights[i];
      Vec3 d = g3d_sub(light_positions[i], positions[v]);
      float dist = g3d_vec3_length(&d);
      // A light exactly on the vertex has no direction, and scaling by its distance would divide
      // by zero.
      if (dist < light->model_reach && dist != 0.0f) {
        g3d_vec3_scale_inverse(&d, &d, dist);  // the unit direction, as g3d_vec3_normalize makes it
        float k = g3d_dot(normals[v], d);
        // With cosine 0.5, intensity 1, rate 0.1 and distance 4 the light adds 0.5 * (1 - 0.4) =
        // 0.3.
        if (k > kLightMinCosine) level += k * (light->intensity - rate * dist);
      }
    }
    // Stored unclamped: the last light added may carry the level past the saturation threshold.
    levels[v] = level;
  }
}

float g3d_light_face(Light* const lights[], const Vec3 light_positions[], uint32_t light_count,
                     const MeshFace* face, const Vec3* normal, const Vec3 positions[], float rate) {
  float level = 0.0f;
  // A face without corners has no point to measure from and stays at level 0.
  if (face->corner_count == 0 || !face->vertex_indices) return level;
  const Vec3& p0 = positions[face->vertex_indices[0]];
  for (uint32_t i = 0; i < light_count && level < kLightSaturationLevel; ++i) {
    const Light* light = lights[i];
    if (!light->on) continue;
    Vec3 d = g3d_sub(light_positions[i], p0);
    // Reach and fall-off use the distance from the plane, while the angle uses the direction from
    // the first corner.
    float dist = g3d_vec3_plane_distance(&light_positions[i], normal, &p0);
    if (dist < light->model_reach) {
      g3d_vec3_normalize(&d);
      float k = g3d_dot(*normal, d);
      if (k > kLightMinCosine) level += k * (light->intensity - rate * dist);
    }
  }
  return level;
}
