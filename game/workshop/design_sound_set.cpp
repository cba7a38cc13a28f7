/*
 * Gathers the sound files named by the part types of a design into one sound set. A part that
 * names a file for a slot adds a variant at the end of that slot's chain, and a sample that cannot
 * be obtained is skipped.
 */
#include "engine/sound_samples.h"
#include "engine/sound_sets.h"
#include "game/design_model.h"
#include "game/part.h"
#include "game/part_type.h"
#include "platform/runtime.h"

namespace {

constexpr uint32_t kPartSoundFlags = 0x880;
constexpr uint32_t kMotionSoundFlags = 0x881;  // slots 6 and 8, the motion sounds

void append_variant(SoundSet* set, int32_t slot, SoundSample* sample) {
  auto* v = static_cast<SoundVariant*>(sys_services()->Allocate(sizeof(SoundVariant)));
  if (!v) return;
  *v = {sample, slot == 6 || slot == 8 ? kMotionSoundFlags : kPartSoundFlags, 1.0f, 0.5f, 2.5f, 0, nullptr};
  // Walking the address of each link treats an empty slot and the end of a chain alike. With two
  // variants present, length ends at 3, and the first variant records it for the chain.
  SoundVariant** end = &set->slots[slot];
  uint32_t length = 1;
  for (; *end; end = &(*end)->next) ++length;
  *end = v;
  set->slots[slot]->variant_count = length;
}

}  // namespace

void DesignSoundSetFill(SoundSet* set) { DesignSoundSetFill(set, gDesign.list); }

void DesignSoundSetFill(SoundSet* set, const PartList& list) {
  if (!set) return;
  for (const Part* part : list.parts) {
    for (int32_t slot = 0; slot < kSoundSlots; ++slot) {
      const TextString& file = part->type->soundFiles[slot];
      if (file.length == 0) continue;
      SoundSample* sample = sfx_sample_get(file.text, 1);
      if (!sample) continue;
      sfx_sample_load(sample);
      append_variant(set, slot, sample);
    }
  }
}
