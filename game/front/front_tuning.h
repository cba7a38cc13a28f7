// The front end's open constants: fixed reals and limits chosen for this
// system where the design leaves them free.
#pragma once
#include <cstdint>

// Key-frame tools.
constexpr float kKeySnapTolerance = 0.001f;     // time units: a key this near is hit exactly
constexpr float kEndEventFactor = 0.95f;        // of the clip's length
constexpr uint32_t kReverseMaxLength = 4096;    // longer clips are not resampled

// Design statistics.
constexpr float kHeavyShareThreshold = 0.5f;    // flagged weight over all weight
