// One face of a mesh; sprite and beam definitions embed one too.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct TextureSet;

// MeshFace::flags; the translucent bit is the polygon's G3D_FACE_TRANSLUCENT.
constexpr uint32_t G3D_FACE_DOUBLE_SIDED = 1;  // the back side is drawn too, reversed

struct MeshFace {
  int32_t index;             // position in the mesh
  uint32_t flags;
  int32_t draw_mode;         // modes as in the polygon records
  int32_t shading;
  int32_t texture_mode;
  uint32_t corner_count;     // 1 to 24
  int32_t* vertex_indices;   // corner_count entries
  int32_t* uv_indices;       // corner_count entries, or null when the set keeps none
  TextureSet* texture_set;   // null: untextured
  int32_t frame_index;       // -1: the set's current frame
  float uv_offset[2];        // added to the face's texture coordinates when drawn
  float base_level;
  Vec3 normal;               // mesh space
};
