// Ray casting against model instances in their last evaluated pose, and the
// sphere and plane tests it is built from. A ray is an origin and a direction;
// distances are ray parameters, true distances for a unit direction.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct Mesh;
struct MeshFace;
struct SceneInstance;

// Below this, dot products and distances of the ray tests count as 0.
constexpr float G3D_RAY_EPSILON = 1e-5f;
// The distance a search starts from.
constexpr float G3D_RAY_FAR = 3.4e38f;

struct RayHit {
  Mesh* mesh;
  MeshFace* face;
  Vec3 point;        // world space
  Vec3 local_point;  // the mesh's space
  float distance;    // only a nearer hit replaces the record
};

// 1 when the ray passes within radius of centre and centre is not behind the origin.
int32_t g3d_ray_hits_sphere(const Vec3* origin, const Vec3* direction, const Vec3* centre,
                            float radius);
// 1 when the ray meets the plane ahead of the origin (and nearer than best's
// distance), writing point, local_point and distance. An origin on the plane hits
// at distance 0.
int32_t g3d_ray_hit_plane(const Vec3* origin, const Vec3* direction, const Vec3* plane_point,
                          const Vec3* normal, RayHit* best);
// 1 when a visible face of the instance's mesh set is hit from its front side
// (and nearer than best's distance).
int32_t g3d_ray_test_instance(const Vec3* origin, const Vec3* direction,
                              const SceneInstance* instance, RayHit* best);
// 1 with the nearest face hit and its distance; 0 when nothing is hit, outputs untouched.
int32_t g3d_ray_cast_instance(const Vec3* origin, const Vec3* direction,
                              const SceneInstance* instance, MeshFace** face_out,
                              float* distance_out);
