/*
 * Finds the nearest face of a model instance that a ray hits. The instance is checked once, then
 * the walk visits the visible nodes, takes the ray into each mesh's space and tests its faces:
 * front side first, then the plane, then whether the point lies within the outline. One hit record
 * travels through the whole walk, so each later face has to beat the nearest distance so far. The
 * node matrices must already hold world matrices.
 */
#include <cmath>

#include "g3d/matrix.h"
#include "g3d/model.h"
#include "g3d/ray_cast.h"
#include "g3d/scene_instance.h"
#include "src/mesh_set_choice.h"
#include "src/ray_cast_walk.h"

namespace {

// The point's two coordinates off the normal's dominant axis.
struct Projected {
  float u, v;
};

// Returns 0, 1 or 2 for x, y or z. Dropping the largest component of the normal keeps the
// flattened face from collapsing to a line: for (0.1, -0.9, 0.3) y is dropped. Ties go to the
// earlier axis.
int dominant_axis(const Vec3& n) {
  float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (ax >= ay && ax >= az) return 0;
  return ay >= az ? 1 : 2;
}

Projected project(const Vec3& p, int axis) {
  switch (axis) {
    case 0:
      return {p.y, p.z};
    case 1:
      return {p.x, p.z};
    default:
      return {p.x, p.y};
  }
}

// Crossings of the line v = hit.v strictly on the smaller-u side of the hit; a
// corner on the line counts as the upper side, so a crossing through a corner
// shared by two edges counts once.
uint32_t crossings(const Mesh* mesh, const MeshFace* face, int axis, Projected hit) {
  uint32_t count = 0;
  for (uint32_t i = 0; i < face->corner_count; ++i) {
    uint32_t j = i + 1 == face->corner_count ? 0 : i + 1;
    Projected a = project(mesh->positions[face->vertex_indices[i]], axis);
    Projected b = project(mesh->positions[face->vertex_indices[j]], axis);
    if (a.v == b.v) continue;
    if ((a.v >= hit.v) == (b.v >= hit.v)) continue;
    // Both ends are on the smaller-u side, so the crossing is too and needs no division.
    if (a.u < hit.u && b.u < hit.u) {
      ++count;
      continue;
    }
    if (a.u >= hit.u && b.u >= hit.u) continue;
    // The u at which the edge meets the line: from (0, 0) to (4, 2) with hit.v 1 it is 2.
    float u = a.u + (hit.v - a.v) * (b.u - a.u) / (b.v - a.v);
    float d = hit.u - u;
    // A crossing within the epsilon of the hit is taken as lying on it and is not counted.
    if (std::fabs(d) <= G3D_RAY_EPSILON) d = 0.0f;
    if (d > 0.0f) ++count;
  }
  return count;
}

}  // namespace

int32_t g3d_ray_test_face(const Vec3* origin, const Vec3* direction, const Mesh* mesh,
                          MeshFace* face, RayHit* best) {
  if (face->corner_count < 3) return 0;
  // The plane test writes to a copy, so a face whose plane is hit outside its outline leaves best
  // unchanged. Without best, a hit must still be nearer than G3D_RAY_FAR.
  RayHit copy = best ? *best : RayHit{nullptr, nullptr, {}, {}, G3D_RAY_FAR};
  const Vec3& p0 = mesh->positions[face->vertex_indices[0]];
  const Vec3& n = face->normal;
  float s = n.x * (origin->x - p0.x) + n.y * (origin->y - p0.y) + n.z * (origin->z - p0.z);
  // An origin on the plane, within the epsilon, is refused along with one behind it, so the plane
  // test's zero-distance case is not used from here.
  if (std::fabs(s) <= G3D_RAY_EPSILON) s = 0.0f;
  if (!(s > 0.0f)) return 0;  // faces are hit from their front side only
  if (!g3d_ray_hit_plane(origin, direction, &p0, &n, &copy)) return 0;
  int axis = dominant_axis(n);
  // An odd count means inside. For a square from 0 to 2 and a hit at (1, 1), only the edge at u =
  // 0 counts, giving 1; at (3, 1) both upright edges count, giving 2, a miss.
  if (crossings(mesh, face, axis, project(copy.local_point, axis)) % 2 == 0) return 0;
  if (best) {
    *best = copy;
    best->face = face;
  }
  return 1;
}

int32_t g3d_ray_test_mesh(const Vec3* origin, const Vec3* direction, Mesh* mesh,
                          const Matrix34* node_world, RayHit* best) {
  Matrix34 to_mesh;
  // The inverse relies on the matrix having no scale. Lengths are then the same in mesh and world
  // space, so distances from different meshes can be compared.
  g3d_matrix_invert_rigid(&to_mesh, node_world);
  Vec3 o, d;
  g3d_matrix_transform_point(&o, origin, &to_mesh);
  // The direction is only rotated; adding the translation would bend the ray.
  g3d_matrix_rotate_vec(&d, direction, &to_mesh);
  int32_t hit = 0;
  for (uint32_t f = 0; f < mesh->face_count; ++f) {
    if (!g3d_ray_test_face(&o, &d, mesh, &mesh->faces[f], best)) continue;
    hit = 1;
    if (best) {
      best->mesh = mesh;
      // The face test leaves mesh-space coordinates in both points; this turns one into world
      // space and keeps local_point as it is.
      g3d_matrix_transform_point(&best->point, &best->local_point, node_world);
    }
  }
  return hit;
}

int32_t g3d_ray_test_node(const Vec3* origin, const Vec3* direction,
                          const SceneInstance* instance, const ModelNode* node, RayHit* best) {
  const Model* model = static_cast<const Model*>(instance->resource);
  const MeshSet* set = g3d_choose_mesh_set(model, instance->mesh_set);
  if (!set) return 0;
  int32_t hit = 0;
  // A negative index, or one beyond the chosen set, means there is no mesh to test here; the
  // children are still visited.
  if (node->mesh_index >= 0 && uint32_t(node->mesh_index) < set->mesh_count)
    hit |= g3d_ray_test_mesh(origin, direction, &set->meshes[node->mesh_index],
                             &instance->node_matrices[node->index], best);
  const ModelNode* child = node->first_child;
  // A hidden child cuts off its whole subtree. The starting node's own flag is not looked at, so
  // node 0 is tested even when marked hidden.
  for (uint32_t i = 0; i < node->child_count && child; ++i, child = child->next_sibling)
    if (!instance->hidden[child->index]) hit |= g3d_ray_test_node(origin, direction, instance, child, best);
  return hit;
}

int32_t g3d_ray_test_instance(const Vec3* origin, const Vec3* direction,
                              const SceneInstance* instance, RayHit* best) {
  const Model* model = static_cast<const Model*>(instance->resource);
  // The type is checked first because resource points to a Model only for model instances; the
  // later checks read through that pointer.
  if (instance->type != G3D_INST_MODEL || !model || model->node_count == 0 || !model->nodes ||
      !instance->node_matrices || !instance->hidden ||
      !g3d_choose_mesh_set(model, instance->mesh_set))
    return 0;
  return g3d_ray_test_node(origin, direction, instance, &model->nodes[0], best);
}

// On a miss neither output is written. The distance is in units of the direction's length.
int32_t g3d_ray_cast_instance(const Vec3* origin, const Vec3* direction,
                              const SceneInstance* instance, MeshFace** face_out,
                              float* distance_out) {
  RayHit hit{nullptr, nullptr, {}, {}, G3D_RAY_FAR};
  if (!g3d_ray_test_instance(origin, direction, instance, &hit)) return 0;
  if (face_out) *face_out = hit.face;
  if (distance_out) *distance_out = hit.distance;
  return 1;
}
