// Voices: the limit and stealing, counts over many cycles, positions, pan and
// range, objects, fades and the ambient loop.
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/camera.h"
#include "voice_fixture.h"

namespace {

using SoundVoices = VoiceTest;

// The listener stands here unless a test moves it, so a sound at this point has distance 0.
const Vec3 kHere = {0, 0, 0};

// The limit equals the number of voice records, so all of them are playing. Looping voices can't
// be stolen, which leaves a one-shot with nowhere to go, in 2D or at a point.
TEST_F(SoundVoices, ThirtyTwoLoopsAtLimitThirtyTwoStealNothing) {
  Start(true, 32);
  for (int i = 0; i < 32; ++i) ASSERT_NE(sfx_play(tone, 1, 0, SFX_LOOP), nullptr) << i;
  EXPECT_EQ(sfx_playing_count, 32);
  EXPECT_EQ(sfx_play(tone, 1, 0, 0), nullptr);
  EXPECT_EQ(sfx_play_at(tone, &kHere, nullptr, 1, 1, 10, 0), nullptr);  // no free record
  EXPECT_EQ(sfx_playing_count, 32);
  for (const Voice& v : sfx_voices) EXPECT_TRUE(v.flags & SFX_PLAYING);
}

TEST_F(SoundVoices, AtLimitEightOneShotsStealAndLoopsWait) {
  Voice* first = sfx_play(tone, 1, 0, 0);
  // The ninth sound may reuse the same record, so the pointer can't tell whether the first voice
  // is gone. Its handle can, because a stale handle finds nothing.
  uint32_t first_handle = first->handle;
  for (int i = 1; i < 8; ++i) ASSERT_NE(sfx_play(tone, 1, 0, 0), nullptr);
  ASSERT_NE(sfx_play(tone, 1, 0, 0), nullptr);  // the ninth steals the first
  EXPECT_EQ(sfx_voice_by_handle(first_handle), nullptr);
  EXPECT_EQ(sfx_playing_count, 8);
  sfx_stop_all();

  Voice* loops[8];
  for (Voice*& loop : loops) ASSERT_NE(loop = sfx_play(longer, 1, 0, SFX_LOOP), nullptr);
  EXPECT_EQ(sfx_play(longer, 1, 0, SFX_LOOP), nullptr);  // a ninth 2D loop is refused
  EXPECT_EQ(Used(), 8);
  Vec3 near = {1, 0, 0};
  // A loop at a point is accepted at the limit, unlike the 2D loop above: it gets a record and
  // waits. Updates do the rest, so one frame gives it a buffer, and the first frame after a place
  // is free starts it.
  Voice* waiting = sfx_play_at(longer, &near, nullptr, 1, 2, 20, SFX_LOOP);
  ASSERT_NE(waiting, nullptr);
  Frame();
  EXPECT_NE(waiting->buffer, nullptr);  // holds its buffer, silent
  EXPECT_FALSE(waiting->flags & SFX_PLAYING);
  sfx_voice_free(loops[3]);
  Frame();
  EXPECT_TRUE(waiting->flags & SFX_PLAYING);
  EXPECT_EQ(sfx_playing_count, 8);
}

// Guards the playing count and the sample's use count against drift. Three ways to start and two
// ways to end meet in all six pairings, and both counts must be back at 0 after each cycle. With a
// limit of 8, a leak of one per cycle would soon silence everything. Stopping the buffer before
// freeing checks that the count isn't lowered twice.
TEST_F(SoundVoices, TwoHundredCyclesNeverLockTheLimit) {
  GameObject o = Object(OBJ_CLASS_PROP, {1, 0, 0});
  for (int i = 0; i < 200; ++i) {
    Voice* v = i % 3 == 0   ? sfx_play(tone, 1, 0, 0)
               : i % 3 == 1 ? sfx_play_at(tone, &o.position, nullptr, 1, 1, 10, 0)
                            : sfx_play_on_object(tone, &o, 1, 1, 10, 0);
    ASSERT_NE(v, nullptr) << i;
    Frame(10);
    if (i % 2) {
      sfx_voice_free(v);
    } else {
      sfx_voice_stop_buffer(v);
      sfx_voice_free(v);
    }
    ASSERT_EQ(sfx_playing_count, 0) << i;
    ASSERT_EQ(tone->use_count, 0u) << i;
  }
  // Played to their end, one-shots free themselves.
  for (int i = 0; i < 8; ++i) sfx_play(tone, 1, 0, 0);
  // The frames cover 600 ms, long enough for the eight sounds to end and be freed by the update.
  for (int i = 0; i < 12; ++i) Frame(50);
  EXPECT_EQ(sfx_playing_count, 0);
  EXPECT_EQ(Used(), 0);
  EXPECT_EQ(tone->use_count, 0u);
  EXPECT_EQ(sfx_sample_unload(tone), 1);  // evictable again
}

// At distance 0 there is no direction to divide out, so the offset has to be exactly 0 and both
// sides equally loud. Distance is checked when the voice starts and again after the update,
// because either could get it wrong.
TEST_F(SoundVoices, SourceAtTheListenerIsCentredAtEverySite) {
  Start(false, 8);
  GameObject o = Object(OBJ_CLASS_PROP, kHere);
  Voice* at = sfx_play_at(tone, &kHere, nullptr, 1, 1, 10, SFX_LOOP);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->distance, 0.0f);
  Voice* on = sfx_play_on_object(tone, &o, 1, 1, 10, 0);
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->distance, 0.0f);
  StereoLevel level = Frame();
  for (Voice* v : {at, on}) {
    EXPECT_EQ(v->distance, 0.0f);
    EXPECT_EQ(v->offset.x, 0.0f);
    EXPECT_EQ(v->offset.y, 0.0f);
  }
  // Comes before the balance check, since silence would pass as centred too.
  EXPECT_GT(level.left, 1000);
  EXPECT_NEAR(level.left, level.right, level.left * 0.01);
}

TEST_F(SoundVoices, FarCoordinateStillPansWithinRange) {
  Start(false, 8);
  Vec3 far_right = {30, 1, 0};
  Voice* v = sfx_play_at(longer, &far_right, nullptr, 1, 1, 20, SFX_LOOP);
  ASSERT_NE(v, nullptr);
  Frame();
  // The source is 30 away but the range is 20, so the distance is held near 20. The direction is
  // still scaled by the true length: 30 / 30.02 is almost 1, which keeps the pan in range.
  EXPECT_NEAR(v->distance, 20.0f, 0.05f);
  float length = std::sqrt(v->offset.x * v->offset.x + v->offset.y * v->offset.y);
  EXPECT_NEAR(length, 1.0f, 0.1f);  // a unit vector, so pan = x lies in -1..1
  EXPECT_GT(v->offset.x, 0.8f);
}

// With no listener, a sound at a point is refused even as a loop. A loop on an object does start,
// since it can be placed later, and carries a distance of 50, beyond its range of 10, until then.
TEST_F(SoundVoices, WithoutACameraOneShotsGiveNoneAndLoopsStart) {
  has_listener = false;
  GameObject o = Object(OBJ_CLASS_PROP, {1, 0, 0});
  EXPECT_EQ(sfx_play_at(tone, &o.position, nullptr, 1, 1, 10, 0), nullptr);
  EXPECT_EQ(sfx_play_at(tone, &o.position, nullptr, 1, 1, 10, SFX_LOOP), nullptr);
  EXPECT_EQ(sfx_play_on_object(tone, &o, 1, 1, 10, 0), nullptr);
  Voice* loop = sfx_play_on_object(tone, &o, 1, 1, 10, SFX_LOOP);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->distance, 50.0f);
  EXPECT_NE(sfx_play(tone, 1, 0, 0), nullptr);  // 2D needs no listener
  Frame();  // nothing is updated without a listener
  EXPECT_EQ(loop->buffer, nullptr);
}

TEST_F(SoundVoices, CirclingSourceAlternatesLeftAndRight) {
  // Runs the same circle with 3D buffers and without, because left and right are worked out in
  // different ways.
  for (bool with_3d : {true, false}) {
    Start(with_3d, 8);
    GameObject o = Object(OBJ_CLASS_PROP, {4, 0, 0});
    Voice* v = sfx_play_on_object(longer, &o, 1, 1, 40, SFX_LOOP);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->buffer3d != nullptr, false);  // taken by the first update
    for (int turn = 0; turn < 4; ++turn) {
      // Even turns put the source at x = 4, on the right, and odd turns at -4. The level is
      // measured after a short frame of its own, so sound from the old side isn't mixed in.
      o.position = {turn % 2 ? -4.0f : 4.0f, 0.5f, 0};
      Frame(20);  // settle the new position
      StereoLevel level = Frame(100);
      EXPECT_EQ(v->buffer3d != nullptr, with_3d);
      if (turn % 2) {
        EXPECT_GT(level.left, level.right * 1.2) << with_3d << " " << turn;
      } else {
        EXPECT_GT(level.right, level.left * 1.2) << with_3d << " " << turn;
      }
    }
    // The object exists for one pass of the loop, so its voice must stop before it goes out of
    // scope.
    sfx_stop_all();
  }
}

// The limit refuses the same sample on the same creature until its length has passed on the game
// clock. The protected flag gets round it, and an ordinary object isn't limited at all.
TEST_F(SoundVoices, RepeatLimitAndProtection) {
  GameObject crawler = Object(OBJ_CLASS_CREATURE, {1, 0, 0});
  ASSERT_NE(sfx_play_on_object(tone, &crawler, 1, 1, 10, SFX_REPEAT_LIMITED), nullptr);
  EXPECT_EQ(sfx_play_on_object(tone, &crawler, 1, 1, 10, SFX_REPEAT_LIMITED), nullptr);
  EXPECT_NE(sfx_play_on_object(tone, &crawler, 1, 1, 10, SFX_REPEAT_LIMITED | SFX_PROTECTED), nullptr);
  // Moves the clock by exactly one length, which must already be enough.
  clock_game_ms += tone->length_ms;
  EXPECT_NE(sfx_play_on_object(tone, &crawler, 1, 1, 10, SFX_REPEAT_LIMITED), nullptr);
  GameObject crate = Object(OBJ_CLASS_PROP, {1, 0, 0});  // only creatures and players are limited
  EXPECT_NE(sfx_play_on_object(tone, &crate, 1, 1, 10, SFX_REPEAT_LIMITED), nullptr);
  EXPECT_NE(sfx_play_on_object(tone, &crate, 1, 1, 10, SFX_REPEAT_LIMITED), nullptr);
}

TEST_F(SoundVoices, RemovedObjectStopsItsLoopsAndLeavesOneShots) {
  GameObject o = Object(OBJ_CLASS_PROP, {2, 0, 0});
  Voice* loop = sfx_play_on_object(longer, &o, 1, 1, 10, SFX_LOOP);
  Voice* shot = sfx_play_on_object(longer, &o, 1, 1, 10, 0);
  Frame();
  uint32_t loop_handle = loop->handle;
  // The loop ends with its object, while the one-shot is cut loose and becomes a sound at the
  // object's last position. Moving the object to 100 afterwards shows that no link is left, as the
  // point stays at 2.
  sfx_object_removed(&o);
  EXPECT_EQ(sfx_voice_by_handle(loop_handle), nullptr);
  EXPECT_EQ(shot->object, nullptr);
  EXPECT_TRUE(shot->flags & SFX_AT_POINT);
  EXPECT_FALSE(shot->flags & SFX_ON_OBJECT);
  o.position = {100, 0, 0};
  Frame();
  EXPECT_TRUE(shot->flags & SFX_PLAYING);
  EXPECT_EQ(shot->point.x, 2.0f);
}

// The fade goes from 1 to 0 in 0.1 s, so the first 50 ms leave 0.5 and the next 50 reach 0. The
// voice must go on that same frame, or a silent loop would keep its place in the limit.
TEST_F(SoundVoices, FadeDownWithFreeFlagFreesOnTheFrameItReachesZero) {
  Voice* v = sfx_play(longer, 1, 0, SFX_LOOP);
  ASSERT_EQ(sfx_volume_fade(v, 0, 0.1f), 1);
  v->flags |= SFX_FREE_AT_ZERO;
  uint32_t handle = v->handle;
  Frame(50);
  EXPECT_NE(sfx_voice_by_handle(handle), nullptr);
  EXPECT_NEAR(v->volume, 0.5f, 1e-4f);
  Frame(50);
  EXPECT_EQ(sfx_voice_by_handle(handle), nullptr);
  EXPECT_EQ(sfx_playing_count, 0);
}

TEST_F(SoundVoices, HandlesSkipZeroAndCarryThePlayerSlot) {
  sfx_player_slot = 1;
  // More rounds than the 65536 values of the low half, so the counter wraps and has to step over
  // 0. The high half is the player slot plus one, here 2. No voice ever has handle 0, so a lookup
  // of it finds nothing.
  for (int i = 0; i < 65540; ++i) {
    Voice* v = sfx_voice_alloc(tone, 0);
    ASSERT_NE(v->handle & 0xFFFF, 0u) << i;
    ASSERT_EQ(v->handle >> 16, 2u);
    sfx_voice_free(v);
  }
  sfx_player_slot = 0;
  EXPECT_EQ(sfx_voice_by_handle(0), nullptr);
}

// The distance grows by half when exactly one side is in liquid, from 4 to 6, and stays 4 when
// both are or neither is. The tolerance of a tenth keeps the two results apart: 4.4 at most
// against 5.4 at least.
TEST_F(SoundVoices, LiquidOnOneSideSoundsFurther) {
  struct Row {
    Sector* source;
    Sector* listener_sector;
    float distance;
  } rows[] = {{&dry, &dry, 4}, {&liquid, &dry, 6}, {&dry, &liquid, 6}, {&liquid, &liquid, 4}};
  for (const Row& r : rows) {
    listener.sector = r.listener_sector;
    Vec3 at = {0, 4, 0};
    Voice* v = sfx_play_at(longer, &at, r.source, 1, 1, 20, SFX_LOOP);
    ASSERT_NE(v, nullptr);
    Frame();
    EXPECT_NEAR(v->distance, r.distance, r.distance * 0.1f);
    sfx_voice_free(v);
  }
}

TEST_F(SoundVoices, AmbientLoopFollowsTheListenersSector) {
  Sector a{}, b{}, c{};
  a.ambient_sample = b.ambient_sample = longer;
  a.ambient_volume = 0.8f;
  b.ambient_volume = 0.4f;
  c.ambient_sample = tone;
  c.ambient_volume = 1.0f;
  listener.sector = &a;
  Frame();
  Voice* ambient = sfx_ambient_voice;
  ASSERT_NE(ambient, nullptr);
  EXPECT_TRUE(ambient->flags & SFX_LOOP);
  // Twelve frames are enough for a fade to finish, here and below.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_FLOAT_EQ(ambient->volume, 0.8f);
  listener.sector = &b;  // same sample: kept, faded
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(sfx_ambient_voice, ambient);
  EXPECT_FLOAT_EQ(ambient->volume, 0.4f);
  listener.sector = &c;  // another: the old fades out and goes
  // Taken before the frames run, because by the end sfx_ambient_voice points to the new sector's
  // loop and the old record may be in use again.
  uint32_t old = ambient->handle;
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(sfx_voice_by_handle(old), nullptr);
  ASSERT_NE(sfx_ambient_voice, nullptr);
  EXPECT_EQ(sfx_ambient_voice->sample, tone);
  // The listener stays in sector c while its sample is taken away, so this also covers a change
  // within one sector. The loop fades out, and no record stays in use.
  sfx_set_sector_ambient(&c, nullptr, 0);
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(sfx_ambient_voice, nullptr);
  EXPECT_EQ(Used(), 0);
}

TEST_F(SoundVoices, PauseAndResumeAll) {
  Voice* v = sfx_play(longer, 1, 0, SFX_LOOP);
  // The voice isn't freed by the pause: it keeps its record and a flag, and is heard again after
  // resuming.
  sfx_pause_all();
  EXPECT_TRUE(v->flags & SFX_PAUSED);
  EXPECT_LT(Frame().left, 1.0);
  sfx_resume_all();
  EXPECT_FALSE(v->flags & SFX_PAUSED);
  EXPECT_GT(Frame().left, 1000.0);
}

}  // namespace

namespace {

TEST_F(SoundVoices, TheCurrentCameraIsTheListener) {
  // Drops the fixture's listener, so that positions come from the current camera again.
  sfx_listener_reset();
  CameraSlot* saved = cam_current;
  cam_current = nullptr;
  Vec3 at = {10, 0, 0};
  EXPECT_EQ(sfx_play_at(tone, &at, nullptr, 1, 1, 20, 0), nullptr);  // no camera
  CameraSlot camera{};
  camera.type = CAM_FIRST_PERSON;
  camera.placement = g3d_matrix_identity;
  camera.position = {9, 0, 0};
  camera.sector = &dry;
  cam_current = &camera;
  Voice* v = sfx_play_at(tone, &at, nullptr, 1, 1, 20, 0);
  ASSERT_NE(v, nullptr);
  // The camera is at x = 9 and the sound at 10, which makes the distance 1. With an identity
  // placement x points right, so the offset is almost entirely x.
  EXPECT_NEAR(v->distance, 1.0f, 0.1f);
  EXPECT_GT(v->offset.x, 0.9f);
  // The camera is a local variable, so the global pointer must not outlive the test.
  cam_current = saved;
}

TEST_F(SoundVoices, SoundsOnMoversAndThePlayerMakeNoises) {
  // Starts the AI afresh, so that the noise queue is ready and holds nothing from before.
  aictl_shutdown();
  ASSERT_EQ(aictl_init(), 1);
  ASSERT_EQ(aictl_level_start(), 1);
  noise_count = 0;
  GameObject prop = Object(OBJ_CLASS_PROP, kHere);
  GameObject mover = Object(OBJ_CLASS_SCENERY, kHere);
  prop.sector = mover.sector = &dry;
  // The motion kind is what makes this object noisy. The prop plays the same sound from the same
  // place and adds nothing to the queue.
  mover.motion_kind = OBJ_MOTION_MOVER;
  ASSERT_NE(sfx_play_on_object(tone, &prop, 1, 1, 10, 0), nullptr);
  EXPECT_EQ(noise_count, 0);
  ASSERT_NE(sfx_play_on_object(tone, &mover, 1, 1, 10, 0), nullptr);
  ASSERT_EQ(noise_count, 1);
  EXPECT_EQ(noise_queue[0].channel, NOISE_SPOTTING);
  EXPECT_FLOAT_EQ(noise_queue[0].loudness, 10.0f) << "the far distance";
  EXPECT_EQ(noise_queue[0].source, &mover);
  noise_count = 0;
  aictl_level_end();
  aictl_shutdown();
}

}  // namespace
