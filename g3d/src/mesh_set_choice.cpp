/*
 * Picks a mesh set by clamping the index: with three sets, 7 gives set 2 and -4 gives set 0.
 */
#include "src/mesh_set_choice.h"

#include "g3d/model.h"

const MeshSet* g3d_choose_mesh_set(const Model* model, int32_t wanted) {
  uint32_t count = model->mesh_set_count;
  if (count > G3D_MODEL_MAX_MESH_SETS) count = G3D_MODEL_MAX_MESH_SETS;
  if (count == 0) return nullptr;
  int32_t set = wanted == -1 ? model->current_mesh_set : wanted;
  if (set < 0) set = 0;
  if (uint32_t(set) >= count) set = int32_t(count) - 1;
  return &model->mesh_sets[set];
}
