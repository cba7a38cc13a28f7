#include "g3d/scene_instance.h"

#include <cstring>

#include "g3d/anim_player.h"
#include "g3d/model.h"
#include "g3d/services.h"
#include "src/node_concat.h"

int32_t g3d_inst_init(SceneInstance* instance, void* user) {
  std::memset(instance, 0, sizeof(SceneInstance));
  instance->type = G3D_INST_NONE;
  instance->frame_index = -1;
  instance->mesh_set = -1;
  instance->want_draw_mode = instance->max_draw_mode = 4;
  instance->want_shading = instance->max_shading = 3;
  instance->want_texture_mode = instance->max_texture_mode = 2;
  instance->user = user;
  return 1;
}

void g3d_inst_free(SceneInstance* instance) {
  if (instance->type == G3D_INST_MODEL) {
    g3d_services->Free(instance->node_matrices);
    g3d_services->Free(instance->extra_rotations);
    g3d_services->Free(instance->hidden);
    instance->node_matrices = nullptr;
    instance->extra_rotations = nullptr;
    instance->hidden = nullptr;
  }
  if (instance->player) {
    g3d_anim_free_player(instance->player);
    instance->player = nullptr;
  }
}

int32_t g3d_inst_bind_model(SceneInstance* instance, Model* model) {
  instance->type = G3D_INST_MODEL;
  instance->resource = model;
  instance->mesh_set = -1;
  uint32_t n = model->node_count;
  instance->node_matrices = static_cast<Matrix34*>(g3d_services->Allocate(sizeof(Matrix34) * (n ? n : 1)));
  instance->extra_rotations = static_cast<Vec3*>(g3d_services->Allocate(sizeof(Vec3) * (n ? n : 1)));
  instance->hidden = static_cast<int32_t*>(g3d_services->Allocate(sizeof(int32_t) * (n ? n : 1)));
  if (!instance->node_matrices || !instance->extra_rotations || !instance->hidden) return 0;
  std::memset(instance->extra_rotations, 0, sizeof(Vec3) * n);
  std::memset(instance->hidden, 0, sizeof(int32_t) * n);
  for (uint32_t i = 0; i < n; ++i) {
    ModelNode* node = &model->nodes[i];
    g3d_matrix_from_euler_pos(&node->rest_matrix, &node->angles, &node->position);
    instance->node_matrices[i] = node->rest_matrix;
  }
  return 1;
}

namespace {

// Walks the visible subtree with model-space matrices and stores each node's
// model matrix followed by `frame`. A mirrored node is mirrored in x in the
// model's own space (S M S) after its children took the unmirrored M: mirroring
// the placed matrix would also mirror the placement, moving the node to the far
// side of the world's origin.
void concat_in_frame(SceneInstance* instance, ModelNode* node, const Matrix34* parent_model, const Matrix34* frame) {
  Matrix34* slot = &instance->node_matrices[node->index];
  Matrix34 local = *slot, model;
  g3d_matrix_translate_local(&local, &node->pivot);
  if (node->parent) {
    Vec3 back = {-node->parent->pivot.x, -node->parent->pivot.y, -node->parent->pivot.z};
    g3d_matrix_translate_parent(&local, &back);
  }
  g3d_matrix_multiply(&model, parent_model, &local);
  ModelNode* child = node->first_child;
  for (uint32_t c = 0; c < node->child_count && child; ++c, child = child->next_sibling)
    if (!instance->hidden[child->index]) concat_in_frame(instance, child, &model, frame);
  if (node->flags & G3D_NODE_MIRRORED) {
    Matrix34 mirror = g3d_matrix_identity, temp;
    mirror.x_row.x = -1.0f;
    g3d_matrix_multiply(&temp, &model, &mirror);  // S then M
    g3d_matrix_multiply(&model, &mirror, &temp);  // then S
  }
  g3d_matrix_multiply(slot, frame, &model);
}

}  // namespace

void g3d_inst_concat_node(SceneInstance* instance, ModelNode* node, const Matrix34* parent_world) {
  concat_in_frame(instance, node, &g3d_matrix_identity, parent_world);
}
