/*
 * Checks which calls the music module makes on the track player, and in which order, as requests,
 * volumes and time change. A recorder is installed in the player's place: it writes each call as
 * text and keeps a flag for whether a track plays. Tests make a request, change a volume or the
 * idle time, then compare Calls(), which also empties the log. The recorder has to be in place
 * before music_init, which opens the player.
 */
#include "engine/music.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/input.h"
#include "engine_fixture.h"
#include "platform/random.h"
#include "platform/track_player.h"

namespace {

// The track player replaced by a recorder: its calls in order, and whether a
// track still plays.
class MusicTest : public EngineTest {
 protected:
  // Static, because the recorder's lambdas capture nothing and still need to reach them.
  static inline std::vector<std::string> calls;
  static inline bool opens = true;
  static inline bool playing = false;
  static inline bool plays = true;

  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
    opens = plays = true;
    playing = false;
    TrackPlayer recorder;
    recorder.open = [] { return opens; };
    recorder.close = [] { calls.push_back("close"); };
    recorder.play = [](int32_t first, int32_t last) {
      calls.push_back("play " + std::to_string(first) + "-" + std::to_string(last));
      // A play that fails leaves the player silent, so later is_playing answers agree with the
      // result given here.
      playing = plays;
      return plays;
    };
    // Written as whole percent; the added half keeps a float just below a whole number from being
    // cut down by one.
    recorder.set_volume = [](float v) { calls.push_back("volume " + std::to_string(int(v * 100 + 0.5f))); };
    recorder.stop = [] {
      calls.push_back("stop");
      playing = false;
    };
    recorder.is_playing = [] { return playing; };
    track_player_install(recorder);
    music_state = MusicState{};
    music_master_volume = music_applied_volume = 1.0f;
    music_init();
    clock_reset();
    input_idle_ms = 0;
  }
  void TearDown() override {
    // The module shuts down while the recorder is still installed, so its closing calls do not
    // reach the real player.
    music_shutdown();
    track_player_reset();
    music_state = MusicState{};
    music_master_volume = music_applied_volume = 1.0f;
    input_idle_ms = 0;
    EngineTest::TearDown();
  }
  // Emptying the log means each expectation sees just the calls made since the one before.
  static std::string Calls() {
    std::string all;
    for (const std::string& c : calls) all += (all.empty() ? "" : ", ") + c;
    calls.clear();
    return all;
  }
};

// In (5, 3, 0) the last track is raised to 5 and the start with it; in (2, 6, 9) the start is
// lowered to 6. The second request stops the playing track first.
TEST_F(MusicTest, RangesClampTheirStartAndLast) {
  EXPECT_TRUE(music_play_range(5, 3, 0, false));
  EXPECT_EQ(Calls(), "play 5-5");
  EXPECT_TRUE(music_play_range(2, 6, 9, false));
  EXPECT_EQ(Calls(), "stop, play 6-6");
  plays = false;
  EXPECT_FALSE(music_play_range(2, 6, 2, false));  // a missing track drops the request
  EXPECT_FALSE(music_state.active);
}

TEST_F(MusicTest, AMutedRequestStartsOnUnmuteAtItsStartTrackAndMutingKeepsIt) {
  music_set_master_volume(0.0f);
  EXPECT_EQ(Calls(), "stop, volume 0");
  EXPECT_TRUE(music_play_range(2, 6, 4, false));
  EXPECT_EQ(Calls(), "");  // stored, not played
  music_set_master_volume(0.5f);
  // The volume is set before the play, so the track does not begin at the old level.
  EXPECT_EQ(Calls(), "volume 50, play 4-6");
  // Muting while it plays keeps the request: unmuting starts it again as if just made.
  music_set_master_volume(0.0f);
  EXPECT_TRUE(music_state.active);
  EXPECT_EQ(Calls(), "stop, volume 0");
  music_set_master_volume(1.0f);
  EXPECT_EQ(Calls(), "volume 100, play 4-6");
  // The random set draws again on unmute.
  sys_srand(7);
  EXPECT_TRUE(music_play_random(10, 11, 12, 13));
  music_set_master_volume(0.0f);
  calls.clear();
  music_set_master_volume(1.0f);
  ASSERT_EQ(calls.size(), 2u);
  // All four tracks of the set begin with the digit 1, so the check holds whichever is drawn.
  EXPECT_EQ(calls[1].substr(0, 6), "play 1");
}

// Unlike muting by the master volume, a requested volume of zero drops the request. The next
// request brings the volume back to 100 by itself.
TEST_F(MusicTest, ARequestedZeroStopsTheMusicAndALaterRequestStartsIt) {
  ASSERT_TRUE(music_play_range(3, 3, 3, true));
  calls.clear();
  music_set_volume(0.0f);
  EXPECT_EQ(Calls(), "volume 0, stop");
  EXPECT_FALSE(music_state.active);
  EXPECT_TRUE(music_play_range(3, 3, 3, true));
  EXPECT_EQ(Calls(), "volume 100, play 3-3");
}

TEST_F(MusicTest, AFinishedTrackRestartsOnlyAfterIdleInputOrWhenForced) {
  ASSERT_TRUE(music_play_range(2, 3, 2, true));
  calls.clear();
  playing = false;  // the range ended
  // Puts the game time well past the start, so that the first look for a finished track is due.
  clock_game_s = 10.0f;
  input_idle_ms = 500;  // the player is busy
  music_update(0);
  EXPECT_EQ(Calls(), "");
  input_idle_ms = 2500;
  music_update(0);
  EXPECT_EQ(Calls(), "play 2-3");  // a restart plays the whole range
  playing = false;
  music_update(0);
  EXPECT_EQ(Calls(), "");  // the next look is a check interval away
  // No idle time and no interval has passed, so the restart here comes from the argument 1 alone.
  input_idle_ms = 0;
  music_update(1);
  EXPECT_EQ(Calls(), "play 2-3");
}

TEST_F(MusicTest, AFailedOpenMakesTheVolumeCallsDoNothing) {
  // SetUp has already opened the player, so the module is shut down and started again with an open
  // that fails.
  music_shutdown();
  opens = false;
  music_init();
  calls.clear();
  EXPECT_FALSE(music_state.open);
  music_set_volume(0.3f);
  music_set_master_volume(0.5f);
  EXPECT_EQ(Calls(), "");
  // The applied volume records what the player was given, so with no player it must stay at its
  // old value.
  EXPECT_EQ(music_applied_volume, 1.0f);
}

}  // namespace
