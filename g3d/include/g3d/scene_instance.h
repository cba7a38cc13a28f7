// Scene instances: the drawable part of anything placed in the 3D world, with
// the per-instance state its resource cannot hold.
#pragma once
#include <cstdint>

#include "g3d/matrix.h"
#include "g3d/vec3.h"

struct AnimPlayer;
struct Model;

enum : int32_t {
  G3D_INST_NONE = 0,
  G3D_INST_MODEL = 1,
  G3D_INST_SPRITE = 4,
  G3D_INST_CLOUD = 5,
  G3D_INST_BEAM = 6,
};

struct SceneInstance {
  int32_t type;
  void* resource;  // the Model, SpriteDef, PointCloud or BeamDef
  int32_t want_draw_mode;  // the host's requested limits; the library does not read them
  int32_t want_shading;
  int32_t want_texture_mode;
  AnimPlayer* player;
  int32_t frozen;          // nonzero: evaluation leaves the node matrices as they are
  int32_t frame_stamp;     // the library frame number at the last evaluation
  Matrix34* node_matrices; // per node: the world matrix, placement included
  Vec3* extra_rotations;   // per node, degrees, applied in the node's local frame
  int32_t* hidden;         // per node: nonzero hides the node and its subtree
  int32_t frame_index;
  int32_t mesh_set;        // -1: the model's current mesh set
  int32_t max_draw_mode;
  int32_t max_shading;
  int32_t max_texture_mode;
  int32_t clip_state;      // 0 inside, 1 crossing, 2 outside
  void* user;
};

int32_t g3d_inst_init(SceneInstance* instance, void* user);
void g3d_inst_free(SceneInstance* instance);
// 0 when an array cannot be allocated, leaving what was for g3d_inst_free.
int32_t g3d_inst_bind_model(SceneInstance* instance, Model* model);
