// Timers on the game clock (clock_game_ms): five periodic slots that call their
// function when their period has passed, and a fixed pool of 256 delayed events
// that deliver a payload through a slot's function once due. No allocation: the
// pool hands out indices from a free stack; the queue is kept in due order.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/script_value.h"

constexpr int32_t SCHED_SLOTS = 5;
constexpr int32_t SCHED_EVENTS = 256;

// Called with the elapsed game ms and null for a periodic run (non-zero: the
// run counts), or with 0 and the event's payload for a delayed event.
using SchedCallback = int32_t (*)(int32_t elapsed_ms, SchedPayload* payload);

struct PeriodicSlot {
  SchedCallback callback;
  int32_t enabled;  // only 1 makes the slot periodic
  int32_t period_ms;
  uint32_t last_run_ms;
  int32_t spare;
};

struct ScheduledEvent {
  uint32_t due_ms;
  int32_t slot;  // whose callback delivers it
  SchedPayload payload;
  ScheduledEvent* next;
};

extern PeriodicSlot sched_slots[SCHED_SLOTS];
extern ScheduledEvent sched_events[SCHED_EVENTS];
extern ScheduledEvent* sched_queue;  // pending events, due order, ties in scheduling order
extern int32_t sched_free_stack[SCHED_EVENTS];
extern int32_t sched_free_top;  // free indices below it; the top one is taken next
extern bool sched_started;
extern bool sched_level_active;

// false when already started; clears the slots and the events.
bool sched_init();
void sched_shutdown();
void sched_level_start();
// Drops every pending event (slots keep their settings).
void sched_level_end();
// All events free (event 0 is taken first), the queue empty.
void sched_reset();

// 1; 0 for a slot outside 0..4. Last run = now.
int sched_set_periodic(int32_t slot, SchedCallback callback, int32_t period_ms, int32_t enabled);
// An event due at now + delay with a copy of the payload. false when the pool is
// full, the slot lies outside 0..4 or has no callback.
bool sched_schedule(int32_t slot, const SchedPayload* payload, uint32_t delay_ms);
ScheduledEvent* sched_alloc_node();  // null when the pool is exhausted
// Clears an event that is in no queue and returns it to the pool.
void sched_free_node(ScheduledEvent* event);
void sched_insert(ScheduledEvent* event);

// Once a frame: periodic slots 1..4 whose period has passed (strictly), then
// every event due strictly before now, in queue order. An event scheduled from
// a callback with delay 0 waits for the next frame; an event whose slot lost
// its callback is freed without a call.
void sched_update();
