/*
 * Checks the frame clock, the engine's state words and the frame stamp. Time is driven by hand: a
 * test sets now_ms and calls clock_update, mostly through FrameAt, so each delta is exact. The
 * clock and the state words are globals that outlive a test, so the fixture clears the pause and
 * the options before and after each one.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine_fixture.h"

namespace {

class ClockTest : public EngineTest {
 protected:
  // The pause is cleared before clock_reset, because a reset during a pause leaves the clock
  // paused.
  void SetUp() override {
    EngineTest::SetUp();
    clock_paused = 0;
    eng_option_word = 0;
    clock_reset();
  }
  void TearDown() override {
    clock_paused = 0;
    eng_option_word = 0;
    EngineTest::TearDown();
  }
  // One frame at timer reading t; the delta it counted.
  static uint32_t FrameAt(uint32_t t) {
    now_ms = t;
    clock_update();
    return clock_delta_ms;
  }
};

// The delta is clamped to 10..500 first and scaled afterwards, so 3 ms in slow mode gives 10 x
// 0.25 = 2. Subtraction is unsigned: a wrapped timer still yields 32, while a backward step
// becomes a huge value that clamps to 500.
TEST_F(ClockTest, DeltaIsClampedAndScaled) {
  struct Case {
    uint32_t last, now, options, counted;
  } cases[] = {
      {1000, 1003, 0, 10},            // a fast frame counts 10
      {1000, 1040, 0, 40},
      {1000, 3000, 0, 500},           // a 2-second stall counts 500
      {0xFFFFFFF0u, 0x10, 0, 32},     // the timer wrapped between readings
      {5000, 4000, 0, 500},           // the timer went backwards
      {1000, 1100, ENG_OPTION_SLOW_CLOCK, 25},
      {1000, 1003, ENG_OPTION_SLOW_CLOCK, 2},  // 10 x 0.25, rounded down
      {1000, 1099, ENG_OPTION_SLOW_CLOCK, 24},
  };
  for (const Case& c : cases) {
    now_ms = c.last;
    clock_reset();
    eng_option_word = c.options;
    EXPECT_EQ(FrameAt(c.now), c.counted) << c.last << " -> " << c.now;
    EXPECT_EQ(clock_game_ms, c.counted);
    EXPECT_FLOAT_EQ(clock_delta_s, c.counted / 1000.0f);
  }
}

TEST_F(ClockTest, GameTimeAndRateFollowTheFrames) {
  now_ms = 0;
  clock_reset();
  EXPECT_EQ(clock_rate, 0.0f);
  for (uint32_t t = 33; t <= 330; t += 33) FrameAt(t);
  EXPECT_EQ(clock_game_ms, 330u);
  EXPECT_FLOAT_EQ(clock_game_s, 0.33f);
  // The rate compares the frame with 1/30 s: 33 ms gives about 1.01, slightly faster than 30
  // frames a second.
  EXPECT_FLOAT_EQ(clock_rate, (1.0f / 30.0f) / 0.033f);
  now_ms = 400;
  clock_reset();
  EXPECT_EQ(clock_game_ms, 0u);
  EXPECT_EQ(clock_delta_ms, 0u);
  EXPECT_EQ(FrameAt(450), 50u);
}

TEST_F(ClockTest, PausedSpansAreNotCounted) {
  FrameAt(100);
  now_ms = 200;
  clock_pause();
  now_ms = 5200;
  clock_pause();  // a second pause keeps the first start
  clock_resume();
  EXPECT_EQ(clock_paused, 0);
  EXPECT_EQ(FrameAt(5240), 140u);  // 100 ms before the pause, 40 after it
  clock_resume();                 // not paused: nothing
  EXPECT_EQ(FrameAt(5280), 40u);
  EXPECT_EQ(clock_game_ms, 280u);
}

TEST_F(ClockTest, ResetWhilePausedCountsOnlyTheFrameAfterTheResume) {
  now_ms = 1000;
  clock_pause();
  now_ms = 9000;  // a level load while the screen is suspended
  // The reset must also move the start of the pause. Had it stayed at 1000, the resume would skip
  // 8000 ms that the reset had already dropped, and the next delta would wrap and clamp to 500.
  clock_reset();
  EXPECT_EQ(clock_paused, 1);
  clock_resume();
  EXPECT_EQ(FrameAt(9003), 10u);  // not 500
  EXPECT_EQ(clock_game_ms, 10u);
}

TEST_F(ClockTest, StateWords) {
  eng_level_state = 1;
  eng_mode_word = ENG_MODE_FROZEN;
  eng_option_word = ENG_OPTION_DEVELOPER;
  eng_player_debug_flags = 3;
  eng_clear_state_words();
  EXPECT_EQ(eng_level_state, 0);
  EXPECT_EQ(eng_mode_word, 0u);
  EXPECT_EQ(eng_option_word, 0u);
  EXPECT_EQ(eng_player_debug_flags, 0u);
  // Difficulty is held to 0..2.
  for (auto [given, kept] : {std::pair{-1, 0}, {0, 0}, {2, 2}, {3, 2}, {7, 2}}) {
    eng_set_difficulty(given);
    EXPECT_EQ(eng_difficulty, kept) << given;
  }
  eng_difficulty = 0;
}

TEST_F(ClockTest, FrameStampWrapsToOneAndClearsTheWorldsStamps) {
  World world{};
  Sector sectors[2]{};
  Face faces[3]{};
  uint32_t vertex_stamps[4] = {7, 7, 7, 7};
  world.sector_count = 2;
  world.sectors = sectors;
  world.face_count = 3;
  world.faces = faces;
  world.vertex_count = 4;
  world.vertex_stamp = vertex_stamps;
  for (Sector& s : sectors) s.frame_stamp = 0xFFFFFFFEu;
  for (Face& f : faces) f.frame_stamp = 0xFFFFFFFEu;
  world_current = &world;
  eng_frame_stamp = 0xFFFFFFFEu;
  eng_next_frame_stamp();
  EXPECT_EQ(eng_frame_stamp, 0xFFFFFFFFu);
  EXPECT_EQ(sectors[1].frame_stamp, 0xFFFFFFFEu);  // nothing cleared before the wrap
  eng_next_frame_stamp();
  // The stamp skips 0, the value of cleared stamps; otherwise everything just cleared would look
  // current.
  EXPECT_EQ(eng_frame_stamp, 1u);
  for (const Sector& s : sectors) EXPECT_EQ(s.frame_stamp, 0u);
  for (const Face& f : faces) EXPECT_EQ(f.frame_stamp, 0u);
  EXPECT_EQ(vertex_stamps[3], 0u);
  // The world is a local, so the global must not keep its address.
  world_current = nullptr;
  eng_frame_stamp = 1;
}

}  // namespace
