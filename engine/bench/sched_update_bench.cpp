// sched_update over a full pool of 256 pending events: a frame in which none is
// due (the usual case: slots polled, queue head tested), and a frame in which
// all 256 fall due and are delivered.
#include <benchmark/benchmark.h>

#include "engine/clock.h"
#include "engine/scheduler.h"

namespace {

int32_t delivered = 0;

int32_t Deliver(int32_t, SchedPayload*) {
  ++delivered;
  return 1;
}

// A started scheduler with 256 events due 1..256 ms after game time 0.
void Fill() {
  sched_shutdown();
  sched_init();
  clock_game_ms = 0;
  sched_set_periodic(4, Deliver, 0, 2);
  SchedPayload p{};
  for (int32_t i = 0; i < SCHED_EVENTS; ++i) {
    p.value = script_value_int(i);
    sched_schedule(4, &p, uint32_t(1 + i));
  }
}

void BM_SchedUpdateNoneDue(benchmark::State& state) {
  Fill();
  for (auto _ : state) {
    sched_update();
    benchmark::ClobberMemory();
  }
  state.counters["pending"] = double(SCHED_EVENTS - sched_free_top);
}
BENCHMARK(BM_SchedUpdateNoneDue);

void BM_SchedUpdateAllDue(benchmark::State& state) {
  delivered = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Fill();
    clock_game_ms = 300;
    state.ResumeTiming();
    sched_update();
    benchmark::ClobberMemory();
  }
  state.counters["per_event_ns"] = benchmark::Counter(
      double(delivered), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SchedUpdateAllDue);

}  // namespace
