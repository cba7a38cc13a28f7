// The display demonstration: a palette ramp and moving rectangles drawn with
// the surface copies and fills, F11 stepping the brightness, Esc quitting.
#pragma once
#include <cstdint>

#include "platform/runner.h"

// The demo's lifecycle for PlatformRun.
const PlatformApp& DisplayDemoApp();
// Frames drawn since the demo started.
uint32_t DisplayDemoFrames();
