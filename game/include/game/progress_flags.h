// The profile's progress word: campaign milestones and the screens' one-time
// events, bit by bit. Kept whole; set through the controls' progress hook.
#pragma once
#include <cstdint>

extern uint32_t ProgressFlags;
