// Mutated model files load or are rejected, never read or write out of bounds.
// Material names never reach the file system: every set is one of two stand-ins,
// with and without texture coordinates.
#include <cstdint>
#include <cstring>

#include "g3d/model.h"
#include "g3d/services.h"
#include "g3d/texture_set.h"
#include "memory_file.h"

namespace {

TextureSet with_uvs = {G3D_TEXSET_UVS, {}, {}, nullptr, 0, 0, {}, 0, nullptr};
TextureSet without_uvs = {};

TextureSet* StandIn(const char* name, int32_t, int32_t) {
  if (std::strcmp(name, "missing.tex") == 0) return nullptr;
  return std::strlen(name) % 2 ? &with_uvs : &without_uvs;
}
int32_t Keep(TextureSet*) { return 1; }

}  // namespace

uint32_t fuzz_sink;  // keeps the reads of what was loaded

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static bool ready = false;
  if (!ready) {
    g3d_texset_set_load_hook(StandIn);
    g3d_texset_set_free_hook(Keep);
    ready = true;
  }
  Model* model = g3d_model_load("fuzz.mdl");
  if (!model) return 0;
  // Walk what a renderer walks: every face's corners into its mesh's arrays.
  uint32_t sum = 0;
  for (uint32_t s = 0; s < model->mesh_set_count; ++s)
    for (uint32_t m = 0; m < model->mesh_sets[s].mesh_count; ++m) {
      const Mesh& mesh = model->mesh_sets[s].meshes[m];
      for (uint32_t f = 0; f < mesh.face_count; ++f) {
        const MeshFace& face = mesh.faces[f];
        for (uint32_t c = 0; c < face.corner_count; ++c) {
          sum += mesh.positions[face.vertex_indices[c]].x != 0.0f;
          if (face.uv_indices) sum += mesh.uvs[face.uv_indices[c]].u != 0.0f;
        }
      }
    }
  for (uint32_t n = 0; n < model->node_count; ++n) {
    const ModelNode& node = model->nodes[n];
    if (node.mesh_index >= 0) sum += model->mesh_sets[0].meshes[node.mesh_index].vertex_count;
  }
  fuzz_sink = sum;
  g3d_model_free(model);
  return 0;
}
