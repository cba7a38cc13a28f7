/*
 * Takes one polygon record from its requested modes to a driver call. Resolving caps the modes by
 * the global settings, picks the texture frame and downgrades what the record lacks data for. The
 * slot lookup then maps the resolved modes to a table index, and lighting writes final levels into
 * the record just before the call. The direct and depth entry points differ only in the back end
 * they index, while the callback entry calls the record's own function.
 */
#include <algorithm>

#include "g3d/color_map.h"
#include "g3d/polygon_dispatch.h"
#include "g3d/render_settings.h"
#include "g3d/texture_set.h"
#include "src/backend_table.h"
#include "src/batch_flush.h"
#include "src/light_level.h"

namespace {

// Flat-lit drivers take the record's final flat level; the others take 0.
float driver_level(const PolygonDrawState& state, float level) {
  bool flat = state.draw_mode >= G3D_DRAW_SOLID &&
              (state.shading == G3D_SHADE_BASE || state.shading == G3D_SHADE_FLAT);
  return flat ? level : 0.0f;
}

int draw_with(PolygonRecord* record, G3dBackEnd back_end) {
  PolygonDrawState state;
  // The result reports only whether the limited draw mode allows drawing: a record with no frame,
  // no slot or no driver still returns 1.
  if (!g3d_batch_resolve(record, &state)) return 0;
  if (!state.frame) return 1;
  int32_t slot = g3d_driver_slot(state.draw_mode, state.shading, state.texture_mode,
                                 state.translucent, state.keyed);
  if (slot < 0) return 1;
  // Lighting waits until a slot is known because it overwrites the record's levels; a record
  // skipped above keeps them as given.
  float level = g3d_batch_light(record, state.shading);
  G3dDriver driver = g3d_backend_table.drivers[back_end][slot];
  if (driver) driver(record, state.frame, driver_level(state, level));
  return 1;
}

}  // namespace

int g3d_batch_resolve(const PolygonRecord* record, PolygonDrawState* state) {
  state->draw_mode = std::min(record->draw_mode, g3d_settings.max_draw_mode);
  state->shading = std::min(record->shading, g3d_settings.max_shading);
  state->texture_mode = std::min(record->texture_mode, g3d_settings.max_texture_mode);
  state->frame = nullptr;
  state->translucent = false;
  state->keyed = false;
  if (state->draw_mode == G3D_DRAW_NONE) return 0;

  // No set, or a set without frames, has no frame: such a record draws nothing on
  // every back end.
  const TextureSet* set = record->texture_set;
  if (!set || set->frame_count == 0) return 1;
  int32_t last = int32_t(std::min<uint32_t>(set->frame_count, G3D_TEXSET_MAX_FRAMES)) - 1;
  int32_t index = record->frame_index == -1 ? set->current_frame : record->frame_index;
  // With 4 frames last is 3, so an index of 7 becomes 3 and -5 becomes 0. Only -1 in the record
  // selects the set's current frame, and that is clamped too.
  index = std::clamp(index, 0, last);
  TextureFrame* frame = set->frames[index];
  if (!frame) return 1;
  state->frame = frame;

  bool has_image = (frame->flags & G3D_FRAME_IMAGE) && frame->image;
  // Must come before the keyed test at the end, which reads frame->image with no null check and
  // relies on textured mode implying an image.
  if (state->draw_mode == G3D_DRAW_TEXTURED && !has_image) state->draw_mode = G3D_DRAW_SOLID;
  if (state->shading >= G3D_SHADE_BASE && state->shading <= G3D_SHADE_GOURAUD &&
      !(record->color_map && record->color_map->shade_table))
    state->shading = G3D_SHADE_NONE;
  if (record->face_flags & G3D_FACE_TRANSLUCENT)
    state->translucent = g3d_current_blend_map && g3d_current_blend_map->blend_table;
  state->keyed = state->draw_mode == G3D_DRAW_TEXTURED && (frame->image->flags & G3D_IMAGE_KEYED);
  return 1;
}

float g3d_batch_light(PolygonRecord* record, int32_t shading) {
  float floor = (g3d_get_flags() & G3D_FLAG_AMBIENT) ? record->ambient : 0.0f;
  switch (shading) {
    case G3D_SHADE_BASE:
      return record->flat_level = g3d_final_level(record->base_level, floor);
    case G3D_SHADE_FLAT:
      // flat_level is both input and output, so lighting the same record a second time would add
      // base_level to an already final value. The Gouraud intensities behave the same way.
      return record->flat_level = g3d_final_level(record->base_level + record->flat_level, floor);
    case G3D_SHADE_GOURAUD:
      for (uint32_t i = 0; i < record->vertex_count; ++i)
        record->intensity[i] = g3d_final_level(record->base_level + record->intensity[i], floor);
      return 0.0f;
    default:
      return 0.0f;
  }
}

int g3d_batch_draw_direct(PolygonRecord* record) { return draw_with(record, G3D_BACKEND_DIRECT); }

int g3d_batch_draw_zbuf(PolygonRecord* record) { return draw_with(record, G3D_BACKEND_DEPTH); }

// Every combination the driver table accepts goes to the record's own draw_fn;
// key and translucency are not looked at.
int g3d_batch_draw_callback(PolygonRecord* record) {
  PolygonDrawState state;
  if (!g3d_batch_resolve(record, &state)) return 0;
  if (!state.frame || !record->draw_fn) return 1;
  if (g3d_driver_slot(state.draw_mode, state.shading, state.texture_mode, false, false) < 0)
    return 1;
  float level = g3d_batch_light(record, state.shading);
  record->draw_fn(record, state.frame, driver_level(state, level));
  return 1;
}
