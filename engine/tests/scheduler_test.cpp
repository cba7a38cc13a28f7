#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/clock.h"
#include "engine_fixture.h"
#include "platform/clock.h"

namespace {

// What reached the callbacks: (slot or event tag, frame).
struct Call {
  int32_t what;
  int32_t frame;
  bool operator==(const Call&) const = default;
};
std::vector<Call> calls;
int32_t frame = 0;
int32_t periodic_answer = 1;

int32_t RecordPeriodic(int32_t, SchedPayload* payload) {
  EXPECT_EQ(payload, nullptr);
  calls.push_back({-1, frame});
  return periodic_answer;
}

int32_t RecordEvent(int32_t elapsed, SchedPayload* payload) {
  EXPECT_EQ(elapsed, 0);
  calls.push_back({script_value_as_int(payload->value), frame});
  return 1;
}

SchedPayload Tag(int32_t n) {
  SchedPayload p{};
  p.value = script_value_int(n);
  return p;
}

class SchedulerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sched_shutdown();
    ASSERT_TRUE(sched_init());
    sched_level_start();
    calls.clear();
    frame = 0;
    periodic_answer = 1;
    now_ms = 0;
    clock_reset();
    sched_set_periodic(4, RecordEvent, 0, 2);  // the script timers' slot
  }
  void TearDown() override {
    sched_level_end();
    sched_shutdown();
    EngineTest::TearDown();
  }
  // Frames of `step` ms each, as the engine frame runs them.
  static void Run(int32_t frames, uint32_t step) {
    for (int32_t i = 0; i < frames; ++i) {
      ++frame;
      now_ms += step;
      clock_update();
      sched_update();
    }
  }
};

TEST_F(SchedulerTest, PeriodicSlots) {
  sched_set_periodic(3, RecordPeriodic, 1000, 1);
  sched_set_periodic(0, RecordPeriodic, 0, 1);  // slot 0 is never polled
  sched_set_periodic(2, RecordPeriodic, 0, 2);  // only enabled 1 is periodic
  Run(10, 100);
  EXPECT_TRUE(calls.empty());  // exactly 1000 ms have passed
  Run(1, 100);
  EXPECT_EQ(calls, (std::vector<Call>{{-1, 11}}));
  periodic_answer = 0;  // the run does not count: called again next frame
  Run(10, 100);
  Run(2, 100);
  EXPECT_EQ(calls, (std::vector<Call>{{-1, 11}, {-1, 22}, {-1, 23}}));
}

TEST_F(SchedulerTest, EventsFireStrictlyAfterTheirDueTimeInOrder) {
  for (int32_t tag : {1, 2, 3}) {
    SchedPayload p = Tag(tag);
    ASSERT_TRUE(sched_schedule(4, &p, 200));
  }
  SchedPayload early = Tag(9);
  ASSERT_TRUE(sched_schedule(4, &early, 100));
  Run(1, 100);
  EXPECT_TRUE(calls.empty());  // due at 100, now is 100
  Run(2, 100);
  EXPECT_EQ(calls, (std::vector<Call>{{9, 2}, {1, 3}, {2, 3}, {3, 3}}));
}

// Delivers like RecordEvent and, the first time, schedules tag 2 with delay 0.
int32_t RecordAndReschedule(int32_t elapsed, SchedPayload* payload) {
  static bool again = true;
  if (script_value_as_int(payload->value) == 1) again = true;
  RecordEvent(elapsed, payload);
  if (again) {
    again = false;
    SchedPayload next = Tag(2);
    EXPECT_TRUE(sched_schedule(1, &next, 0));
  }
  return 1;
}

TEST_F(SchedulerTest, DelayZeroWaitsForTheNextFrame) {
  sched_set_periodic(1, RecordAndReschedule, 0, 0);
  Run(1, 50);
  SchedPayload p = Tag(1);
  ASSERT_TRUE(sched_schedule(1, &p, 0));
  sched_update();  // the same frame: nothing
  EXPECT_TRUE(calls.empty());
  Run(1, 50);
  EXPECT_EQ(calls, (std::vector<Call>{{1, 2}}));
  Run(1, 50);
  EXPECT_EQ(calls, (std::vector<Call>{{1, 2}, {2, 3}}));
}

TEST_F(SchedulerTest, PoolOf256) {
  EXPECT_EQ(sched_alloc_node(), &sched_events[0]);  // event 0 is taken first
  sched_free_node(&sched_events[0]);
  SchedPayload p = Tag(0);
  for (int32_t i = 0; i < SCHED_EVENTS; ++i) ASSERT_TRUE(sched_schedule(4, &p, 10 + i));
  EXPECT_FALSE(sched_schedule(4, &p, 10));  // the 257th
  Run(1, 20);
  EXPECT_EQ(calls.size(), 10u);  // due 10..19
  EXPECT_TRUE(sched_schedule(4, &p, 10));
}

TEST_F(SchedulerTest, LevelEndDropsEventsAndKeepsSlots) {
  sched_set_periodic(3, RecordPeriodic, 1000, 1);
  SchedPayload p = Tag(5);
  ASSERT_TRUE(sched_schedule(4, &p, 10));
  sched_level_end();
  EXPECT_EQ(sched_queue, nullptr);
  EXPECT_EQ(sched_free_top, SCHED_EVENTS);
  EXPECT_EQ(sched_slots[3].callback, &RecordPeriodic);
  EXPECT_FALSE(sched_init());  // already started
  sched_level_start();
  Run(2, 500);
  Run(1, 500);
  EXPECT_EQ(calls, (std::vector<Call>{{-1, 3}}));
  sched_set_periodic(3, nullptr, 0, 0);  // the owner clears it
  Run(5, 500);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SchedulerTest, SlotChecks) {
  SchedPayload p = Tag(1);
  EXPECT_EQ(sched_set_periodic(5, RecordPeriodic, 0, 1), 0);
  EXPECT_EQ(sched_set_periodic(-1, RecordPeriodic, 0, 1), 0);
  EXPECT_FALSE(sched_schedule(5, &p, 0));
  EXPECT_FALSE(sched_schedule(-1, &p, 0));
  EXPECT_FALSE(sched_schedule(2, &p, 0));  // no callback: it would call null
  EXPECT_EQ(sched_free_top, SCHED_EVENTS);

  ASSERT_TRUE(sched_schedule(4, &p, 0));
  sched_set_periodic(4, nullptr, 0, 0);  // the slot loses its callback
  Run(1, 50);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(sched_queue, nullptr);
  EXPECT_EQ(sched_free_top, SCHED_EVENTS);  // freed uncalled
}

// With 33 ms frames of the platform's fake clock, a 1000 ms slot and a 990 ms
// event both fire on frame 31 (game time 1023), in every run.
TEST_F(SchedulerTest, FakeClockFramesFireOnFrame31) {
  host.Ticks = PlatformTicks;
  PlatformClockSetFake(0, 33);
  clock_reset();
  sched_set_periodic(3, RecordPeriodic, 1000, 1);
  SchedPayload p = Tag(7);
  ASSERT_TRUE(sched_schedule(4, &p, 990));
  for (frame = 1; frame <= 40; ++frame) {
    PlatformClockAdvanceFrame();
    clock_update();
    sched_update();
  }
  PlatformClockSetFake(0, 0);
  EXPECT_EQ(calls, (std::vector<Call>{{-1, 31}, {7, 31}}));
}

}  // namespace
