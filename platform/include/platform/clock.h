// The one clock of the process: milliseconds since program start, or a fake that
// advances a fixed step per runner frame. Compare tick counts by difference.
#pragma once
#include <cstdint>

uint32_t PlatformTicks();

// Switches to the fake clock, starting at `start` and advancing `step_ms` per
// call of PlatformClockAdvanceFrame. A step of 0 returns to the real clock.
void PlatformClockSetFake(uint32_t start, uint32_t step_ms);
bool PlatformClockIsFake();
void PlatformClockAdvanceFrame();
