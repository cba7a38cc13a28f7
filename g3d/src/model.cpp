/*
 * Creates, initialises and frees models. Loading clears a new model and parses the file into it;
 * freeing releases the texture sets, then the meshes, nodes and materials array, and last the
 * model itself. An installed hook replaces the whole load or free, and each setter returns the
 * previous hook so that it can be restored.
 */
#include "g3d/model.h"

#include <cstring>

#include "g3d/services.h"
#include "g3d/texture_set.h"

namespace {

G3dModelLoadHook load_hook = nullptr;
G3dModelFreeHook free_hook = nullptr;

// Frees the meshes and nodes; the materials array is the caller's to handle.
void free_meshes_and_nodes(Model* model) {
  for (uint32_t s = 0; s < model->mesh_set_count && s < G3D_MODEL_MAX_MESH_SETS; ++s) {
    MeshSet* set = &model->mesh_sets[s];
    for (uint32_t m = 0; m < set->mesh_count; ++m) {
      Mesh* mesh = &set->meshes[m];
      g3d_services->Free(mesh->positions);
      g3d_services->Free(mesh->uvs);
      g3d_services->Free(mesh->base_levels);
      g3d_services->Free(mesh->vertex_levels);
      // The index arrays are reached through mesh->faces, so they must go before that array does.
      for (uint32_t f = 0; f < mesh->face_count; ++f) g3d_model_face_free(&mesh->faces[f]);
      g3d_services->Free(mesh->faces);
      g3d_services->Free(mesh->normals);
    }
    g3d_services->Free(set->meshes);
    set->meshes = nullptr;
    set->mesh_count = 0;
  }
  model->mesh_set_count = 0;
  g3d_services->Free(model->nodes);
  model->nodes = nullptr;
  model->node_count = 0;
}

}  // namespace

G3dModelLoadHook g3d_model_set_load_hook(G3dModelLoadHook hook) {
  G3dModelLoadHook previous = load_hook;
  load_hook = hook;
  return previous;
}

G3dModelFreeHook g3d_model_set_free_hook(G3dModelFreeHook hook) {
  G3dModelFreeHook previous = free_hook;
  free_hook = hook;
  return previous;
}

Model* g3d_model_load(const char* file_name) {
  if (load_hook) return load_hook(file_name, 0);
  auto* model = static_cast<Model*>(g3d_services->Allocate(sizeof(Model)));
  if (!model) return nullptr;
  g3d_model_init(model);
  if (!g3d_model_parse(file_name, model)) {
    g3d_model_free(model);
    return nullptr;
  }
  return model;
}

int32_t g3d_model_free(Model* model) {
  if (!model) return 0;
  // A failed g3d_model_load also comes through here, so the hook can receive a model that was
  // parsed only in part.
  if (free_hook) return free_hook(model);
  g3d_model_free_contents(model);
  g3d_services->Free(model);
  return 1;
}

void g3d_model_init(Model* model) {
  std::memset(model, 0, sizeof(Model));
  std::strncpy(model->name, G3D_MODEL_DEFAULT_NAME, sizeof(model->name) - 1);
  model->current_mesh_set = 0;
}

void g3d_model_free_contents(Model* model) {
  if (!model) return;
  for (uint32_t i = 0; i < model->material_count; ++i) g3d_texset_free(model->materials[i]);
  g3d_model_free_keep_materials(model);
}

// The texture sets stay loaded but the array that points to them is freed, so a caller that still
// needs them must copy the pointers first.
void g3d_model_free_keep_materials(Model* model) {
  if (!model) return;
  free_meshes_and_nodes(model);
  g3d_services->Free(model->materials);
  model->materials = nullptr;
  model->material_count = 0;
}

void g3d_model_face_init(MeshFace* face) {
  face->index = 0;
  face->flags = 0;
  face->corner_count = 0;
  face->vertex_indices = nullptr;
  face->uv_indices = nullptr;
  face->texture_set = nullptr;
  face->frame_index = -1;
  face->uv_offset[0] = face->uv_offset[1] = 0.0f;
  face->base_level = 0.0f;
  face->normal = Vec3{0.0f, 0.0f, 0.0f};
}

// The texture set is left alone because it belongs to the model's materials. Clearing both
// pointers keeps a second call from passing on freed memory.
void g3d_model_face_free(MeshFace* face) {
  g3d_services->Free(face->vertex_indices);
  g3d_services->Free(face->uv_indices);
  face->vertex_indices = nullptr;
  face->uv_indices = nullptr;
}
