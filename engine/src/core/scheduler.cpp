/*
 * Runs callbacks on game time in two ways: periodic slots polled on each update, and one-shot
 * events kept in a list sorted by due time. An event names a slot, and that slot's callback
 * receives its payload. Event nodes come from a fixed array through a stack of free indices, so
 * scheduling fails once the array is used up. The stack starts out empty, so sched_init or
 * sched_reset has to run before events can be scheduled.
 */
#include "engine/scheduler.h"

#include "engine/clock.h"
#include "src/tuning.h"

static_assert(SCHED_SLOTS == kSchedSlotCount && SCHED_EVENTS == kSchedEventCount);

PeriodicSlot sched_slots[SCHED_SLOTS];
ScheduledEvent sched_events[SCHED_EVENTS];
ScheduledEvent* sched_queue = nullptr;
int32_t sched_free_stack[SCHED_EVENTS];
int32_t sched_free_top = 0;
bool sched_started = false;
bool sched_level_active = false;

namespace {

bool slot_in_range(int32_t slot) { return slot >= 0 && slot < SCHED_SLOTS; }

}  // namespace

bool sched_init() {
  if (sched_started) return false;
  for (PeriodicSlot& s : sched_slots) s = PeriodicSlot{};
  sched_reset();
  sched_started = true;
  return true;
}

void sched_shutdown() { sched_started = false; }

void sched_level_start() { sched_level_active = true; }

void sched_level_end() {
  if (!sched_level_active) return;
  // Pending events are dropped undelivered, but the periodic slots stay registered for the next
  // level.
  sched_reset();
  sched_level_active = false;
}

void sched_reset() {
  for (ScheduledEvent& e : sched_events) e = ScheduledEvent{};
  // Filled in descending order so that the first pop, from the top, gives index 0.
  for (int32_t i = 0; i < SCHED_EVENTS; ++i) sched_free_stack[i] = SCHED_EVENTS - 1 - i;
  sched_free_top = SCHED_EVENTS;
  sched_queue = nullptr;
}

int sched_set_periodic(int32_t slot, SchedCallback callback, int32_t period_ms, int32_t enabled) {
  if (!slot_in_range(slot)) return 0;
  sched_slots[slot] = PeriodicSlot{callback, enabled, period_ms, clock_game_ms, 0};
  return 1;
}

bool sched_schedule(int32_t slot, const SchedPayload* payload, uint32_t delay_ms) {
  if (!slot_in_range(slot) || !sched_slots[slot].callback) return false;
  ScheduledEvent* event = sched_alloc_node();
  if (!event) return false;
  event->due_ms = clock_game_ms + delay_ms;
  event->slot = slot;
  event->payload = payload ? *payload : SchedPayload{};
  sched_insert(event);
  return true;
}

ScheduledEvent* sched_alloc_node() {
  if (sched_free_top <= 0) return nullptr;
  return &sched_events[sched_free_stack[--sched_free_top]];
}

void sched_free_node(ScheduledEvent* event) {
  if (event < sched_events || event >= sched_events + SCHED_EVENTS || sched_free_top >= SCHED_EVENTS) return;
  *event = ScheduledEvent{};
  sched_free_stack[sched_free_top++] = int32_t(event - sched_events);
}

// The <= places a new event behind those with the same due time, so equal times are delivered in
// the order of scheduling.
void sched_insert(ScheduledEvent* event) {
  ScheduledEvent** at = &sched_queue;
  while (*at && (*at)->due_ms <= event->due_ms) at = &(*at)->next;
  event->next = *at;
  *at = event;
}

void sched_update() {
  uint32_t now = clock_game_ms;
  // Slot 0 is not polled, though events can still be addressed to it.
  for (int32_t i = 1; i < SCHED_SLOTS; ++i) {
    PeriodicSlot& slot = sched_slots[i];
    if (slot.enabled != 1 || !slot.callback) continue;
    uint32_t elapsed = now - slot.last_run_ms;
    // With a period of 100 and a last run at 1000, the callback runs from 1101 on. If it returns
    // 0, the last run stays as it was and the next update tries again with a larger elapsed time.
    if (elapsed > uint32_t(slot.period_ms) && slot.callback(int32_t(elapsed), nullptr)) slot.last_run_ms = now;
  }
  // An event due at exactly the current time waits for a later update.
  while (sched_queue && sched_queue->due_ms < now) {
    ScheduledEvent* event = sched_queue;
    // The event is unlinked before delivery because the callback may schedule events and so change
    // the queue.
    sched_queue = event->next;
    event->next = nullptr;
    // The callback is looked up at delivery, so an event queued before the slot was set anew goes
    // to the new callback.
    SchedCallback deliver = slot_in_range(event->slot) ? sched_slots[event->slot].callback : nullptr;
    if (deliver) deliver(0, &event->payload);
    // The node is given back only after the callback returns, since the payload passed to it lives
    // in the node.
    sched_free_node(event);
  }
}
