// Engine constants that the rest of the engine shares; every module's limits and
// factors live here so that a change is made once.
#pragma once

// Frame clock.
constexpr uint32_t kClockMinDeltaMs = 10;
constexpr uint32_t kClockMaxDeltaMs = 500;
constexpr double kClockSlowFactor = 0.25;
// clock_rate = this over the frame time in seconds: 1 at 30 frames a second.
constexpr float kClockRateSeconds = 1.0f / 30.0f;

// Scheduler.
constexpr int kSchedSlotCount = 5;
constexpr int kSchedEventCount = 256;
