// Playing a slot of an object's sound set: choosing a variant of the chain and
// starting it at the object's position or attached to it.
#include <cmath>

#include "engine/game_object.h"
#include "engine/sound_sets.h"
#include "engine/sound_voices.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "../tuning.h"

namespace {

// Slots count from 1, so 0 is refused like a number past the end. An empty slot gives null, just
// like an object without a set.
SoundVariant* slot_head(const GameObject* object, int32_t slot) {
  if (!object || !object->soundset || slot < 1 || slot > SFX_SLOT_COUNT) return nullptr;
  return object->soundset->slots[slot];
}

// The k-th variant after the head for k = trunc(n x u), capped at n - 1.
SoundVariant* pick(SoundVariant* head, float u) {
  // The count is kept on the head of the chain alone, so this must be given the head.
  uint32_t n = head->variant_count;
  if (n <= 1) return head;
  // With three variants, u = 0.7 gives 2.1, so k = 2 and the third is chosen. u = 1 gives 3, which
  // the cap brings back to 2.
  int32_t k = rnd_trunc(double(n) * double(u));
  if (k < 0) k = 0;
  if (k > int32_t(n) - 1) k = int32_t(n) - 1;
  while (k-- > 0 && head->next) head = head->next;
  return head;
}

}  // namespace

// A variant without a sample is a silent choice: it takes its share of the random picks and plays
// nothing. Null also means that a once-only sample is already playing.
Voice* sfx_set_play_variant(GameObject* object, SoundVariant* variant, float volume_factor) {
  if (!object || !variant || !variant->sample) return nullptr;
  // The world-wide rule is tested first, so a variant with both flags is held to one voice among
  // all objects.
  if (variant->flags & SFX_VARIANT_ONCE_IN_WORLD) {
    if (sfx_find_voice(nullptr, variant->sample) >= 0) return nullptr;
  } else if (variant->flags & SFX_VARIANT_ONCE_PER_OBJECT) {
    if (sfx_find_voice(object, variant->sample) >= 0) return nullptr;
  }
  float volume = variant->volume * volume_factor;
  // With this flag the sound stays where the object is now; without it the voice is tied to the
  // object.
  if (variant->flags & SFX_AT_POINT)
    return sfx_play_at(variant->sample, &object->position, object->sector, volume, variant->near_distance,
                       variant->far_distance, variant->flags);
  return sfx_play_on_object(variant->sample, object, volume, variant->near_distance, variant->far_distance,
                            variant->flags);
}

Voice* sfx_set_play_first(GameObject* object, int32_t slot) {
  return sfx_set_play_variant(object, slot_head(object, slot), 1.0f);
}

Voice* sfx_set_play_scaled(GameObject* object, int32_t slot, float volume_factor) {
  return sfx_set_play_variant(object, slot_head(object, slot), volume_factor);
}

Voice* sfx_set_play(GameObject* object, int32_t slot) {
  SoundVariant* head = slot_head(object, slot);
  if (!head) return nullptr;
  // The random number is scaled to a fraction for pick, which holds any result inside the chain.
  return sfx_set_play_variant(object, pick(head, float(sys_rand()) * kRandomScale), 1.0f);
}

// Lets the caller steer the choice: 0 is the first variant, 1 the last, and 0.5 of four variants
// gives k = 2, the third.
Voice* sfx_set_play_fraction(GameObject* object, int32_t slot, float fraction) {
  SoundVariant* head = slot_head(object, slot);
  if (!head) return nullptr;
  // A NaN would pass both comparisons of the clamp below, so it is replaced first.
  if (std::isnan(fraction)) fraction = 0;
  fraction = fraction < 0 ? 0 : fraction > 1 ? 1 : fraction;
  return sfx_set_play_variant(object, pick(head, fraction), 1.0f);
}

void sfx_set_stop(GameObject* object, int32_t slot) {
  SoundVariant* head = slot_head(object, slot);
  if (head && head->sample) sfx_stop_on_object(object, head->sample);
}
