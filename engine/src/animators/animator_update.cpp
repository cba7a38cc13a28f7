/*
 * Advances the live animators and writes the results into faces, objects, sectors, texture sets or
 * the sky. animator_update_all drops records whose object is gone, then picks a step by kind:
 * scrolling and ramps use the seconds passed in, frame runs use the millisecond game clock. A step
 * that finishes its run ends the animator itself, so the record must not be used after that.
 */
#include <cmath>

#include "engine/animators.h"
#include "../tuning.h"
#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/texture_set.h"

namespace {

void keep_small(float uv[2]) {
  uv[0] = float(std::fmod(double(uv[0]), double(kAnimatorOffsetPeriod)));
  uv[1] = float(std::fmod(double(uv[1]), double(kAnimatorOffsetPeriod)));
}

void scroll_step(Animator* a, int32_t index, float seconds) {
  float* uv;
  if (a->kind & ANIM_FACE)
    uv = a->face->mesh_face.uv_offset;
  else if (!world_current)
    return;
  else
    uv = (a->kind & ANIM_SKY1) ? world_current->header.sky_scroll1 : world_current->header.sky_scroll2;
  uv[0] += a->rate_u * seconds;
  uv[1] += a->rate_v * seconds;
  // Folding is done when index plus frame counter is a multiple of 16, which spreads the work:
  // record 3 is folded when the counter is 13 modulo 16.
  if ((uint32_t(index) + eng_frame_counter) % 16 == 0) keep_small(uv);
}

// The frame after a step past the end of a looping run: wrapped to the run's
// base, or held on the last frame when the set is too short for the base.
uint32_t wrapped_frame(uint32_t frame, uint32_t mode, uint32_t n) {
  uint32_t base = (mode & ANIM_MODE_FROM_1) ? 1 : (mode & ANIM_MODE_FROM_2) ? 2 : 0;
  if (n <= base) return n - 1;
  // With base 1 and 4 frames, frame 4 becomes 1 + 3 % 3 = 1.
  frame = base + (frame - base) % (n - base);
  return frame < n - 1 ? frame : n - 1;
}

void frame_step(Animator* a) {
  const TextureSet* set = a->texture_set;
  if (a->period == 0 || !set || set->frame_count == 0) return;
  uint32_t now = clock_game_ms;
  uint32_t elapsed = now - a->next_time;
  // A late update catches up in one go: due at 1000 with period 100, a call at 1250 moves on 3
  // frames and is next due at 1300.
  a->frame += elapsed / a->period + 1;
  a->next_time = now - elapsed % a->period + a->period;
  uint32_t n = set->frame_count;
  bool done = false;
  if (a->frame >= n) {
    if (a->kind & ANIM_MODE_LOOP) {
      a->frame = wrapped_frame(a->frame, a->kind, n);
    } else {
      a->frame = (a->kind & ANIM_MODE_END_ON_0) ? 0 : n - 1;
      done = true;
    }
  }
  if (a->kind & ANIM_OBJECT_FRAMES) {
    a->object->visual.frame_index = int32_t(a->frame);
  } else if (a->kind & ANIM_FACE) {
    a->face->mesh_face.frame_index = int32_t(a->frame);
    world_face_queue_change(a->face);
  } else {
    a->texture_set->current_frame = int32_t(a->frame);
  }
  if (done) animator_end(a);
}

void ramp_step(Animator* a, float seconds) {
  float v = a->value + a->rate * seconds;
  bool done = (a->rate < 0.0f && v < a->limit) || (a->rate > 0.0f && v > a->limit);
  if (done) v = a->limit;
  a->value = v;
  if (a->kind & ANIM_FACE)
    a->face->mesh_face.base_level = v;
  else if (a->kind & ANIM_OBJECT_REAL)
    a->object->light_radius = v;
  else
    a->sector->face_light = v;
  if (!done) return;
  // A loop runs back and forth: the ends swap and the rate changes sign, so 0 to 1 at 0.5 becomes
  // 1 to 0 at -0.5.
  if (a->kind & ANIM_MODE_LOOP) {
    float end = a->limit;
    a->limit = a->start;
    a->start = end;
    a->rate = -a->rate;
  } else {
    animator_end(a);
  }
}

}  // namespace

void animator_update_all(float seconds) {
  for (int32_t i = 0; i <= animator_pool.highest; ++i) {
    Animator* a = &animator_pool.records[i];
    if (a->kind == 0) continue;
    if (a->object && (a->object->klass == OBJ_CLASS_FREE || a->object->serial != a->object_serial)) {
      animator_free(a);
      continue;
    }
    if (a->kind & ANIM_SCROLL) {
      if (a->kind & (ANIM_FACE | ANIM_SKY1 | ANIM_SKY2)) scroll_step(a, i, seconds);
    } else if ((a->kind & ANIM_FRAMES) && int32_t(clock_game_ms - a->next_time) >= 0) {
      // The signed difference in the test above keeps it right when the millisecond clock wraps
      // past 32 bits.
      frame_step(a);
    } else if (a->kind & ANIM_RAMP) {
      ramp_step(a, seconds);
    }
  }
}
