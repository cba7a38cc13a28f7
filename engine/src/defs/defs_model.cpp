// The model registry. Models live in the array of the world that loaded them
// and in one hash shared by both worlds; freeing a world's models takes them
// out of the hash first. Their materials belong to the texture-set registry.
#include "engine/defs_model.h"

#include <cstring>

#include "engine/defs_names.h"
#include "engine/entries.h"
#include "engine/world.h"
#include "engine/world_words.h"
#include "g3d/model.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "../tuning.h"
#include "defs_common.h"

namespace {

NameHash* model_hash = nullptr;

// Passes 0 so that a model that does not load may be replaced by the fallback.
bool get_item(const char* name) { return defs_model_get(name, 0) != nullptr; }

// A model that cannot be had is passed over and the section goes on. Progress runs from 60 to 70
// while the models load.
constexpr DefsSection kSection = {world_words.models, kWorldOnceModels, "model", defs_model_alloc, get_item,
                                  false, 60, 70};

// The world has a free slot.
Model* load_into_next_slot(World* world, const char* name, const char* key) {
  Model* slot = &world->models[world->model_count];
  char file[128];
  defs_file_name(file, name);
  // The slot is initialised before parsing because a failed parse is cleaned up by freeing the
  // same slot, which needs defined contents.
  g3d_model_init(slot);
  if (!g3d_model_parse(file, slot)) {
    g3d_model_free_keep_materials(slot);
    std::memset(slot, 0, sizeof(*slot));
    return nullptr;
  }
  std::memcpy(slot->name, key, sizeof(slot->name));
  // The index is the slot number, with an extra bit for the persistent world: slot 3 gives 3 in a
  // level and 3 | WORLD_PERSISTENT_INDEX in the persistent world. This tells apart equal slot
  // numbers of the two worlds.
  slot->registry_index = world->model_count | (world->flags & WORLD_PERSISTENT ? WORLD_PERSISTENT_INDEX : 0);
  if (!defs_model_insert(slot)) {
    g3d_model_free_keep_materials(slot);
    std::memset(slot, 0, sizeof(*slot));
    return nullptr;
  }
  // Counted last, so model_bytes and defs_model_free_all do not see a model that is half built.
  ++world->model_count;
  return slot;
}

int32_t model_bytes(const World* world) {
  int32_t bytes = 0;
  for (int32_t i = 0; i < world->model_count; ++i) bytes += defs_model_memory_size(&world->models[i]);
  return bytes;
}

}  // namespace

int defs_model_init() {
  if (!model_hash) model_hash = hash_create(kModelHashBuckets);
  if (!model_hash) return 0;
  // The world code reaches the registry through these entries.
  eng_entries.free_models = defs_model_free_all;
  eng_entries.model_bytes = model_bytes;
  return world_register_section(world_words.models, defs_model_parse_section);
}

void defs_model_shutdown() {
  hash_destroy(model_hash);
  model_hash = nullptr;
}

Model* defs_model_lookup(const char* name) {
  if (!model_hash || !name) return nullptr;
  char key[32];
  defs_key(key, name);
  return static_cast<Model*>(hash_find(model_hash, key));
}

int defs_model_insert(Model* model) { return model_hash && hash_insert(model_hash, model->name, model); }

// Removes the name only if it leads to this very model, so a model of the same name held elsewhere
// stays registered.
void defs_model_remove(Model* model) {
  if (model_hash && hash_find(model_hash, model->name) == model) hash_remove(model_hash, model->name);
}

// The hash is asked first, so a model held by either world is shared and not loaded twice. A
// nonzero fallback_tried makes a failed load return null instead of the fallback model.
Model* defs_model_get(const char* name, int32_t fallback_tried) {
  char key[32];
  defs_key(key, name);
  if (defs_is_none(key)) return nullptr;
  if (Model* found = defs_model_lookup(key)) return found;
  World* world = world_loading;
  // Without a loading world or a free slot, only models already registered can be had.
  if (!world || !world->models || world->model_count >= world->model_capacity) return nullptr;
  if (Model* loaded = load_into_next_slot(world, name, key)) return loaded;
  // The flag stops the nested call below; the name test covers a caller that asks for the fallback
  // model directly.
  if (fallback_tried || std::strcmp(key, DEFS_MODEL_FALLBACK) == 0) return nullptr;
  SYS_REPORT("model %s does not load: %s instead", key, DEFS_MODEL_FALLBACK);
  return defs_model_get(DEFS_MODEL_FALLBACK, 1);
}

int defs_model_alloc(World* world, int32_t count) {
  // The array gets its full size at once and must not move, because the hash holds pointers into
  // it.
  world->models = static_cast<Model*>(world_calloc(count, sizeof(Model)));
  if (count && !world->models) return 0;
  world->model_capacity = count;
  world->model_count = 0;
  return 1;
}

void defs_model_free_all(World* world) {
  for (int32_t i = 0; i < world->model_count; ++i) {
    // The hash entry goes first, since the removal still reads the model's name.
    defs_model_remove(&world->models[i]);
    g3d_model_free_keep_materials(&world->models[i]);
  }
  world_release(world->models);
  world->models = nullptr;
  world->model_count = world->model_capacity = 0;
}

// Computes the size from counts and fixed sizes per structure; it does not ask the allocator. A
// mesh with 100 vertices and 120 uvs adds 100 * 32 + 120 * 8 = 4160 bytes to kMemMeshBytes, before
// its faces.
int32_t defs_model_memory_size(const Model* model) {
  int32_t bytes = kMemModelBytes + int32_t(model->material_count) * int32_t(sizeof(int32_t)) +
                  int32_t(model->node_count) * kMemModelNodeBytes;
  // The second test keeps the index inside the fixed array of mesh sets.
  for (uint32_t s = 0; s < model->mesh_set_count && s < G3D_MODEL_MAX_MESH_SETS; ++s) {
    const MeshSet& set = model->mesh_sets[s];
    for (uint32_t m = 0; m < set.mesh_count; ++m) {
      const Mesh& mesh = set.meshes[m];
      // Positions, normals, base and vertex levels per vertex; a pair per uv.
      bytes += kMemMeshBytes + int32_t(mesh.vertex_count) * 32 + int32_t(mesh.uv_count) * 8;
      for (uint32_t f = 0; f < mesh.face_count; ++f) {
        const MeshFace& face = mesh.faces[f];
        // A corner has one 4-byte index, or two when the face has uvs: a triangle adds 12 or 24
        // bytes to the face's fixed size.
        bytes += kMemMeshFaceBytes + int32_t(face.corner_count) * (face.uv_indices ? 8 : 4);
      }
    }
  }
  return bytes;
}

int defs_model_parse_section(World* world, int reload) {
  return defs_parse_block_section(world, reload, kSection, world->models != nullptr);
}
