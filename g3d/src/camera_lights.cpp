/*
 * Keeps a camera's list of lights and gives each light its reach, the intensity divided by the
 * camera's falloff rates. Changing the rates updates the lights already listed.
 */
#include "g3d/camera.h"
#include "g3d/light.h"

void g3d_camera_set_falloff(Camera* cam, float model_rate, float world_rate) {
  cam->model_falloff = model_rate;
  cam->world_falloff = world_rate;
  for (uint32_t i = 0; i < cam->light_count; ++i) {
    Light* light = cam->lights[i];
    light->model_reach = light->intensity / model_rate;
    light->world_reach = light->intensity / world_rate;
  }
}

int g3d_camera_add_light(Camera* cam, Light* light, const Vec3* position) {
  if (cam->light_count >= G3D_MAX_CAMERA_LIGHTS) return 0;
  uint32_t slot = cam->light_count;
  light->slot = slot;
  cam->lights[slot] = light;
  // The position is copied, so later changes to the caller's vector do not reach the camera.
  cam->light_positions[slot] = *position;
  light->model_reach = light->intensity / cam->model_falloff;
  light->world_reach = light->intensity / cam->world_falloff;
  cam->light_count = slot + 1;
  return 1;
}

int g3d_camera_clear_lights(Camera* cam) {
  cam->light_count = 0;
  return 1;
}
