/*
 * Runs the animation player: a fixed number of layers, each with a clip, a time, a weight, flags
 * and its own key cursors. g3d_anim_play claims a layer, g3d_anim_update advances the layers in
 * use and runs their fades, and g3d_anim_advance_layer handles the end of the clip and reports
 * events. Callbacks may stop, reset or replay the layer they are called for. Stopping and
 * resetting therefore raise the layer's generation, and code that has run a callback compares it
 * before touching the layer again.
 */
#include "g3d/anim_player.h"

#include <cstring>

#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "g3d/services.h"
#include "platform/rounding.h"

namespace {

// In the units of the delta given to g3d_anim_update: the rate is 4, so a weight of 1 is gone
// after 0.25.
constexpr float kHoldFadeDuration = 0.25f;

// Null for a null player or an index out of range; the layer functions below rely on this as their
// argument check.
AnimLayer* layer_at(AnimPlayer* player, int32_t layer) {
  return player && layer >= 0 && layer < G3D_ANIM_LAYERS ? &player->layers[layer] : nullptr;
}

void* owner_user(const AnimPlayer* player) { return player->owner ? player->owner->user : nullptr; }

// 0 unless the owner is an instance with a model bound.
uint32_t owner_node_count(const AnimPlayer* player) {
  const SceneInstance* owner = player->owner;
  if (!owner || owner->type != G3D_INST_MODEL || !owner->resource) return 0;
  return static_cast<const Model*>(owner->resource)->node_count;
}

// Limited by both counts: the cursor array is sized when the player is created, and a model bound
// later may have more nodes than it holds.
void clear_cursors(AnimPlayer* player, AnimLayer* layer) {
  uint32_t n = owner_node_count(player);
  if (n > player->cursor_count) n = player->cursor_count;
  for (uint32_t i = 0; i < n; ++i) layer->key_cursors[i] = 0;
}

// Reports the events between previous_time and time; false as soon as a
// callback replayed, reset or stopped the layer (its generation changed).
bool report_events(AnimPlayer* player, int32_t index, int32_t wraps, uint32_t generation) {
  AnimLayer* layer = &player->layers[index];
  const KeyframeAnimation* clip = layer->animation;
  uint32_t count = clip->event_count < G3D_CLIP_MAX_EVENTS ? clip->event_count : G3D_CLIP_MAX_EVENTS;
  float previous = layer->previous_time, now = layer->time;
  for (uint32_t e = 0; e < count; ++e) {
    float at = clip->event_times[e];
    bool report;
    if (wraps == 0) {
      // Ending the loop here relies on event_times being in ascending order.
      if (at > now) break;
      // The window is after previous up to and including now. Starting from 0 also admits an event
      // at time 0, which the strict comparison would miss.
      report = at > previous || previous == 0.0f;
    } else {
      // After one wrap the window is the tail of the clip plus its new start: going from 28 to 3
      // in a clip of length 30 reports events at 29 and 2 but not at 10. With more wraps each
      // event is reported once, not once per loop.
      report = wraps > 1 || at > previous || at <= now;
    }
    if (!report) continue;
    layer->event_callback(owner_user(player), index, clip->event_ids[e]);
    if (layer->generation != generation) return false;
  }
  return true;
}

}  // namespace

// The cursor count is fixed here from the model bound at this moment, with G3D_ANIM_MIN_CURSORS as
// the floor. Nodes beyond it are not animated and keep their rest pose. Returns null when the
// allocation fails, leaving the instance as it was.
AnimPlayer* g3d_anim_create_player(SceneInstance* instance) {
  uint32_t nodes = 0;
  if (instance && instance->type == G3D_INST_MODEL && instance->resource)
    nodes = static_cast<const Model*>(instance->resource)->node_count;
  uint32_t cursors = nodes > G3D_ANIM_MIN_CURSORS ? nodes : G3D_ANIM_MIN_CURSORS;
  // One block: the record, then each layer's cursors.
  size_t bytes = sizeof(AnimPlayer) + sizeof(int32_t) * cursors * G3D_ANIM_LAYERS;
  auto* player = static_cast<AnimPlayer*>(g3d_services->Allocate(bytes));
  if (!player) return nullptr;
  // The zeroing must come before g3d_anim_init_player, which stops every layer and would call
  // whatever event_callback held.
  std::memset(player, 0, bytes);
  auto* cursor_block = reinterpret_cast<int32_t*>(player + 1);
  // Each layer owns one slice of the block: with 32 cursors, layer 2 starts at entry 64.
  for (int32_t i = 0; i < G3D_ANIM_LAYERS; ++i) player->layers[i].key_cursors = cursor_block + cursors * i;
  player->cursor_count = cursors;
  g3d_anim_init_player(player, instance);
  if (instance) instance->player = player;
  return player;
}

// Stopping the layers reports the end to callbacks still attached, and they receive the new
// owner's user value because the owner is set first. The cursor arrays are left alone.
int32_t g3d_anim_init_player(AnimPlayer* player, SceneInstance* owner) {
  player->paused = 0;
  player->owner = owner;
  for (int32_t i = 0; i < G3D_ANIM_LAYERS; ++i) {
    AnimLayer* layer = &player->layers[i];
    layer->time = layer->previous_time = 0.0f;
    g3d_anim_stop_layer(player, i);
  }
  return 1;
}

// One call also releases the cursors, which share the record's block. Layers are not stopped
// first, so no end is reported.
void g3d_anim_free_player(AnimPlayer* player) {
  if (player) g3d_services->Free(player);
}

// Takes the first unused layer, or else one that is fading out. Returns the layer index, or -1 for
// a null argument or when no layer can be had.
int32_t g3d_anim_play(AnimPlayer* player, KeyframeAnimation* clip, int32_t priority_outside,
                      int32_t priority_inside) {
  if (!player || !clip) return -1;
  int32_t chosen = -1;
  for (int32_t i = 0; i < G3D_ANIM_LAYERS && chosen < 0; ++i)
    if (player->layers[i].flags == 0) chosen = i;
  for (int32_t i = 0; i < G3D_ANIM_LAYERS && chosen < 0; ++i) {
    uint32_t f = player->layers[i].flags;
    // A layer that is to hold its end or freeze once faded is still wanted, so it is not taken
    // over.
    if ((f & G3D_LAYER_FADING_OUT) && !(f & (G3D_LAYER_HOLD_AT_END | G3D_LAYER_FREEZE_WHEN_FADED))) {
      g3d_anim_stop_layer(player, i);
      chosen = i;
    }
  }
  if (chosen < 0) return -1;
  AnimLayer* layer = &player->layers[chosen];
  layer->animation = clip;
  layer->priority_outside = priority_outside;
  layer->priority_inside = priority_inside;
  layer->speed = clip->speed;
  // The clip has no effect on the pose until g3d_anim_set_full_weight or a fade-in raises this.
  layer->weight = 0.0f;
  // Also raises the generation, so an update already under way does not advance the new clip in
  // the same pass.
  g3d_anim_reset_layer(player, chosen);
  return chosen;
}

// A callback that replays or resets the layer while hearing of its end keeps
// what it made (and its callback): the layer is cleared only when its
// generation is unchanged. The callback is detached while it runs, so a stop
// of the same layer from inside it does not report the end again.
int32_t g3d_anim_stop_layer(AnimPlayer* player, int32_t index) {
  AnimLayer* layer = layer_at(player, index);
  if (!layer) return 0;
  uint32_t generation = ++layer->generation;
  G3dAnimEventFn callback = layer->event_callback;
  layer->event_callback = nullptr;
  // Event id 0 tells the callback that the layer has ended.
  if (callback) callback(owner_user(player), index, 0);
  if (layer->generation != generation) {
    // A layer replayed from inside the callback gets the old callback back only if it was given
    // none of its own; a layer left stopped gets nothing.
    if (!layer->event_callback && layer->flags != 0) layer->event_callback = callback;
    return 1;
  }
  layer->flags = 0;
  layer->animation = nullptr;
  layer->event_callback = nullptr;
  return 1;
}

// Flags are added, not replaced. g3d_anim_play resets them, so call this after it.
int32_t g3d_anim_set_layer_flags(AnimPlayer* player, int32_t index, uint32_t flags) {
  AnimLayer* layer = layer_at(player, index);
  if (!layer) return 0;
  layer->flags |= flags;
  return 1;
}

void g3d_anim_set_layer_callback(AnimPlayer* player, int32_t index, G3dAnimEventFn callback) {
  if (AnimLayer* layer = layer_at(player, index)) layer->event_callback = callback;
}

int32_t g3d_anim_set_full_weight(AnimPlayer* player, int32_t index) {
  AnimLayer* layer = layer_at(player, index);
  if (!layer) return 0;
  layer->flags = (layer->flags & ~G3D_LAYER_FROZEN) | G3D_LAYER_BLENDING;
  layer->weight = 1.0f;
  return 1;
}

// The fade starts from the current weight, so reversing a fade-out causes no jump. The duration is
// for a full run from 0 to 1: from 0.5 it takes half as long. A duration of 0 or less uses rate 1
// instead of dividing by it.
int32_t g3d_anim_fade_in(AnimPlayer* player, int32_t index, float duration) {
  AnimLayer* layer = layer_at(player, index);
  if (!layer) return 0;
  layer->flags = (layer->flags & ~G3D_LAYER_FADING_OUT) | G3D_LAYER_BLENDING | G3D_LAYER_FADING_IN;
  layer->fade_rate = duration > 0.0f ? 1.0f / duration : 1.0f;
  return 1;
}

// Only marks the layer; g3d_anim_update lowers the weight and decides what happens at 0.
int32_t g3d_anim_fade_out(AnimPlayer* player, int32_t index, float duration) {
  AnimLayer* layer = layer_at(player, index);
  if (!layer) return 0;
  layer->flags = (layer->flags & ~G3D_LAYER_FADING_IN) | G3D_LAYER_FADING_OUT;
  layer->fade_rate = duration > 0.0f ? 1.0f / duration : 1.0f;
  return 1;
}

void g3d_anim_set_layer_speed(AnimPlayer* player, int32_t index, float speed) {
  if (AnimLayer* layer = layer_at(player, index)) layer->speed = speed;
}

// Rewinds the layer but keeps its clip, speed, weight and callback. Any fade or end-of-clip flags
// are lost and must be set again.
void g3d_anim_reset_layer(AnimPlayer* player, int32_t index) {
  AnimLayer* layer = layer_at(player, index);
  if (!layer) return;
  ++layer->generation;
  clear_cursors(player, layer);
  layer->time = layer->previous_time = 0.0f;
  layer->flags = G3D_LAYER_ACTIVE | G3D_LAYER_BLENDING;
}

// The delta is in clip time, with the layer's speed already applied. Counting from previous_time
// keeps the event window and the new time in step.
void g3d_anim_advance_layer(AnimPlayer* player, int32_t index, float delta) {
  AnimLayer* layer = layer_at(player, index);
  if (!layer || !layer->animation || delta == 0.0f) return;
  const uint32_t generation = layer->generation;
  const KeyframeAnimation* clip = layer->animation;
  float length = static_cast<float>(clip->length);
  layer->time = layer->previous_time + delta;
  bool stop = false;
  int32_t wraps = 0;
  bool events = true;
  if (layer->time >= length) {
    if (layer->flags & G3D_LAYER_STOP_AT_END) {
      // Time is pinned to the clip's length, so events placed exactly at the end still fall inside
      // the window.
      layer->time = length;
      stop = true;
    } else if (layer->flags & G3D_LAYER_HOLD_AT_END) {
      layer->time = length;
      // A frozen layer is no longer advanced by the update, which holds the end pose and keeps its
      // events from repeating.
      layer->flags |= G3D_LAYER_FROZEN;
    } else if (layer->flags & G3D_LAYER_HOLD_FADE_AT_END) {
      layer->time = length;
      g3d_anim_fade_out(player, index, kHoldFadeDuration);
      // Freezing stops only the time; the fade still runs in g3d_anim_update.
      layer->flags |= G3D_LAYER_FROZEN;
    } else if (clip->length == 0) {
      // A looping clip of length 0 holds at time 0; reporting its events would
      // repeat them on every advance.
      layer->time = 0.0f;
      events = false;
    } else {
      // At time 65 in a clip of length 30, wraps is 2 and the time becomes 5. The cursors restart
      // because they only search forward.
      wraps = rnd_floor(layer->time / length);
      layer->time -= length * static_cast<float>(wraps);
      clear_cursors(player, layer);
    }
  }
  if (events && layer->event_callback && clip->event_count > 0 && !report_events(player, index, wraps, generation))
    return;
  // The stop comes after the events, so the last ones are heard before the end is reported.
  // Otherwise the next window begins where this one ended.
  if (stop)
    g3d_anim_stop_layer(player, index);
  else
    layer->previous_time = layer->time;
}

// Returns how many layers were in use when it started, or 0 for a null or paused player.
int32_t g3d_anim_update(AnimPlayer* player, float delta) {
  if (!player || player->paused) return 0;
  // Only the layers in use at the start, and not replayed since, advance.
  bool in_use[G3D_ANIM_LAYERS];
  uint32_t generation[G3D_ANIM_LAYERS];
  int32_t used = 0;
  for (int32_t i = 0; i < G3D_ANIM_LAYERS; ++i) {
    in_use[i] = player->layers[i].flags != 0;
    generation[i] = player->layers[i].generation;
    used += in_use[i];
  }
  for (int32_t i = 0; i < G3D_ANIM_LAYERS; ++i) {
    AnimLayer* layer = &player->layers[i];
    if (!in_use[i] || layer->generation != generation[i]) continue;
    // Speed scales the clip's time only; the fades below use the plain delta.
    if (!(layer->flags & G3D_LAYER_FROZEN)) g3d_anim_advance_layer(player, i, layer->speed * delta);
    // The advance may have stopped the layer, or a callback may have replayed it; the fade must
    // not touch what is there now.
    if (layer->generation != generation[i] || layer->flags == 0) continue;
    if (layer->flags & G3D_LAYER_FADING_IN) {
      layer->weight += layer->fade_rate * delta;
      if (layer->weight >= 1.0f) {
        layer->weight = 1.0f;
        layer->flags &= ~G3D_LAYER_FADING_IN;
      }
    } else if (layer->flags & G3D_LAYER_FADING_OUT) {
      layer->weight -= layer->fade_rate * delta;
      if (layer->weight <= 0.0f) {
        // A layer kept this way stays in use, so g3d_anim_play cannot claim it.
        if (layer->flags & G3D_LAYER_FREEZE_WHEN_FADED)
          layer->flags = (layer->flags & ~G3D_LAYER_FADING_OUT) | G3D_LAYER_FROZEN;
        else
          g3d_anim_stop_layer(player, i);
      }
    }
  }
  return used;
}
