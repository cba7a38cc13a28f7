// Point lights with a linear fall-off: a light adds k * (intensity - rate * distance)
// to a level, k being the cosine between the normal and the direction to the light,
// up to its reach intensity / rate. Lights are owned by their users and registered
// with the current camera each frame.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct Light {
  uint32_t slot;        // index in the camera's lights and light_positions
  int32_t type;         // every light is lit as a point light
  int32_t on;           // flat lighting skips lights that are off
  float params[3];      // not read by the lighting routines
  float intensity;      // level at distance 0
  uint32_t colour;      // packed 0xRRGGBB
  uint32_t words[2];    // not read by the lighting routines
  float model_reach;    // intensity / the camera's model fall-off, set when registered
  float world_reach;    // intensity / the camera's world fall-off
};

// Type 2, on, intensity 1, white; slot and reaches are left for registration.
int g3d_light_init(Light* light);
