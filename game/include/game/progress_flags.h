// The profile's progress word: campaign milestones and the screens' one-time
// events, bit by bit. Kept whole; set through the controls' progress hook.
#pragma once
#include <cstdint>

extern uint32_t ProgressFlags;

// Set by the start-up question: answered OK; a new player sent to the workshop.
inline constexpr uint32_t kProgressStartupAnswered = 0x10000000;
inline constexpr uint32_t kProgressStartupNewPlayer = 0x04000000;
