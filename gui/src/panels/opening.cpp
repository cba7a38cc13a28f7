/*
 * Turns elapsed seconds into the size of an opening box and switches its sound, holding floats to
 * the int32 range because casting one outside it is undefined.
 */
#include "opening.h"

#include <algorithm>

#include "media/sound_manager.h"

int32_t TruncateToInt32Clamped(float v) {
  // The negated comparison also catches not-a-number, which v != v then picks out.
  if (!(v > -2147483520.0f)) return v != v ? 0 : INT32_MIN;
  if (v >= 2147483520.0f) return INT32_MAX;
  return int32_t(v);
}

int32_t OpeningExtent(float seconds, int32_t full) {
  return std::min(TruncateToInt32Clamped(seconds * float(full)), full);
}

void StepOpeningSound(const TextString& name, bool full) {
  if (!TheSoundManager || name.length == 0) return;
  if (full || TheSoundManager->IsPlaying(name.text))
    TheSoundManager->Stop(name.text);
  else
    TheSoundManager->PlayLooping(name.text);
}
