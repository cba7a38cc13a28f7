// The model registry: models (docs/formats/model.md) held by name in one
// process-wide hash and, per world, in the array its models section sizes.
// Getting a name finds it or loads it into the next free slot of the world
// being loaded, falling back to default.mdl. Materials come through the
// 3D library's texture-set load hook and belong to the texture-set registry.
#pragma once
#include <cstdint>

#include "engine/defs_names.h"

struct Model;
struct World;

int defs_model_init();
void defs_model_shutdown();
// The models section (docs/formats/world.md); reload 0 only.
int defs_model_parse_section(World* world, int reload);
int defs_model_alloc(World* world, int32_t count);
// Takes each model of the world out of the hash, frees it without its
// materials, and frees the array.
void defs_model_free_all(World* world);
// The model of that name (base name, folded, 31 characters; the file name is
// kept to 127), loaded into the world being loaded when new. A failed load
// gets the fallback with fallback_tried set; with it set, a failure is null.
// Null for the word for none and when the array is full.
Model* defs_model_get(const char* name, int32_t fallback_tried);
Model* defs_model_lookup(const char* name);
int defs_model_insert(Model* model);
void defs_model_remove(Model* model);
// Bytes held by the model: its record, meshes, their arrays and faces, nodes
// and materials array.
int32_t defs_model_memory_size(const Model* model);
