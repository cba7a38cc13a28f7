// Beam objects: a ribbon along the instance's forward axis (Y) from its origin to
// `length`, facing the camera, with a square at each end.
#pragma once
#include <cstdint>

#include "g3d/mesh_face.h"
#include "g3d/polygon.h"
#include "g3d/vec3.h"

struct BeamDef {
  float length;
  float* half_sizes;   // two entries: near end, far end
  MeshFace ribbon_face;  // modes, texture set, uv offset and base level; 4 corners
  MeshFace end_face;
  TexCoord* ribbon_uvs;  // 4 corners each; null for untextured faces
  TexCoord* end_uvs;
};

// Depth by which the end squares are moved toward the camera, so that they win
// over the ribbon they cap.
constexpr float G3D_BEAM_END_BIAS = 0.05f;
// Screen-plane length below which a beam is seen end-on: only its end squares
// are drawn.
constexpr float G3D_BEAM_END_ON = 1e-4f;
