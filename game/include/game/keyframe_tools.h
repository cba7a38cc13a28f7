// Tools that edit keyframe clips in memory: key slopes, evaluation of a track
// at a time, stretching, reversing, deep copies and events. Memory comes from
// the runtime's host services table. Key times of a track increase and lie in
// [0, length); a track loops, its first key following the last at the length.
#pragma once
#include <cstdint>

#include "g3d/keyframe.h"

// Rates and flags of every key towards the next one (the first key at the
// length after the last). A zero gap, or a track of one key, gives zero rates.
void KeyframeTrackComputeSlopes(KeyframeTrack* track, float length);
// The track's pose at a time; times at or past the length wrap.
void KeyframeTrackEvaluate(const KeyframeTrack* track, float length, float time, Vec3* position,
                           Vec3* rotation);
// Replaces the keys of a track of two or more keys by n keys at times 0..n-1
// that hold the old poses at n - i; unchanged when the array cannot be made.
void KeyframeTrackResampleReversed(KeyframeTrack* track, uint32_t n);
// Plays the clip backwards: one key per time unit, events at length - time.
// Nothing for a length below 2; a clip longer than 4096 units is left as it
// is, with a trace.
void KeyframeAnimationReverse(KeyframeAnimation* clip);
// A deep copy (record, tracks, keys) or null; a failed allocation frees every
// part of the copy.
KeyframeAnimation* KeyframeAnimationClone(const KeyframeAnimation* clip);
// Appends an event unless the clip is null or holds 8 already.
void KeyframeAnimationAddEvent(KeyframeAnimation* clip, float time, int32_t id);
// An event near the clip's end (length x the end-event factor).
void KeyframeAnimationAddEndEvent(KeyframeAnimation* clip, int32_t id);
// Stretches every track's key times from the clip's length to a new one and
// recomputes the slopes; the caller sets the new length. From length 0 each
// track keeps only its first key, at time 0 with zero rates.
void KeyframeAnimationRescale(KeyframeAnimation* clip, uint32_t new_length);
