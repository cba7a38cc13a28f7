/*
 * Keeps the game clock: clock_update turns the host's millisecond timer into a clamped step, and
 * the globals here hold that step and the running total for the rest of the engine. Pausing
 * freezes nothing by itself; clock_resume shifts the reference time so that the pause is not
 * counted.
 */
#include "engine/clock.h"

#include "engine/engine_state.h"
#include "platform/rounding.h"
#include "platform/runtime.h"
#include "src/tuning.h"

uint32_t clock_delta_ms = 0;
float clock_delta_s = 0.0f;
float clock_rate = 0.0f;
uint32_t clock_game_ms = 0;
float clock_game_s = 0.0f;
uint32_t clock_last_ms = 0;
uint32_t clock_pause_ms = 0;
int32_t clock_paused = 0;

void clock_update() {
  uint32_t now = sys_timer_ms();
  uint32_t delta = now - clock_last_ms;  // wraps: a timer wrap-around gives the small delta
  if (delta < kClockMinDeltaMs) delta = kClockMinDeltaMs;
  if (delta > kClockMaxDeltaMs) delta = kClockMaxDeltaMs;
  clock_last_ms = now;
  // Slowing follows the clamp, so its result is not held to the clamp's limits.
  if (eng_option_word & ENG_OPTION_SLOW_CLOCK) delta = uint32_t(rnd_floor(delta * kClockSlowFactor));
  clock_delta_ms = delta;
  clock_game_ms += delta;
  clock_delta_s = float(delta / 1000.0);
  clock_rate = kClockRateSeconds / clock_delta_s;
  // Derived from the integer total, so float rounding does not build up from step to step.
  clock_game_s = float(clock_game_ms / 1000.0);
}

void clock_reset() {
  clock_game_ms = 0;
  clock_game_s = 0.0f;
  clock_delta_ms = 0;
  clock_delta_s = 0.0f;
  clock_rate = 0.0f;
  clock_last_ms = sys_timer_ms();
  // Else the resume would add the span before the reset back onto clock_last_ms.
  if (clock_paused) clock_pause_ms = clock_last_ms;
}

void clock_pause() {
  if (clock_paused) return;
  clock_pause_ms = sys_timer_ms();
  clock_paused = 1;
}

void clock_resume() {
  if (!clock_paused) return;
  // With the last update at 1000, a pause at 1010 and a resume at 5010, the reference becomes
  // 5000, and only the 10 ms before the pause still count.
  clock_last_ms += sys_timer_ms() - clock_pause_ms;
  clock_paused = 0;
}
