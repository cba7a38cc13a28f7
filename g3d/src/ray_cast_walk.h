// The steps of g3d_ray_test_instance's walk over the node tree.
#pragma once
#include <cstdint>

struct Matrix34;
struct Mesh;
struct MeshFace;
struct ModelNode;
struct RayHit;
struct SceneInstance;
struct Vec3;

int32_t g3d_ray_test_node(const Vec3* origin, const Vec3* direction,
                          const SceneInstance* instance, const ModelNode* node, RayHit* best);
int32_t g3d_ray_test_mesh(const Vec3* origin, const Vec3* direction, Mesh* mesh,
                          const Matrix34* node_world, RayHit* best);
// The ray in the mesh's space.
int32_t g3d_ray_test_face(const Vec3* origin, const Vec3* direction, const Mesh* mesh,
                          MeshFace* face, RayHit* best);
