// The engine's start and shutdown, loads, level calls and frame order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/host_hooks.h"
#include "engine/lifecycle.h"
#include "engine/objects.h"
#include "engine/scheduler.h"
#include "src/tuning.h"
#include "level_fixture.h"

namespace {

using Lifecycle = LevelTest;

// One refused module does not cut the start short: eng_init goes on through the world and the
// objects and reports the failure in its result and in eng_started.
TEST_F(Lifecycle, AStartUpThatFailsFailsTheStartButStartsTheRest) {
  ASSERT_TRUE(sched_init());  // started already: its second start is refused
  eng_option_word = ENG_OPTION_DEVELOPER;
  EXPECT_FALSE(eng_init(&host));
  EXPECT_FALSE(eng_started);
  EXPECT_EQ(eng_services, &host);
  EXPECT_EQ(eng_option_word, 0u);  // the state words are cleared all the same
  EXPECT_TRUE(world_started);
  EXPECT_EQ(obj_init(), 0);  // the object module started: a second start is refused
  // The shutdown has to take down the modules that did start, since each refuses a second start
  // and the next eng_init would fail again.
  eng_shutdown();
  EXPECT_TRUE(eng_init(&host));
  EXPECT_TRUE(eng_started);
  eng_shutdown();
  EXPECT_FALSE(eng_started);
}

// The hook goes in after the load and eng_level_begin, so the log holds the frame's own module
// names and none of the level's.
TEST_F(Lifecycle, TheFrameRunsTheModulesInOrderAndFrozenOnlyObjectsAndAnimators) {
  ASSERT_TRUE(eng_init(&host));
  ASSERT_TRUE(eng_load_level(Level().c_str())) << AllReports();
  eng_level_begin();
  eng_trace_hook = Trace;
  uint32_t frames = eng_frame_counter;
  EXPECT_EQ(eng_frame(), 0);
  EXPECT_EQ(Log(), "music clock sound scheduler ai animators input objects scripts console");
  EXPECT_EQ(eng_frame_counter, frames + 1);
  log.clear();
  // With the frozen bit set, eng_frame returns 1 instead of 0, runs four modules and leaves the
  // frame counter where it was.
  eng_mode_word |= ENG_MODE_FROZEN;
  uint32_t stamp = eng_frame_stamp;
  EXPECT_EQ(eng_frame(), 1);
  EXPECT_EQ(Log(), "clock animators objects console");
  EXPECT_EQ(eng_frame_counter, frames + 1);
  log.clear();
  eng_render();
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(eng_frame_stamp, stamp);  // nothing rendered, not even a stamp
}

// Here the hook is set before the load, because the load's own order is the first thing checked.
// The second eng_level_end must log nothing, as the level is already gone.
TEST_F(Lifecycle, TheLevelStartsAndEndsItsModulesInOrder) {
  ASSERT_TRUE(eng_init(&host));
  eng_trace_hook = Trace;
  ASSERT_TRUE(eng_load_level(Level().c_str())) << AllReports();
  EXPECT_EQ(Log(), "world scheduler animators ai voices scripts input hearing portal probe weapons");
  eng_level_begin();
  log.clear();
  eng_level_end();
  EXPECT_EQ(Log(), "music hearing input scripts voices world ai animators scheduler overlays");
  log.clear();
  eng_level_end();
  EXPECT_EQ(Log(), "");
}

TEST_F(Lifecycle, LevelBeginSendsItsEventsScalesCreaturesAndShowsOneMessage) {
  struct Sent {
    int32_t event, receiver_kind, receiver_id, sender_kind, sender_id;
  };
  // The hooks are lambdas without captures, so what they record lives in statics. These outlast
  // the test body and are emptied first in case it runs again.
  static std::vector<Sent> broadcasts, sends;
  static std::vector<std::string> messages;
  broadcasts.clear();
  sends.clear();
  messages.clear();
  ScriptHooks hooks{};
  hooks.broadcast = [](int32_t e, int32_t rk, int32_t ri, int32_t sk, int32_t si) {
    broadcasts.push_back({e, rk, ri, sk, si});
  };
  hooks.send = [](ScriptInstance*, int32_t e, int32_t rk, int32_t ri, int32_t sk, int32_t si, int32_t) {
    sends.push_back({e, rk, ri, sk, si});
  };
  script_hooks_install(hooks);
  host_hooks_set_level_message([](const char* text, const char*) { messages.push_back(text); });
  ASSERT_TRUE(eng_init(&host));
  // Difficulty 0 is the one that scales creature health by kActorEasyHealth. It is set after
  // eng_init, which clears state words.
  eng_set_difficulty(0);
  ASSERT_TRUE(eng_load_level(Level().c_str())) << AllReports();
  EXPECT_EQ(eng_level_state, 1);
  GameObject* crate = &world_current->objects[0];
  GameObject* ghoul = &world_current->objects[1];
  ASSERT_EQ(ghoul->klass, OBJ_CLASS_CREATURE);
  // Read before eng_level_begin, which does the scaling; read later, the value would already hold
  // the factor.
  const float health = ghoul->actor.health;
  // The script pointer only has to be non-null here: the recording send hook ignores its instance
  // argument, so the address of a plain int will do.
  static int token;
  crate->script = reinterpret_cast<ScriptInstance*>(&token);  // a script instance, for the sender
  eng_level_begin();
  ASSERT_EQ(broadcasts.size(), 1u);
  EXPECT_EQ(broadcasts[0].event, kEventLevelStarted);
  // Both objects are in the level but just one start event is sent, to the crate, since the ghoul
  // was given no script.
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0].event, kEventObjectStart);
  EXPECT_EQ(sends[0].receiver_kind, 3);
  EXPECT_EQ(sends[0].receiver_id, crate->handle);
  EXPECT_EQ(sends[0].sender_kind, 0);
  EXPECT_EQ(sends[0].sender_id, 0);
  EXPECT_FLOAT_EQ(ghoul->actor.health, health * kActorEasyHealth);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_LE(messages[0].size(), 128u);
  EXPECT_NE(messages[0].find(world_current->name), std::string::npos);
  EXPECT_EQ(clock_game_ms, 0u);  // the set-up's time is not counted
  // The token is no real script instance, so the pointer is taken back before the tear-down runs
  // over the objects.
  crate->script = nullptr;
}

TEST_F(Lifecycle, SteadyFramesAllocateNothing) {
  ASSERT_TRUE(eng_init(&host));
  ASSERT_TRUE(eng_load_level(Level().c_str())) << AllReports();
  eng_level_begin();
  // Ten frames run first, so that buffers which grow on first use have settled before the counter
  // is set to zero.
  for (int i = 0; i < 10; ++i) eng_frame();
  allocations = 0;
  for (int i = 0; i < 100; ++i) {
    // The clock moves 33 ms a frame, about 3.3 s over the hundred, so timed work comes due inside
    // the measured stretch too.
    now_ms += 33;
    eng_frame();
    eng_render();
  }
  EXPECT_EQ(allocations, 0);
}

// A failed load must leave its world pointer null, not half filled, and must not spoil the engine
// for the load that follows.
TEST_F(Lifecycle, MissingFilesFailWithNullWorldsAndAGoodLevelStillLoads) {
  ASSERT_TRUE(eng_init(&host));
  EXPECT_FALSE(eng_load_persistent_world("missing_persistent.wld"));
  EXPECT_EQ(world_persistent, nullptr);
  EXPECT_FALSE(eng_load_level("missing_level.wld"));
  EXPECT_EQ(world_current, nullptr);
  EXPECT_FALSE(eng_level_started);
  ASSERT_TRUE(eng_load_level(Level().c_str())) << AllReports();
  EXPECT_NE(world_current, nullptr);
  EXPECT_TRUE(eng_level_started);
}

TEST_F(Lifecycle, LevelEndWorksOnceAndAStopMidLevelIsClean) {
  static int ends;
  ends = 0;
  ScriptHooks hooks{};
  hooks.level_end = [] { ++ends; };
  script_hooks_install(hooks);
  ASSERT_TRUE(eng_init(&host));
  ASSERT_TRUE(eng_load_persistent_world(WriteWorld(Joined(TwoRoomLines()), "persistent.wld").c_str()))
      << AllReports();
  // The world file does not ask for this bit in the test; a world loaded through this call carries
  // it in its flags.
  EXPECT_EQ(world_persistent->flags & 1u, 1u);
  ASSERT_TRUE(eng_load_level(Level().c_str())) << AllReports();
  eng_level_begin();
  // A mode bit is set on purpose, so that the zero expected after the level's end shows the word
  // was cleared and not merely unused.
  eng_mode_word |= ENG_MODE_RESTART_AT_START;
  for (int i = 0; i < 5; ++i) eng_frame();
  eng_level_end();
  eng_level_end();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(world_current, nullptr);
  EXPECT_EQ(eng_level_state, 0);
  EXPECT_EQ(eng_mode_word, 0u);
  // A second level, stopped mid-level by the game's stop (the fixture's tear-down).
  ASSERT_TRUE(eng_load_level(Level().c_str()));
  // No eng_level_end follows: the tear-down has to cope with a level that is still running.
  eng_level_begin();
  for (int i = 0; i < 5; ++i) eng_frame();
}

}  // namespace
