/*
 * Builds animators, the pool records that scroll a texture, step through texture frames or ramp a
 * light value over time. Input is checked before a zeroed record is taken from animator_alloc, so
 * a refusal costs no slot; a null result means refused input or an empty pool. The bits in kind
 * pair what is driven with how it moves, and animator_update_all steers by them later. set_frames
 * and new_ramp hold the steps several constructors share; their callers add the target pointer
 * afterwards.
 */
#include <cmath>

#include "engine/animators.h"
#include "../tuning.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/sprite.h"
#include "g3d/texture_set.h"

namespace {

// The step period of a frame rate: 0 for a rate that is not a positive
// finite number (refused by the callers).
bool rate_period(float rate, uint32_t* period) {
  if (!std::isfinite(rate) || rate <= 0.0f) return false;
  // The result is cut to whole milliseconds, so a rate above kAnimatorMsPerSecond yields period 0,
  // which set_frames refuses. A period too long for 32 bits is capped, since converting it would
  // be undefined.
  float ms = kAnimatorMsPerSecond / rate;
  *period = ms >= 4294967295.0f ? 0xffffffffu : uint32_t(ms);
  return true;
}

// Frames count from 0 and are held to the set's last one: ANIM_MODE_FROM_2 on a two-frame set
// starts at 1. Without a set the number is not limited.
uint32_t start_frame(uint32_t mode, const TextureSet* set) {
  uint32_t frame = (mode & ANIM_MODE_FROM_2) ? 2 : (mode & ANIM_MODE_FROM_1) ? 1 : 0;
  if (set && set->frame_count > 0 && frame > set->frame_count - 1) frame = set->frame_count - 1;
  return frame;
}

// A ramp from `from` to `to` in that many seconds; refused when it would not
// move or the duration is not a positive finite number of seconds.
Animator* new_ramp(uint32_t kind, float from, float to, float seconds) {
  if (to == from || !std::isfinite(to) || !std::isfinite(seconds) || seconds <= 0.0f) return nullptr;
  Animator* a = animator_alloc();
  if (!a) return nullptr;
  a->kind = kind;
  a->value = a->start = from;
  a->limit = to;
  // The sign of the rate tells ramp_step on which side of the limit the ramp is over; 1 to 0 in 2
  // seconds gives -0.5.
  a->rate = (to - from) / seconds;
  return a;
}

// The common part of the frame constructors over a texture set.
Animator* set_frames(uint32_t kind, TextureSet* set, float rate, uint32_t mode) {
  uint32_t period;
  if (!set || set->frame_count == 0 || !rate_period(rate, &period) || period == 0) return nullptr;
  Animator* a = animator_alloc();
  if (!a) return nullptr;
  a->kind = kind | (mode & ANIM_MODE_MASK);
  a->texture_set = set;
  a->frame = start_frame(mode, set);
  a->period = period;
  a->next_time = clock_game_ms + period;
  return a;
}

}  // namespace

Animator* animator_face_scroll(Face* face, const Vec3* vector) {
  const TextureSet* set = face->mesh_face.texture_set;
  if (!set || !(set->flags & G3D_TEXSET_UVS) || !world_current) return nullptr;
  Animator* a = animator_alloc();
  if (!a) return nullptr;
  a->kind = ANIM_FACE | ANIM_SCROLL;
  a->face = face;
  a->vector = *vector;
  // The setup derives the rates from a->vector, so the vector must be stored first.
  animator_face_scroll_setup(a, face, face->face_flags);
  face->face_flags |= FACE_MOVING;
  return a;
}

Animator* animator_sky_scroll(int32_t layer, float rate_u, float rate_v) {
  Animator* a = animator_alloc();
  if (!a) return nullptr;
  if (layer == ANIM_SKY_LAYER1)
    a->kind = ANIM_SKY1 | ANIM_SCROLL;
  else if (layer == ANIM_SKY_LAYER2)
    a->kind = ANIM_SKY2 | ANIM_SCROLL;
  a->rate_u = rate_u;
  a->rate_v = rate_v;
  return a;
}

Animator* animator_object_frames(GameObject* object, float rate, uint32_t mode) {
  uint32_t period;
  if (!rate_period(rate, &period)) return nullptr;
  TextureSet* set = nullptr;
  if (object->visual.type == G3D_INST_SPRITE && object->visual.resource)
    set = static_cast<SpriteDef*>(object->visual.resource)->face.texture_set;
  if (set && set->frame_count == 0) return nullptr;
  Animator* a = animator_alloc();
  if (!a) return nullptr;
  a->kind = ANIM_OBJECT_FRAMES | ANIM_FRAMES | (mode & ANIM_MODE_MASK);
  a->object = object;
  // The serial lets animator_update_all notice that the object's record has since been given to
  // another object.
  a->object_serial = object->serial;
  a->texture_set = set;
  object->visual.frame_index = 0;
  a->frame = start_frame(mode, set);
  a->period = period;
  a->next_time = clock_game_ms + period;
  return a;
}

Animator* animator_face_frames(Face* face, float rate, uint32_t mode) {
  Animator* a = set_frames(ANIM_FACE | ANIM_FRAMES, face->mesh_face.texture_set, rate, mode);
  if (a) a->face = face;
  return a;
}

Animator* animator_texset_frames(TextureSet* set, float rate, uint32_t mode) {
  return set_frames(ANIM_TEXSET | ANIM_FRAMES, set, rate, mode);
}

Animator* animator_face_ramp(Face* face, float target, float seconds) {
  Animator* a = new_ramp(ANIM_FACE | ANIM_RAMP, face->mesh_face.base_level, target, seconds);
  if (a) a->face = face;
  return a;
}

Animator* animator_sector_ramp(Sector* sector, float target, float seconds, uint32_t mode) {
  uint32_t kind = ANIM_SECTOR_REAL | ANIM_RAMP | (mode & ANIM_MODE_LOOP);
  Animator* a = new_ramp(kind, sector->face_light, target, seconds);
  if (a) a->sector = sector;
  return a;
}

Animator* animator_object_ramp(GameObject* object, float target, float seconds, uint32_t mode) {
  uint32_t kind = ANIM_OBJECT_REAL | ANIM_RAMP | (mode & ANIM_MODE_LOOP);
  Animator* a = new_ramp(kind, object->light_radius, target, seconds);
  if (!a) return nullptr;
  a->object = object;
  a->object_serial = object->serial;
  // Set only once the ramp exists; animator_end does not clear it again.
  object->flags |= OBJ_LIGHT;
  return a;
}
