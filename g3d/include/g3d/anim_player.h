// The animation player of a model instance: up to four clips at once, each in a
// layer with its own time, speed, weight, fading, end behaviour and callback.
#pragma once
#include <cstdint>

#include "g3d/matrix.h"

struct KeyframeAnimation;
struct SceneInstance;

constexpr int32_t G3D_ANIM_LAYERS = 4;
constexpr uint32_t G3D_ANIM_MIN_CURSORS = 64;

// AnimLayer::flags; a layer with flags 0 is free.
constexpr uint32_t G3D_LAYER_ACTIVE = 1;
constexpr uint32_t G3D_LAYER_BLENDING = 2;     // contributes to the pose
constexpr uint32_t G3D_LAYER_FADING_IN = 4;
constexpr uint32_t G3D_LAYER_FADING_OUT = 8;
constexpr uint32_t G3D_LAYER_FROZEN = 0x10;    // time does not advance
constexpr uint32_t G3D_LAYER_STOP_AT_END = 0x20;
constexpr uint32_t G3D_LAYER_HOLD_AT_END = 0x40;
constexpr uint32_t G3D_LAYER_HOLD_FADE_AT_END = 0x80;  // hold and fade out over 0.25
constexpr uint32_t G3D_LAYER_FREEZE_WHEN_FADED = 0x100;

// Event 0 reports the end of a layer.
using G3dAnimEventFn = void (*)(void* user, int32_t layer, int32_t event_id);

struct AnimLayer {
  uint32_t flags;
  int32_t priority_outside;
  int32_t priority_inside;  // for nodes whose group bits share a bit with the clip's mask
  float speed;              // time units per unit of update time
  float weight;
  float fade_rate;          // weight change per unit of update time
  int32_t* key_cursors;     // the player's cursor_count entries: the current key per node
  float time;
  float previous_time;
  KeyframeAnimation* animation;
  G3dAnimEventFn event_callback;
  // Bumped by play, stop and reset: an advance whose callback replays or stops
  // the layer reports no more of its events and leaves the layer as it was made.
  uint32_t generation;
};

struct AnimPlayer {
  int32_t paused;
  SceneInstance* owner;
  AnimLayer layers[G3D_ANIM_LAYERS];
  // Cursors per layer: max(64, the owner model's node count at creation).
  // Nodes at or above it keep their rest pose.
  uint32_t cursor_count;
};

AnimPlayer* g3d_anim_create_player(SceneInstance* instance);
int32_t g3d_anim_init_player(AnimPlayer* player, SceneInstance* owner);
void g3d_anim_free_player(AnimPlayer* player);
// The layer used, or -1 (also for a null clip).
int32_t g3d_anim_play(AnimPlayer* player, KeyframeAnimation* clip, int32_t priority_outside,
                      int32_t priority_inside);
int32_t g3d_anim_stop_layer(AnimPlayer* player, int32_t layer);
int32_t g3d_anim_set_layer_flags(AnimPlayer* player, int32_t layer, uint32_t flags);
void g3d_anim_set_layer_callback(AnimPlayer* player, int32_t layer, G3dAnimEventFn callback);
int32_t g3d_anim_set_full_weight(AnimPlayer* player, int32_t layer);
int32_t g3d_anim_fade_in(AnimPlayer* player, int32_t layer, float duration);
int32_t g3d_anim_fade_out(AnimPlayer* player, int32_t layer, float duration);
void g3d_anim_set_layer_speed(AnimPlayer* player, int32_t layer, float speed);
void g3d_anim_reset_layer(AnimPlayer* player, int32_t layer);
void g3d_anim_advance_layer(AnimPlayer* player, int32_t layer, float delta);
// The number of layers in use at the start; 0 when paused.
int32_t g3d_anim_update(AnimPlayer* player, float delta);
void g3d_anim_evaluate(SceneInstance* instance, const Matrix34* placement);
