// Keyframe clips: one track of keys per node and up to 8 timed events, read from
// clip text files (docs/formats/keyframe-clip.md) through replaceable hooks.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

constexpr uint32_t G3D_CLIP_MAX_EVENTS = 8;
// A clip file holds at most this many tracks; clips built in memory may hold
// more (one per node of a composite machine).
constexpr uint32_t G3D_CLIP_FILE_MAX_TRACKS = 64;
constexpr uint32_t G3D_TRACK_MAX_KEYS = 4096;
constexpr uint32_t G3D_KEY_MOVES = 1;  // Keyframe::flags: position changes at position_rate
constexpr uint32_t G3D_KEY_TURNS = 2;  // rotation changes at rotation_rate
constexpr const char* G3D_CLIP_DEFAULT_NAME = "default.kfa";

struct Keyframe {
  float time;
  uint32_t flags;
  Vec3 position;
  Vec3 rotation;       // Euler angles in degrees
  Vec3 position_rate;  // per time unit
  Vec3 rotation_rate;  // degrees per time unit
};

struct KeyframeTrack {
  char name[32];
  int32_t node;  // the track's index, which is the node it animates
  uint32_t key_count;
  Keyframe* keys;
};

struct KeyframeAnimation {
  char name[32];
  int32_t header_value;  // stored as read
  uint32_t track_count;
  uint32_t track_count_copy;  // kept equal to track_count
  uint32_t group_mask;   // layers use their inside priority on nodes sharing a bit
  float speed;           // the time scale a layer takes over when it plays the clip
  uint32_t length;       // time units
  KeyframeTrack* tracks; // track_count entries
  uint32_t event_count;  // at most 8, in increasing time
  float event_times[G3D_CLIP_MAX_EVENTS];
  int32_t event_ids[G3D_CLIP_MAX_EVENTS];
};

using G3dClipLoadHook = KeyframeAnimation* (*)(const char* file_name);
using G3dClipFreeHook = void (*)(KeyframeAnimation* clip);

G3dClipLoadHook g3d_anim_set_load_hook(G3dClipLoadHook hook);
G3dClipFreeHook g3d_anim_set_free_hook(G3dClipFreeHook hook);

void g3d_anim_init(KeyframeAnimation* clip);
KeyframeAnimation* g3d_anim_load(const char* file_name);
// 1 loaded, 0 failed with a diagnostic naming the file and line; what was built
// stays in the record for g3d_anim_free_tracks.
int32_t g3d_anim_parse(const char* file_name, KeyframeAnimation* clip);
void g3d_anim_free(KeyframeAnimation* clip);
void g3d_anim_free_tracks(KeyframeAnimation* clip);
