// Mutated clip files load or are rejected; a loaded clip plays on a small model
// without reading or writing out of bounds.
#include <cstdint>

#include "g3d/anim_player.h"
#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "g3d/services.h"
#include "memory_file.h"

namespace {

// Gives the layer a receiver for its events, the end of the layer included.
void Ignore(void*, int32_t, int32_t) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static ModelNode nodes[3];
  static Model model;
  static bool ready = false;
  // The tree is static and built once, so each input plays on the same three nodes.
  if (!ready) {
    g3d_model_init(&model);
    for (int i = 0; i < 3; ++i) {
      nodes[i].index = i;
      // Lets a clip's mask split the nodes: a mask of 1 gives node 1 the inside priority 2, while
      // nodes 0 and 2 take the outside priority 1.
      nodes[i].mesh_index = -1;
      nodes[i].group_bits = uint32_t(i);
    }
    nodes[0].first_child = &nodes[1];
    nodes[0].child_count = 2;
    nodes[1].next_sibling = &nodes[2];
    nodes[1].parent = nodes[2].parent = &nodes[0];
    model.nodes = nodes;
    model.node_count = 3;
    ready = true;
  }
  KeyframeAnimation* clip = g3d_anim_load("fuzz.kfa");
  if (!clip) return 0;
  SceneInstance instance;
  g3d_inst_init(&instance, nullptr);
  if (g3d_inst_bind_model(&instance, &model) && g3d_anim_create_player(&instance)) {
    int layer = g3d_anim_play(instance.player, clip, 1, 2);
    g3d_anim_set_full_weight(instance.player, layer);
    g3d_anim_set_layer_callback(instance.player, layer, Ignore);
    for (int step = 0; step < 4; ++step) {
      g3d_anim_update(instance.player, 7.5f);
      g3d_anim_evaluate(&instance, &g3d_matrix_identity);
    }
  }
  // The player's layer points at the clip, so the instance is freed first; this also runs when
  // binding or creating the player failed.
  g3d_inst_free(&instance);
  g3d_anim_free(clip);
  return 0;
}
