/*
 * Builds small keyframe clips in memory and checks the tools that evaluate, reverse, rescale and
 * clone them and add events. Clip turns lists of poses into tracks and has the slopes computed,
 * since evaluation works from the rates stored in the keys. The tests then change a clip in place
 * and compare its keys, or the poses evaluated from it, with worked values or with a clone taken
 * beforehand. Clips and clones are both released through Free.
 */
#include <cmath>

#include "front_fixture.h"
#include "game/keyframe_tools.h"

namespace {

struct KeySpec {
  float time;
  Vec3 position;
  Vec3 rotation;
};

class KeyframeTools : public FrontTest {
 protected:
  // A clip of one track per key list, slopes computed.
  KeyframeAnimation* Clip(uint32_t length, const std::vector<std::vector<KeySpec>>& tracks) {
    // Taken from the host's allocator because Free gives the record and its tracks back through
    // the system services.
    auto* clip = static_cast<KeyframeAnimation*>(host.Allocate(sizeof(KeyframeAnimation)));
    g3d_anim_init(clip);
    clip->length = length;
    clip->track_count = clip->track_count_copy = uint32_t(tracks.size());
    clip->tracks = static_cast<KeyframeTrack*>(host.Allocate(sizeof(KeyframeTrack) * tracks.size()));
    // Zeroed so that a track without keys keeps a null key pointer, which the clone test relies
    // on.
    std::memset(clip->tracks, 0, sizeof(KeyframeTrack) * tracks.size());
    for (size_t t = 0; t < tracks.size(); ++t) {
      KeyframeTrack& track = clip->tracks[t];
      track.node = int32_t(t);
      track.key_count = uint32_t(tracks[t].size());
      if (tracks[t].empty()) continue;
      track.keys = static_cast<Keyframe*>(host.Allocate(sizeof(Keyframe) * tracks[t].size()));
      std::memset(track.keys, 0, sizeof(Keyframe) * tracks[t].size());
      for (size_t k = 0; k < tracks[t].size(); ++k) {
        track.keys[k].time = tracks[t][k].time;
        track.keys[k].position = tracks[t][k].position;
        track.keys[k].rotation = tracks[t][k].rotation;
      }
      // The clip's length is needed because the last key's rate leads round the end to the first
      // key.
      KeyframeTrackComputeSlopes(&track, float(length));
    }
    return clip;
  }
  static void Free(KeyframeAnimation* clip) {
    // The tracks go first: the record holds the only pointer to them.
    g3d_anim_free_tracks(clip);
    sys_services()->Free(clip);
  }
  static Vec3 PositionAt(const KeyframeAnimation* clip, float t, uint32_t track = 0) {
    Vec3 p, r;
    // The rotation is evaluated as well but dropped; callers compare positions only.
    KeyframeTrackEvaluate(&clip->tracks[track], float(clip->length), t, &p, &r);
    return p;
  }
};

// Pose A at 0 and pose B at half of a clip of length 10.
const std::vector<KeySpec> kTwoPoses = {{0, {0, 0, 0}, {0, 0, 0}}, {5, {10, 0, 0}, {0, 0, 90}}};

TEST_F(KeyframeTools, EvaluationWrapsSnapsAndInterpolates) {
  KeyframeAnimation* clip = Clip(10, {kTwoPoses});
  struct Row {
    float t;
    float x;
  } rows[] = {
      {0, 0}, {2.5f, 5}, {5, 10}, {7.5f, 5},     // back towards the first key at the length
      {10, 0}, {25, 10}, {12.5f, 5}, {4.9995f, 10},  // wraps; a key within the tolerance is hit
  };
  // 25 wraps to 5 and hits the second key. At 4.9995 plain interpolation would give 9.999, which
  // is outside the tolerance of 0.0001, so only snapping to the key passes.
  for (const Row& row : rows) EXPECT_NEAR(PositionAt(clip, row.t).x, row.x, 1e-4f) << "t = " << row.t;
  Free(clip);
}

TEST_F(KeyframeTools, SlopesTakeTheShortWayAndZeroGapsGiveNoRates) {
  KeyframeAnimation* clip = Clip(10, {{{0, {0, 0, 0}, {0, 0, 170}}, {4, {0, 0, 0}, {0, 0, -170}}},
                                      {{0, {1, 0, 0}, {}}, {0, {2, 0, 0}, {}}, {5, {3, 0, 0}, {}}},
                                      {{3, {1, 2, 3}, {4, 5, 6}}}});
  // From 170 to -170 the short way is +20 through 180, not -340, spread over the 4 between the
  // keys.
  EXPECT_FLOAT_EQ(clip->tracks[0].keys[0].rotation_rate.z, 20.0f / 4.0f);
  EXPECT_EQ(clip->tracks[0].keys[0].flags, G3D_KEY_TURNS);
  // Back to the first key across the end: 20 the other way, over 10 - 4 = 6.
  EXPECT_FLOAT_EQ(clip->tracks[0].keys[1].rotation_rate.z, -20.0f / 6.0f);
  EXPECT_FLOAT_EQ(clip->tracks[1].keys[0].position_rate.x, 0.0f);  // the gap to key 1 is 0
  EXPECT_EQ(clip->tracks[1].keys[0].flags, 0u);
  EXPECT_EQ(clip->tracks[2].keys[0].flags, 0u);  // one key: no rates
  EXPECT_FLOAT_EQ(PositionAt(clip, 7, 2).z, 3.0f);
  Free(clip);
}

TEST_F(KeyframeTools, ReversingResamplesPosesAndEvents) {
  KeyframeAnimation* clip = Clip(10, {kTwoPoses});
  KeyframeAnimationAddEvent(clip, 2, 7);
  // Reverse rewrites the clip in place, so the original poses are kept in a clone.
  KeyframeAnimation* before = KeyframeAnimationClone(clip);
  KeyframeAnimationReverse(clip);
  // Two keys become ten, one for each whole step of the length.
  ASSERT_EQ(clip->tracks[0].key_count, 10u);
  // The event at 2 moves to 10 - 2 = 8.
  EXPECT_FLOAT_EQ(clip->event_times[0], 8.0f);
  EXPECT_FLOAT_EQ(clip->tracks[0].keys[0].position.x, 0.0f);
  EXPECT_FLOAT_EQ(clip->tracks[0].keys[5].position.x, 10.0f);
  for (uint32_t i = 0; i < 10; ++i) {
    EXPECT_FLOAT_EQ(clip->tracks[0].keys[i].time, float(i));
    // Key i takes the old pose at 10 - i. Key 0 asks for time 10, which wraps to the first pose.
    EXPECT_NEAR(clip->tracks[0].keys[i].position.x, PositionAt(before, float(10 - i)).x, 1e-4f) << i;
  }
  KeyframeAnimationReverse(clip);
  // Both original keys lie on whole times, so resampling twice loses nothing of this clip.
  for (uint32_t i = 0; i < 10; ++i)
    EXPECT_NEAR(PositionAt(clip, float(i)).x, PositionAt(before, float(i)).x, 1e-4f) << i;
  EXPECT_FLOAT_EQ(clip->event_times[0], 2.0f);
  Free(before);
  Free(clip);
}

TEST_F(KeyframeTools, ReverseLeavesShortAndOverlongClipsAlone) {
  // 0 and 1 are too short to reverse, 4097 is the first length over the limit, and the last is the
  // largest signed 32-bit value. Only the overlong ones are reported.
  for (uint32_t length : {0u, 1u, 4097u, 0x7fffffffu}) {
    KeyframeAnimation* clip = Clip(length, {{{0, {0, 0, 0}, {}}, {0.5f, {1, 0, 0}, {}}}});
    KeyframeAnimationAddEvent(clip, 0.25f, 1);
    // Emptied each round so that the count below belongs to this clip alone.
    reports.clear();
    KeyframeAnimationReverse(clip);
    EXPECT_EQ(clip->tracks[0].key_count, 2u) << length;
    EXPECT_FLOAT_EQ(clip->event_times[0], 0.25f);
    EXPECT_EQ(Reported("too long to reverse"), length > 4096 ? 1 : 0) << length;
    Free(clip);
  }
}

TEST_F(KeyframeTools, RescaleStretchesAndLengthZeroKeepsTheFirstKey) {
  KeyframeAnimation* clip = Clip(10, {kTwoPoses, {{4, {1, 1, 1}, {}}}});
  KeyframeAnimationRescale(clip, 20);
  // Rescale ran with the old length still in the clip, giving the ratio 20 / 10; the new one is
  // stored afterwards.
  clip->length = 20;
  EXPECT_FLOAT_EQ(clip->tracks[0].keys[1].time, 10.0f);
  // The same 10 units now take 10 instead of 5, so the rate falls from 2 to 1.
  EXPECT_FLOAT_EQ(clip->tracks[0].keys[0].position_rate.x, 1.0f);
  // A lone key goes to 0 and is not stretched from 4 to 8.
  EXPECT_FLOAT_EQ(clip->tracks[1].keys[0].time, 0.0f);
  Free(clip);

  KeyframeAnimation* flat = Clip(0, {{{0, {1, 0, 0}, {}}, {0, {2, 0, 0}, {}}}});
  KeyframeAnimationRescale(flat, 30);
  // Length 0 gives no ratio to stretch by, so a single still pose remains.
  ASSERT_EQ(flat->tracks[0].key_count, 1u);
  EXPECT_FLOAT_EQ(flat->tracks[0].keys[0].time, 0.0f);
  EXPECT_FLOAT_EQ(flat->tracks[0].keys[0].position.x, 1.0f);
  EXPECT_EQ(flat->tracks[0].keys[0].flags, 0u);
  Free(flat);
}

TEST_F(KeyframeTools, CloneIsDeepAndFailsWhole) {
  KeyframeAnimation* clip = Clip(10, {kTwoPoses, {}, kTwoPoses});
  KeyframeAnimation* copy = KeyframeAnimationClone(clip);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->tracks, clip->tracks);
  EXPECT_NE(copy->tracks[0].keys, clip->tracks[0].keys);
  EXPECT_EQ(copy->tracks[1].keys, nullptr);
  // Comparing whole keys covers the computed rates and flags as well.
  EXPECT_EQ(std::memcmp(copy->tracks[2].keys, clip->tracks[2].keys, sizeof(Keyframe) * 2), 0);
  Free(copy);
  // Record, track array, two key arrays: each allocation failing in turn
  // leaves nothing behind (ASan reports a leak otherwise).
  for (int allowed = 0; allowed < 4; ++allowed) {
    // Lets this many allocations succeed before one fails; -1 turns failing off again. The empty
    // track needs no key array, hence four cases.
    fail_after = allowed;
    EXPECT_EQ(KeyframeAnimationClone(clip), nullptr) << allowed;
    fail_after = -1;
  }
  Free(clip);
}

TEST_F(KeyframeTools, EventsStopAtEight) {
  KeyframeAnimation* clip = Clip(20, {});
  for (int i = 0; i < 8; ++i) KeyframeAnimationAddEvent(clip, float(i), i);
  KeyframeAnimationAddEndEvent(clip, 16);
  // The end event would be the ninth and is dropped, leaving the eighth as it was.
  EXPECT_EQ(clip->event_count, 8u);
  EXPECT_EQ(clip->event_ids[7], 7);
  // A null clip must be ignored without a crash.
  KeyframeAnimationAddEvent(nullptr, 1, 1);
  KeyframeAnimation* other = Clip(20, {});
  KeyframeAnimationAddEndEvent(other, 16);
  EXPECT_EQ(other->event_ids[0], 16);
  // The end event lies shortly before the length, not on it.
  EXPECT_GT(other->event_times[0], 18.0f);
  EXPECT_LT(other->event_times[0], 20.0f);
  Free(other);
  Free(clip);
}

}  // namespace
