// Hearing: the spread through the rooms, the queue's bounds and the tick's
// timing.
#include "ai_fixture.h"

namespace {

class Hearing : public AiWorldTest {
 protected:
  // Gives -1 when the sector has no record from the last pass, which keeps "not reached" apart
  // from 0, a sector that was reached but is silent on this channel.
  static float Level(int sector, int channel) {
    const HearingRecord* r = noise_record(SectorAt(sector));
    return r ? r->loudness[channel] : -1.0f;
  }
  // The position is the same whatever the sector; the levels the tests expect follow from the
  // sector alone.
  static void Emit(int sector, float loudness, int channel = NOISE_ALARM, GameObject* source = nullptr) {
    const Vec3 at{2.0f, 2.0f, 1.0f};
    ASSERT_EQ(noise_emit(SectorAt(sector), &at, channel, loudness, source), 1);
  }
};

// The loss of 1 shows one room late: 5 leaves A and is heard as 5 in B, and 1 comes off before C
// hears 4.
TEST_F(Hearing, ChainLosesThePartnersAttenuationOnThePassOn) {
  Emit(kA, 5.0f);
  Tick();
  EXPECT_FLOAT_EQ(Level(kA, NOISE_ALARM), 5.0f);
  EXPECT_FLOAT_EQ(Level(kB, NOISE_ALARM), 5.0f) << "B hears the level that left A";
  EXPECT_FLOAT_EQ(Level(kC, NOISE_ALARM), 4.0f);
  EXPECT_FLOAT_EQ(Level(kShut, NOISE_ALARM), 5.0f) << "closed links pass sound";
  EXPECT_EQ(Level(kHall, NOISE_ALARM), -1.0f) << "an unconnected room has no record this pass";
  EXPECT_EQ(Level(kC, NOISE_SPOTTING), 0.0f);
}

TEST_F(Hearing, TwoNoisesKeepTheLouderPerSector) {
  // C's own 2 gives way to the 4 arriving from A, although C's noise was queued first.
  Emit(kC, 2.0f);
  Emit(kA, 5.0f);
  Tick();
  EXPECT_FLOAT_EQ(Level(kA, NOISE_ALARM), 5.0f);
  EXPECT_FLOAT_EQ(Level(kC, NOISE_ALARM), 4.0f);
  // From C the 3 reaches B as 3 and A as 2, which beats A's own 1. The earlier 5 in A is gone, so
  // levels do not carry over between passes.
  Emit(kC, 3.0f);
  Emit(kA, 1.0f);
  Tick();
  EXPECT_FLOAT_EQ(Level(kC, NOISE_ALARM), 3.0f);
  EXPECT_FLOAT_EQ(Level(kB, NOISE_ALARM), 3.0f);
  EXPECT_FLOAT_EQ(Level(kA, NOISE_ALARM), 2.0f) << "the quieter noise stops where the louder was";
}

TEST_F(Hearing, TheThirtyThirdNoiseIsDroppedAndTheTickEmptiesTheQueue) {
  const Vec3 at{2, 2, 1};
  for (int i = 0; i < NOISE_QUEUE_MAX; ++i) EXPECT_EQ(noise_emit(SectorAt(kA), &at, 0, 1.0f, nullptr), 1);
  EXPECT_EQ(noise_emit(SectorAt(kA), &at, 0, 1.0f, nullptr), 0);
  EXPECT_EQ(noise_count, NOISE_QUEUE_MAX);
  Tick();
  EXPECT_EQ(noise_count, 0) << "no controller was reached";
  EXPECT_EQ(noise_emit(SectorAt(kA), &at, 0, 1.0f, nullptr), 1);
}

TEST_F(Hearing, ANoiseJustAfterATickWaitsMoreThanASecond) {
  Tick();
  uint32_t tick_at = clock_game_ms;
  Emit(kA, 3.0f);
  uint32_t pass = noise_pass;
  // The pass runs when more than 1000 ms have gone by, so a noise queued right after a tick waits
  // for the first update beyond that, here at 1033.
  clock_game_ms = tick_at + 1000;
  sched_update();
  EXPECT_EQ(noise_pass, pass) << "exactly 1000 ms is not yet past";
  EXPECT_EQ(noise_count, 1);
  clock_game_ms = tick_at + 1033;
  sched_update();
  EXPECT_EQ(noise_pass, pass + 1);
  EXPECT_EQ(noise_count, 0);
}

TEST_F(Hearing, RefusedWithoutSectorChannelOrRunningAi) {
  const Vec3 at{2, 2, 1};
  EXPECT_EQ(noise_emit(nullptr, &at, 0, 5.0f, nullptr), 0);
  EXPECT_EQ(noise_emit(SectorAt(kA), &at, 3, 5.0f, nullptr), 0);
  aictl_level_end();
  EXPECT_EQ(noise_emit(SectorAt(kA), &at, 0, 5.0f, nullptr), 0);
  EXPECT_EQ(noise_count, 0);
}

TEST_F(Hearing, ReachedCreaturesWakeAndSectorlessOnesAreSkipped) {
  // The profile has no rules in this test, so the waking comes from the delivery of the message
  // and not from a behaviour.
  AiController* heard = Creature({2, 2, 1}, kB, AI_STATE_AT_ATTACH);
  AiController* far = Creature({2, 22, 1}, kHall, AI_STATE_AT_ATTACH);
  AiController* lost = Creature({2, 2, 1}, kA, AI_STATE_AT_ATTACH);
  ASSERT_TRUE(heard && far && lost);
  // Its position is still inside the room where the noise is loudest, but without a sector there
  // is no level to look up.
  obj_leave_sector(lost->object);
  Emit(kA, 5.0f);
  Tick();
  EXPECT_EQ(heard->state, AI_CALM) << "message 2 woke it";
  EXPECT_EQ(far->state, AI_STATE_AT_ATTACH);
  EXPECT_EQ(lost->state, AI_STATE_AT_ATTACH);
}

}  // namespace
