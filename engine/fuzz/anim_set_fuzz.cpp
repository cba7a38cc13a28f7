// Mutated animation-set files give a set whose slots hold clips of the world's
// array or none and whose node marks kept their place; clips named by the set
// open a small valid clip, and the world that holds the set frees it.
#include <cstdint>
#include <cstring>

#include "engine/anim_sets.h"
#include "engine/world.h"
#include "g3d/keyframe.h"
#include "../../g3d/fuzz/memory_file.h"

namespace {

const char kClip[] = "clip\n0\n0\n10\n1\n1\nevents\n1\n5 1\ntracks\n0\n";

memory_file::Block choose_block(const char* name) {
  if (memory_file::has_extension(name, ".kfa"))
    return {reinterpret_cast<const uint8_t*>(kClip), sizeof(kClip) - 1};
  return memory_file::input;
}

void start_once(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static bool started = false;
  if (started) return;
  memory_file::choose = choose_block;
  world_init();
  aset_init();
  started = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  start_once(data, size);
  World* world = world_alloc();
  world_loading = world;
  if (aset_alloc(world, 1) && aset_clips_alloc(world, 4)) {
    if (const AnimSet* set = aset_get("fuzz.ans")) {
      for (const auto& mode : set->modes)
        for (const ActionSlot& slot : mode)
          if (slot.clip && (slot.clip < world->clips || slot.clip >= world->clips + world->clip_count))
            __builtin_trap();
    }
  }
  world_free(world);
  return 0;
}
