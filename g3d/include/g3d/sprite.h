// Sprites: camera-facing rectangles, one textured or solid face each, offset in
// camera space from the instance's position. They turn with the camera, never
// with the placement's rotation.
#pragma once
#include <cstdint>

#include "g3d/mesh_face.h"
#include "g3d/polygon.h"
#include "g3d/vec3.h"

struct SceneInstance;

struct SpriteDef {
  char name[32];
  int32_t kind;        // 0 to 2, read only by the engine
  float radius;        // of the rectangle about its centre
  float width;
  float height;
  float half_width;
  float half_height;
  MeshFace face;       // double-sided, 4 corners; its texture set belongs to whoever loaded it
  TexCoord* corner_uvs;  // 4 entries inset half a texel into frame 0's image; textured only
  Vec3 offset;         // camera space
};

// Loads the texture set by name and builds the face. 0 when the set does not load,
// an allocation fails, or a textured sprite (draw mode above 3) finds no image on
// the set's frame 0; what was built stays for g3d_sprite_free.
int32_t g3d_sprite_create(SpriteDef* sprite, const char* name, int32_t kind,
                          const char* texture_set_name, float width, float height,
                          int32_t draw_mode, int32_t shading, int32_t texture_mode,
                          float base_level, const Vec3* offset);
// Frees the corner uvs and the face's index arrays; the texture set stays.
void g3d_sprite_free(SpriteDef* sprite);

// Type 4, frame_index -1. Returns 1.
int32_t g3d_inst_bind_sprite(SceneInstance* instance, SpriteDef* sprite);
