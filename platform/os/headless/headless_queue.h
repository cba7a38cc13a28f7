// The scripted input queue of the headless back end.
#pragma once
#include <cstdint>

// Delivers, in order, every queued event due in `frame` or earlier.
void headless_deliver(uint32_t frame);
// The size set by HeadlessSetWindowSize.
void headless_window_size(int* width, int* height);
