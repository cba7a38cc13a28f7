// Mutated AI-profile files load or are refused, never read or write out of
// bounds; the rules of what loaded are walked the way a controller polls them.
#include <cstdint>
#include <initializer_list>

#include "engine/ai_behaviour_kinds.h"
#include "engine/defs_aiprof.h"
#include "platform/rounding.h"
#include "../../g3d/fuzz/memory_file.h"

namespace {

int32_t behave(AiController*, AiBehaviourEntry* entry, AiRuleState*, uint32_t message, uintptr_t) {
  return entry->ints[0] ^ int32_t(message);
}

void start_once(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static bool started = false;
  if (started) return;
  // The names of the seed's rules, and one more.
  for (const char* name : {"idle", "notice", "chase", "attack", "flee"})
    aictl_register_behaviour(name, behave, 6, 0x1000, 4);
  started = true;
}

}  // namespace

uint32_t fuzz_sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  start_once(data, size);
  AiProfile profile;
  if (!defs_aiprof_load("fuzz.aip", &profile)) return 0;
  uint32_t sum = uint32_t(rnd_trunc(profile.sight_range) + rnd_trunc(profile.view_cone_cos));
  for (int32_t i = 0; i < profile.entry_count; ++i) {
    AiBehaviourEntry& entry = profile.entries[i];
    sum += uint32_t(entry.callback(nullptr, &entry, nullptr, entry.messages, 0));
    for (int p = 0; p < AI_BEHAVIOUR_PARAMETERS; ++p) sum ^= uint32_t(entry.ints[p]);
  }
  fuzz_sink = sum;
  return 0;
}
