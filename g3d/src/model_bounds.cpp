#include <cmath>

#include "g3d/model.h"
#include "src/model_bounds.h"

namespace {

// Each radius is grown by this fraction of itself, so that rounding in the
// transforms never puts a vertex outside its sphere.
constexpr float kRadiusMargin = 0.05f;

float distance_from_origin(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

int32_t g3d_model_compute_bounds(Model* model) {
  if (model->mesh_set_count > 0) {
    MeshSet* set = &model->mesh_sets[0];
    for (uint32_t m = 0; m < set->mesh_count; ++m) {
      Mesh* mesh = &set->meshes[m];
      float r = 0.0f;
      for (uint32_t v = 0; v < mesh->vertex_count; ++v) {
        float d = distance_from_origin(mesh->positions[v]);
        if (d > r) r = d;
      }
      mesh->radius = r + r * kRadiusMargin;
    }
  }
  if (model->node_count == 0) return 0;
  float largest = 0.0f;
  g3d_model_node_bounds(model, &model->nodes[0], &g3d_matrix_identity, &largest);
  model->radius = largest + largest * kRadiusMargin;
  return static_cast<int32_t>(model->nodes[0].child_count);
}

// Local matrix: translate by the pivot, rotate by the angles and translate by
// the position, then by minus the parent's pivot; world = local then parent.
void g3d_model_node_bounds(Model* model, ModelNode* node, const Matrix34* parent_world, float* largest) {
  Matrix34 local, world;
  g3d_matrix_from_euler_pos(&local, &node->angles, &node->position);
  g3d_matrix_translate_local(&local, &node->pivot);
  if (node->parent) {
    Vec3 back = {-node->parent->pivot.x, -node->parent->pivot.y, -node->parent->pivot.z};
    g3d_matrix_translate_parent(&local, &back);
  }
  g3d_matrix_multiply(&world, parent_world, &local);
  if (node->mesh_index >= 0 && model->mesh_set_count > 0 &&
      static_cast<uint32_t>(node->mesh_index) < model->mesh_sets[0].mesh_count) {
    const Mesh* mesh = &model->mesh_sets[0].meshes[node->mesh_index];
    for (uint32_t v = 0; v < mesh->vertex_count; ++v) {
      Vec3 p;
      g3d_matrix_transform_point(&p, &mesh->positions[v], &world);
      float d = distance_from_origin(p);
      if (d > *largest) *largest = d;
    }
  }
  ModelNode* child = node->first_child;
  for (uint32_t c = 0; c < node->child_count && child; ++c, child = child->next_sibling)
    g3d_model_node_bounds(model, child, &world, largest);
}
