// The natives of the general family defined in their own files, for the
// family's registration.
#pragma once
#include <cstdint>

struct ScriptInstance;

// The scheduler slot whose delayed events are script timers.
inline constexpr int32_t kScriptTimerSlot = 4;

void nat_script_wait(ScriptInstance* in);
void nat_time_ms(ScriptInstance* in);
void nat_timer_periodic(ScriptInstance* in);
void nat_timer_oneshot(ScriptInstance* in);
void nat_timer_start(ScriptInstance* in);
void nat_timer_cancel(ScriptInstance* in);
void nat_script_send_event(ScriptInstance* in);
void nat_script_send_event_real(ScriptInstance* in);
