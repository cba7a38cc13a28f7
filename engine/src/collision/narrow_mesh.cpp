// Sweeps against the meshes of a model instance, in the model's own space.
#include "coll_math.h"
#include "engine/collision_narrow.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"

// Each accepted hit shortens reach, so later polygons are swept only as far as the best one so
// far. The outputs are written on a hit only.
int coll_sweep_mesh_polys(const Vec3* start, const Vec3* direction, float length, float r,
                          const Mesh* mesh, float* distance, MeshFace** polygon, Vec3* normal) {
  int best_kind = 0;
  float best_facing = 1.0f;
  float reach = length;
  for (uint32_t i = 0; i < mesh->face_count; ++i) {
    MeshFace* face = &mesh->faces[i];
    if (face->corner_count < 3) continue;
    float t;
    Vec3 n;
    int kind = coll_sweep_polygon_edges(start, direction, reach, r, face, mesh->positions, &t, &n, 0);
    if (!kind) continue;
    float facing = coll_dot(face->normal, *direction);
    // At equal distance an interior hit replaces an edge or corner, and so does a face set more
    // squarely against the motion: of two hits at 3 with facings -0.2 and -0.9, the second is
    // kept.
    bool better = t < reach || (best_kind != COLL_HIT_INTERIOR && kind == COLL_HIT_INTERIOR) ||
                  facing < best_facing;
    if (!better) continue;
    best_kind = kind;
    best_facing = facing;
    reach = t;
    *polygon = face;
    *normal = n;
    *distance = t;
  }
  return best_kind;
}

int coll_sweep_mesh(const Vec3* start, const Vec3* direction, float length, float r,
                    const SceneInstance* visual, float* distance, MeshFace** polygon,
                    Mesh** mesh, Vec3* normal) {
  // The type check must come first, as it is what makes the cast to Model valid.
  if (visual->type != G3D_INST_MODEL || !visual->resource) return 0;
  const Model* model = static_cast<const Model*>(visual->resource);
  if (model->mesh_set_count == 0) return 0;
  const MeshSet& set = model->mesh_sets[0];
  int result = 0;
  float reach = length;
  for (uint32_t i = 0; i < set.mesh_count; ++i) {
    float t;
    int kind = coll_sweep_mesh_polys(start, direction, reach, r, &set.meshes[i], &t, polygon, normal);
    if (!kind) continue;
    // The sweep was limited to reach, so a new hit is no farther than the last, and polygon and
    // normal already belong to this mesh.
    result = kind;
    reach = t;
    *distance = t;
    *mesh = &set.meshes[i];
  }
  return result;
}
