/*
 * Builds and releases sprite definitions and attaches them to scene instances. A sprite is a
 * rectangle described as one four-cornered face, so creation stores the sizes and face settings,
 * loads the texture set and, for draw modes above solid, derives texture coordinates from the
 * first frame's image. A failed creation leaves the arrays made so far in the sprite, and
 * g3d_sprite_free releases them.
 */
#include <cmath>
#include <cstring>

#include "g3d/scene_instance.h"
#include "g3d/services.h"
#include "g3d/sprite.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"

namespace {

template <typename T>
T* allocate(uint32_t count) {
  return static_cast<T*>(g3d_services->Allocate(sizeof(T) * count));
}

// Corner i uses entry i, so the vertex and texture lists are both 0, 1, 2, 3. Each call makes a
// separate array because the two are freed separately.
int32_t* corner_indices() {
  int32_t* indices = allocate<int32_t>(4);
  if (indices)
    for (int32_t i = 0; i < 4; ++i) indices[i] = i;
  return indices;
}

// Level 0 of frame 0's image, or null when the set has none to map.
const DisplaySurface* frame0_level0(const TextureSet* set) {
  if (set->frame_count == 0 || !set->frames[0]) return nullptr;
  const TextureImage* image = set->frames[0]->image;
  if (!image || image->level_count == 0) return nullptr;
  return image->levels[0];
}

}  // namespace

int32_t g3d_sprite_create(SpriteDef* sprite, const char* name, int32_t kind,
                          const char* texture_set_name, float width, float height,
                          int32_t draw_mode, int32_t shading, int32_t texture_mode,
                          float base_level, const Vec3* offset) {
  // Clears the array pointers too, so a sprite that is being rebuilt must be freed first.
  std::memset(sprite, 0, sizeof(*sprite));
  if (name) std::strncpy(sprite->name, name, sizeof(sprite->name) - 1);
  sprite->kind = kind;
  sprite->width = width;
  sprite->height = height;
  sprite->half_width = width * 0.5f;
  sprite->half_height = height * 0.5f;
  // Half the diagonal, which reaches the corners from the middle: a 6 by 8 sprite gives 3, 4 and a
  // radius of 5. The offset is not included.
  sprite->radius = std::sqrt(sprite->half_width * sprite->half_width +
                             sprite->half_height * sprite->half_height);
  if (offset) sprite->offset = *offset;
  MeshFace& face = sprite->face;
  face.flags = G3D_FACE_DOUBLE_SIDED;
  face.draw_mode = draw_mode;
  face.shading = shading;
  face.texture_mode = texture_mode;
  face.base_level = base_level;
  face.frame_index = -1;
  face.corner_count = 4;
  face.texture_set = g3d_texset_load(texture_set_name, 0, 0);
  if (!face.texture_set) return 0;
  face.vertex_indices = corner_indices();
  if (!face.vertex_indices) return 0;
  // Modes up to solid need no coordinates, so for them a set without an image is accepted.
  if (draw_mode > G3D_DRAW_SOLID) {
    // Refused rather than mapped from an image that is not there.
    const DisplaySurface* level = frame0_level0(face.texture_set);
    if (!level) return 0;
    face.uv_indices = corner_indices();
    sprite->corner_uvs = allocate<TexCoord>(4);
    if (!face.uv_indices || !sprite->corner_uvs) return 0;
    float w = float(level->format.width), h = float(level->format.height);
    // Coordinates are in texels, half a texel in from the border, so the corners fall on texel
    // centres. A 64 by 32 image gives 0.5 to 63.5 across and 31.5 to 0.5 down the corners, the
    // first two taking the last row.
    sprite->corner_uvs[0] = {0.5f, h - 0.5f};
    sprite->corner_uvs[1] = {w - 0.5f, h - 0.5f};
    sprite->corner_uvs[2] = {w - 0.5f, 0.5f};
    sprite->corner_uvs[3] = {0.5f, 0.5f};
  }
  return 1;
}

// Releases the arrays but neither the sprite itself nor its texture set. The cleared pointers keep
// a second call from freeing them again.
void g3d_sprite_free(SpriteDef* sprite) {
  g3d_services->Free(sprite->corner_uvs);
  g3d_services->Free(sprite->face.vertex_indices);
  g3d_services->Free(sprite->face.uv_indices);
  sprite->corner_uvs = nullptr;
  sprite->face.vertex_indices = nullptr;
  sprite->face.uv_indices = nullptr;
}

// The instance stores just the pointer, so the sprite must outlive its use there.
int32_t g3d_inst_bind_sprite(SceneInstance* instance, SpriteDef* sprite) {
  instance->type = G3D_INST_SPRITE;
  instance->resource = sprite;
  instance->frame_index = -1;
  return 1;
}
