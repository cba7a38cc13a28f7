// Mutated sound-set files give a set whose chains are well formed, never read
// or write out of bounds; samples named by the set open a small valid WAV, and
// the world that holds the set frees it.
#include <cstdint>
#include <cstring>

#include "engine/sound_samples.h"
#include "engine/sound_sets.h"
#include "engine/world.h"
#include "../../g3d/fuzz/memory_file.h"

namespace {

// 16 bytes of 8-bit mono at 11025 Hz.
uint8_t wave[60] = {'R', 'I', 'F', 'F', 52, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                    1,   0,   1,   0,   0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0,
                    'd', 'a', 't', 'a', 16, 0, 0, 0};

memory_file::Block choose_block(const char* name) {
  if (memory_file::has_extension(name, ".wav")) return {wave, sizeof(wave)};
  return memory_file::input;
}

void start_once(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static bool started = false;
  if (started) return;
  memory_file::choose = choose_block;
  world_init();
  sfx_samples_init();
  sfx_sets_init();
  started = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  start_once(data, size);
  World* world = world_alloc();
  world_loading = world;
  if (sfx_samples_alloc(world, 8) && sfx_sets_alloc(world, 1)) {
    if (SoundSet* set = sfx_set_get("fuzz.sns")) {
      for (int32_t slot = 0; slot <= SFX_SLOT_COUNT; ++slot) {
        const SoundVariant* head = set->slots[slot];
        if (slot == 0 && head) __builtin_trap();
        uint32_t n = 0;
        for (const SoundVariant* v = head; v; v = v->next) ++n;
        if (head && head->variant_count != n) __builtin_trap();
      }
    }
  }
  world_free(world);
  return 0;
}
