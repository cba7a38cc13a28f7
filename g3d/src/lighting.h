// The model renderer's lighting of meshes and faces by the lights near a model.
#pragma once
#include <cstdint>

struct Light;
struct MeshFace;
struct Vec3;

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
