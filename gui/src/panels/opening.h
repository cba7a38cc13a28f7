// The one-second opening that panels run when they are first shown: a box
// growing to the panel's size with a sound toggled on every growing update.
#pragma once
#include <cstdint>

#include "platform/text_string.h"

// The whole part of v toward zero, held to the int32 range (not-a-number: 0).
int32_t TruncateToInt32Clamped(float v);

// The box's extent after `seconds` of the opening: trunc(seconds x full), at
// most full.
int32_t OpeningExtent(float seconds, int32_t full);

// While the box grows the sound is stopped when it plays and else started
// looping; once the box is full it is stopped. An empty name plays nothing.
void StepOpeningSound(const TextString& name, bool full);
