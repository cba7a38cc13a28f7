// The frame clock that every timer of the engine reads. Game time advances once
// a frame by the timer's delta, clamped to 10..500 ms, so a stall counts at most
// half a second; paused spans and the time before a reset are not counted.
// Main thread only.
#pragma once
#include <cstdint>

extern uint32_t clock_delta_ms;  // this frame, 10..500 (less under the slow clock)
extern float clock_delta_s;
extern float clock_rate;        // the rate constant over clock_delta_s; 0 after a reset
extern uint32_t clock_game_ms;  // since the last reset
extern float clock_game_s;
extern uint32_t clock_last_ms;   // timer at the last update
extern uint32_t clock_pause_ms;  // timer when the pause began
extern int32_t clock_paused;

// Once a frame: the delta since the last update, clamped; a timer that went
// backwards counts 500. Under the slow-clock option the delta is scaled down
// (rounded toward minus infinity).
void clock_update();
// Game time, deltas and rate to 0 from now; a pause in force restarts now too.
void clock_reset();
void clock_pause();
// The paused span is not counted.
void clock_resume();
