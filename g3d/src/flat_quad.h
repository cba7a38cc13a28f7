// The one camera-space quad of sprites and beams: the face's modes under the
// render settings and the instance, gathered (and clipped), projected, lit by no
// light and committed.
#pragma once
#include <cstdint>

#include "g3d/polygon.h"
#include "g3d/vec3.h"

struct MeshFace;
struct SceneInstance;

// uvs: the four corners' texture coordinates, null for a face drawn untextured.
// 1 when committed.
int32_t g3d_submit_flat_quad(const SceneInstance* instance, const MeshFace* face,
                             const Vec3 corners[4], const TexCoord* uvs, bool clip);
