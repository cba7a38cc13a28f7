/*
 * Evaluates looping keyframe tracks and edits whole clips: reversing, copying, rescaling and
 * adding events. Each key stores its pose plus the rates of change towards the next key, and
 * evaluation relies on those stored rates. Code that changes key times or poses must therefore run
 * KeyframeTrackComputeSlopes afterwards, with the clip length that applies from then on. Key and
 * track arrays come from the host's allocator and must go back to it.
 */
#include "game/keyframe_tools.h"

#include <cmath>
#include <cstring>

#include "front/front_tuning.h"
#include "g3d/vec3.h"
#include "platform/runtime.h"

namespace {

bool any_nonzero(const Vec3& v) { return v.x != 0.0f || v.y != 0.0f || v.z != 0.0f; }

void clear_rates(Keyframe* key) {
  key->position_rate = {0, 0, 0};
  key->rotation_rate = {0, 0, 0};
  // With the flags at 0 the evaluation holds the key's pose and does not look at its rates.
  key->flags = 0;
}

void pose_of(const Keyframe& key, Vec3* position, Vec3* rotation) {
  *position = key.position;
  *rotation = key.rotation;
}

}  // namespace

// The last key leads back to the first, which is taken to come round again at `length`. With
// length 10 and keys at 0 and 6, the last gap is 4, so a position going from 8 back to 0 gets a
// rate of -2.
void KeyframeTrackComputeSlopes(KeyframeTrack* track, float length) {
  if (!track->keys || track->key_count == 0) return;
  if (track->key_count == 1) {
    clear_rates(&track->keys[0]);
    return;
  }
  for (uint32_t i = 0; i < track->key_count; ++i) {
    Keyframe* key = &track->keys[i];
    const uint32_t n = (i + 1) % track->key_count;
    const Keyframe& next = track->keys[n];
    const float next_time = n == 0 ? length : next.time;
    const float gap = next_time - key->time;
    clear_rates(key);
    // Two keys at the same time, or a last key exactly at `length`, would divide by zero; the key
    // keeps zero rates and holds its pose.
    if (gap == 0.0f) continue;
    key->position_rate = {(next.position.x - key->position.x) / gap, (next.position.y - key->position.y) / gap,
                          (next.position.z - key->position.z) / gap};
    // Angles wrap round, so they are not simply subtracted like the positions.
    key->rotation_rate = {g3d_angle_difference(key->rotation.x, next.rotation.x) / gap,
                          g3d_angle_difference(key->rotation.y, next.rotation.y) / gap,
                          g3d_angle_difference(key->rotation.z, next.rotation.z) / gap};
    if (any_nonzero(key->position_rate)) key->flags |= G3D_KEY_MOVES;
    if (any_nonzero(key->rotation_rate)) key->flags |= G3D_KEY_TURNS;
  }
}

// Finds the first key not earlier than `time` and moves on from the key before it by that key's
// rates. A track without keys gives a zero pose, and a single key gives its own pose at any time.
void KeyframeTrackEvaluate(const KeyframeTrack* track, float length, float time, Vec3* position,
                           Vec3* rotation) {
  *position = {0, 0, 0};
  *rotation = {0, 0, 0};
  if (!track->keys || track->key_count == 0) return;
  // Wraps later times into the loop: with length 10, time 23 becomes 3 and time 10 becomes 0.
  // Negative times are not wrapped and end up at the first key's pose.
  if (length > 0.0f && time >= length) time -= std::floor(time / length) * length;
  uint32_t i = 0;
  while (i < track->key_count && track->keys[i].time < time) ++i;
  if (track->key_count == 1) return pose_of(track->keys[0], position, rotation);
  // A time just short of a key takes that key's pose directly, free of the rounding that comes
  // with adding up rates.
  if (i < track->key_count && std::fabs(track->keys[i].time - time) <= kKeySnapTolerance)
    return pose_of(track->keys[i], position, rotation);
  if (i == 0) return pose_of(track->keys[0], position, rotation);
  const Keyframe& base = track->keys[i - 1];
  const float delta = time - base.time;
  *position = base.position;
  *rotation = base.rotation;
  if (base.flags & G3D_KEY_MOVES)
    *position = {base.position.x + delta * base.position_rate.x, base.position.y + delta * base.position_rate.y,
                 base.position.z + delta * base.position_rate.z};
  if (base.flags & G3D_KEY_TURNS)
    *rotation = {base.rotation.x + delta * base.rotation_rate.x, base.rotation.y + delta * base.rotation_rate.y,
                 base.rotation.z + delta * base.rotation_rate.z};
}

// Replaces the keys by `n` new ones, one per time unit, sampled backwards. With n at 10, key 1
// takes the pose at 9 and key 9 the pose at 1, while key 0 samples time 10, which wraps to the
// start. Tracks with fewer than two keys look the same reversed and are left alone, as is the
// track when the allocation fails.
void KeyframeTrackResampleReversed(KeyframeTrack* track, uint32_t n) {
  if (track->key_count < 2 || n == 0) return;
  HostServices* host = sys_services();
  auto* keys = static_cast<Keyframe*>(host->Allocate(sizeof(Keyframe) * n));
  if (!keys) return;
  const float length = float(n);
  for (uint32_t i = 0; i < n; ++i) {
    std::memset(&keys[i], 0, sizeof(Keyframe));
    keys[i].time = float(i);
    KeyframeTrackEvaluate(track, length, float(n - i), &keys[i].position, &keys[i].rotation);
  }
  // The old keys can go only now, since each sample in the loop was read from them.
  host->Free(track->keys);
  track->keys = keys;
  track->key_count = n;
  // The new keys were zeroed, so until this call they have neither rates nor flags.
  KeyframeTrackComputeSlopes(track, length);
}

void KeyframeAnimationReverse(KeyframeAnimation* clip) {
  if (!clip || clip->length < 2) return;
  if (clip->length > kReverseMaxLength) {
    SYS_REPORT("clip %.31s: length %u is too long to reverse", clip->name, clip->length);
    return;
  }
  for (uint32_t t = 0; clip->tracks && t < clip->track_count; ++t)
    KeyframeTrackResampleReversed(&clip->tracks[t], clip->length);
  const uint32_t events = clip->event_count < G3D_CLIP_MAX_EVENTS ? clip->event_count : G3D_CLIP_MAX_EVENTS;
  // Event times are mirrored within the clip: in a clip of length 20, an event at 5 moves to 15.
  // The order of the entries in the array does not change.
  for (uint32_t e = 0; e < events; ++e) clip->event_times[e] = float(clip->length) - clip->event_times[e];
}

// Makes a deep copy with its own tracks and keys, which the caller must free. If an allocation
// fails, what was made so far is released and null is returned.
KeyframeAnimation* KeyframeAnimationClone(const KeyframeAnimation* clip) {
  if (!clip) return nullptr;
  HostServices* host = sys_services();
  auto* copy = static_cast<KeyframeAnimation*>(host->Allocate(sizeof(KeyframeAnimation)));
  if (!copy) return nullptr;
  std::memcpy(copy, clip, sizeof(KeyframeAnimation));
  copy->tracks = nullptr;
  if (!clip->tracks || clip->track_count == 0) return copy;
  copy->tracks = static_cast<KeyframeTrack*>(host->Allocate(sizeof(KeyframeTrack) * clip->track_count));
  if (!copy->tracks) {
    host->Free(copy);
    return nullptr;
  }
  std::memcpy(copy->tracks, clip->tracks, sizeof(KeyframeTrack) * clip->track_count);
  // The byte copy brought over the source's key pointers. Clearing them all first means that a
  // track skipped below does not share keys with the source, and that the cleanup never frees the
  // source's arrays.
  for (uint32_t t = 0; t < clip->track_count; ++t) copy->tracks[t].keys = nullptr;
  for (uint32_t t = 0; t < clip->track_count; ++t) {
    const KeyframeTrack& from = clip->tracks[t];
    if (!from.keys || from.key_count == 0) continue;
    auto* keys = static_cast<Keyframe*>(host->Allocate(sizeof(Keyframe) * from.key_count));
    if (!keys) {
      for (uint32_t u = 0; u < t; ++u) host->Free(copy->tracks[u].keys);
      host->Free(copy->tracks);
      host->Free(copy);
      return nullptr;
    }
    std::memcpy(keys, from.keys, sizeof(Keyframe) * from.key_count);
    copy->tracks[t].keys = keys;
  }
  return copy;
}

// Appends without sorting by time; once the clip holds G3D_CLIP_MAX_EVENTS, a further event is
// dropped silently.
void KeyframeAnimationAddEvent(KeyframeAnimation* clip, float time, int32_t id) {
  if (!clip || clip->event_count >= G3D_CLIP_MAX_EVENTS) return;
  clip->event_times[clip->event_count] = time;
  clip->event_ids[clip->event_count] = id;
  ++clip->event_count;
}

void KeyframeAnimationAddEndEvent(KeyframeAnimation* clip, int32_t id) {
  // Needed here as well, because the length is read before KeyframeAnimationAddEvent makes its own
  // null check.
  if (!clip) return;
  KeyframeAnimationAddEvent(clip, float(clip->length) * kEndEventFactor, id);
}

void KeyframeAnimationRescale(KeyframeAnimation* clip, uint32_t new_length) {
  if (!clip || !clip->tracks) return;
  const float from = float(clip->length), to = float(new_length);
  for (uint32_t t = 0; t < clip->track_count; ++t) {
    KeyframeTrack* track = &clip->tracks[t];
    if (!track->keys || track->key_count == 0) continue;
    // A clip of length 0 offers nothing to scale by and would divide by zero below, so such a
    // track is cut down to its first key, at time 0.
    if (track->key_count == 1 || clip->length == 0) {
      track->key_count = 1;
      track->keys[0].time = 0.0f;
      clear_rates(&track->keys[0]);
      continue;
    }
    for (uint32_t k = 0; k < track->key_count; ++k) track->keys[k].time = to * track->keys[k].time / from;
    // The rates are per time unit and must follow the new times: going from length 10 to 30, a key
    // at 4 moves to 12 and its rates fall to a third.
    KeyframeTrackComputeSlopes(track, to);
  }
}
