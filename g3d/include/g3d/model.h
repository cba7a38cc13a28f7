// Models: up to four parallel mesh sets, their materials and a node hierarchy,
// read from model text files (docs/formats/model.md) through replaceable hooks.
#pragma once
#include <cstdint>

#include "g3d/matrix.h"
#include "g3d/mesh_face.h"
#include "g3d/polygon.h"
#include "g3d/vec3.h"

constexpr uint32_t G3D_MODEL_MAX_MESH_SETS = 4;
constexpr uint32_t G3D_MESH_MAX_VERTICES = 512;
constexpr uint32_t G3D_MESH_MAX_UVS = 768;
constexpr uint32_t G3D_MESH_MAX_FACES = 512;
constexpr uint32_t G3D_FACE_MAX_CORNERS = 24;
constexpr uint32_t G3D_NODE_MIRRORED = 2;  // ModelNode::flags: the world matrix is mirrored in x
constexpr const char* G3D_MODEL_DEFAULT_NAME = "default.mdl";

struct Mesh {
  char name[32];
  int32_t index;  // position in its set
  int32_t max_draw_mode;  // limits of the mesh's faces; a draw mode of 0 hides the mesh
  int32_t max_shading;
  int32_t max_texture_mode;
  Vec3* positions;        // mesh space
  TexCoord* uvs;
  float* base_levels;     // one per vertex
  float* vertex_levels;   // one per vertex; rewritten by vertex lighting
  MeshFace* faces;
  Vec3* normals;          // one per vertex
  uint32_t vertex_count;  // at most 512
  uint32_t uv_count;      // at most 768
  uint32_t face_count;    // at most 512
  float radius;           // about the node origin
};

struct MeshSet {
  uint32_t mesh_count;
  Mesh* meshes;  // mesh i of every set belongs to the node whose mesh_index is i
};

struct ModelNode {
  char name[64];
  uint32_t flags;
  int32_t index;         // position in Model::nodes
  uint32_t group_bits;   // matched against a clip's group mask
  int32_t mesh_index;    // -1 or below the mesh count of set 0
  ModelNode* parent;
  ModelNode* first_child;
  ModelNode* next_sibling;
  uint32_t child_count;  // children along the first-child / next-sibling chain
  Vec3 pivot;
  Vec3 position;
  Vec3 angles;           // Euler angles in degrees
  Matrix34 rest_matrix;  // from angles and position; filled when an instance is bound
};

struct Model {
  char name[32];
  int32_t registry_index;
  MeshSet mesh_sets[G3D_MODEL_MAX_MESH_SETS];
  uint32_t mesh_set_count;
  TextureSet** materials;
  uint32_t material_count;
  int32_t current_mesh_set;  // the set drawn for an instance that names none
  uint32_t node_count;
  ModelNode* nodes;          // node 0 is the root of every walk; a loaded model has one
  float radius;
  float extra[3];            // stored as read
};

using G3dModelLoadHook = Model* (*)(const char* file_name, int32_t fallback_tried);
using G3dModelFreeHook = int32_t (*)(Model* model);

// Each returns the previous hook; null restores the built-in one.
G3dModelLoadHook g3d_model_set_load_hook(G3dModelLoadHook hook);
G3dModelFreeHook g3d_model_set_free_hook(G3dModelFreeHook hook);

Model* g3d_model_load(const char* file_name);
int32_t g3d_model_free(Model* model);
void g3d_model_init(Model* model);
// 1 loaded, 0 failed with a diagnostic naming the file and line. On failure the
// record's counts match what was built, for the caller's free; parse never frees.
int32_t g3d_model_parse(const char* file_name, Model* model);
void g3d_model_free_contents(Model* model);
void g3d_model_free_keep_materials(Model* model);
void g3d_model_face_init(MeshFace* face);
void g3d_model_face_free(MeshFace* face);
// Recomputes the radii of set 0's meshes and of the model; returns the root's child count.
int32_t g3d_model_compute_bounds(Model* model);
