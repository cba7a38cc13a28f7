// The general natives of time: sleeping, the instance's two timers and the
// scheduler's script timers. Seconds become milliseconds in double precision.
#include "engine/clock.h"
#include "engine/scheduler.h"
#include "platform/rounding.h"
#include "script/natives.h"
#include "script/program.h"
#include "script/vm.h"
#include "src/natives/natives_private.h"
#include "src/system/script_print.h"

namespace {

int32_t now_ms() { return static_cast<int32_t>(clock_game_ms); }
// The fraction of a millisecond is dropped: 0.0015 s gives 1 ms.
int32_t to_ms_truncated(float seconds) { return rnd_trunc(static_cast<double>(seconds) * 1000.0); }

}  // namespace

// The run stops after the native returns; 0 s or less sleeps 0.1 s.
void nat_script_wait(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  // The negated test also catches NaN, which a plain comparison with <= 0 would let through.
  if (!(seconds > 0.0f)) seconds = 0.1f;
  in->state = kStateSleeping;
  in->wake_time = now_ms() + to_ms_truncated(seconds);
  if (in->flags & kScriptTrace) script_printf("script %s: sleeps until %d", in->name, in->wake_time);
}

void nat_time_ms(ScriptInstance* in) { vm_push_int(in, now_ms()); }

void nat_timer_periodic(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  if (seconds > 0.0f) {
    // Arming again replaces the period and restarts the count, so the next firing is a full period
    // from now.
    in->flags |= kScriptPeriodicArmed;
    in->timer_period = to_ms_truncated(seconds);
    in->timer_next = now_ms() + in->timer_period;
    if (in->flags & kScriptTrace) script_printf("script %s: periodic timer every %d ms", in->name, in->timer_period);
  } else {
    in->flags &= ~kScriptPeriodicArmed;
    if (in->flags & kScriptTrace) script_printf("script %s: periodic timer off", in->name);
  }
}

void nat_timer_oneshot(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  if (seconds > 0.0f) {
    in->flags |= kScriptOneshotArmed;
    in->oneshot_time = now_ms() + to_ms_truncated(seconds);
  } else {
    in->flags &= ~kScriptOneshotArmed;
  }
}

void nat_timer_start(ScriptInstance* in) {
  float r2 = vm_pop_real(in);
  float r1 = vm_pop_real(in);
  int32_t id = vm_pop_int(in);
  // Rounding down, not towards zero, keeps small negative delays negative: -0.0004 s gives -1 and
  // is refused below, where truncation would give 0 and schedule it.
  int32_t delay = rnd_floor(static_cast<double>(vm_pop_real(in)) * 1000.0);
  if (delay < 0) return;
  SchedPayload payload{};
  // The record names the instance by handle, and nat_timer_cancel matches on that handle and the
  // id.
  payload.timer = ScriptTimerRecord{in->handle, id, r1, r2};
  sched_schedule(kScriptTimerSlot, &payload, static_cast<uint32_t>(delay));
}

void nat_timer_cancel(ScriptInstance* in) {
  int32_t id = vm_pop_int(in);
  if (id <= 0) return;
  // Holding the address of the link lets the head and later nodes be unlinked alike. After a
  // removal the link stays put, since it already points to the next event; thus every timer with
  // this id goes.
  ScheduledEvent** link = &sched_queue;
  while (*link) {
    ScheduledEvent* event = *link;
    if (event->slot == kScriptTimerSlot && event->payload.timer.handle == in->handle && event->payload.timer.id == id) {
      *link = event->next;
      sched_free_node(event);
    } else {
      link = &event->next;
    }
  }
}
