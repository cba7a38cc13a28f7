/*
 * Gives milliseconds since program start, or a fake count that moves only when
 * PlatformClockAdvanceFrame adds its step.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>

namespace {

const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
std::atomic<bool> fake_active{false};
std::atomic<uint32_t> fake_now{0};
std::atomic<uint32_t> fake_step{0};

}  // namespace

uint32_t PlatformTicks() {
  if (fake_active.load()) return fake_now.load();
  auto elapsed = std::chrono::steady_clock::now() - kStart;
  uint64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  return static_cast<uint32_t>(ms);  // wraps after 49 days, by design
}

void PlatformClockSetFake(uint32_t start, uint32_t step_ms) {
  fake_now = start;
  fake_step = step_ms;
  // Stored last, so a reader that sees the fake clock active also sees its start and step. A step
  // of 0 returns to the real clock.
  fake_active = step_ms != 0;
}

bool PlatformClockIsFake() { return fake_active.load(); }

void PlatformClockAdvanceFrame() {
  if (fake_active.load()) fake_now.fetch_add(fake_step.load());
}
