// The mesh set an instance draws and is hit through.
#pragma once
#include <cstdint>

struct Model;
struct MeshSet;

// wanted -1 takes the model's current set; a set past the model's sets takes the
// highest one and any other negative set the first. Null for a model without sets.
const MeshSet* g3d_choose_mesh_set(const Model* model, int32_t wanted);
