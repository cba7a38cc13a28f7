// Point lights with a linear fall-off: a light adds k * (intensity - rate * distance)
// to a level, k being the cosine between the normal and the direction to the light,
// up to its reach intensity / rate. Lights are owned by their users and registered
// with the current camera each frame.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct MeshFace;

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

// Gouraud lighting of a mesh: levels[v] = base_levels[v] plus every light whose
// vertex distance is below its model reach, until the level saturates. Lights that
// are off light vertices too. Everything is in the model's own space; entry i of
// lights and light_positions belong together; rate is the camera's model fall-off.
void g3d_light_vertices(Light* const lights[], const Vec3 light_positions[], uint32_t light_count,
                        const Vec3 normals[], const Vec3 positions[], const float base_levels[],
                        float levels[], uint32_t vertex_count, float rate);

// Flat level of one face from 0, measuring each light's distance from the face's
// plane through its first corner and skipping lights that are off. A face drawn from
// its back is passed the negated normal.
float g3d_light_face(Light* const lights[], const Vec3 light_positions[], uint32_t light_count,
                     const MeshFace* face, const Vec3* normal, const Vec3 positions[], float rate);
