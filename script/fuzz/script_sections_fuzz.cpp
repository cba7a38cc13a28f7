// Mutated world files with programs and instances sections load or are
// rejected; what loaded starts a level, takes events and ticks, ends the level
// and is freed. Every script name opens one fixed script, so the sections and
// the texts bound from them are what varies.
#include <cstdint>
#include <cstring>

#include "../../g3d/fuzz/memory_file.h"
#include "engine/clock.h"
#include "engine/scheduler.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "script/events.h"
#include "script/system.h"

namespace {

const char kScript[] =
    "declare\nobject o=0\nsector s\nface f hook=2\nreal r=1.5\nint n\nvector v\ntemplate t=box\n"
    "texset x\non ev_start\non ev_use\nend\ncode\n"
    "ev_start: timer_periodic(r); timer_start(0.01, n, r, r); return;\n"
    "ev_use: script_send_event(script_self(), ev_start); print_int(n); script_wait(0.01); return;\n";

memory_file::Block choose_block(const char* name) {
  if (memory_file::has_extension(name, ".scp")) {
    return {reinterpret_cast<const uint8_t*>(kScript), sizeof kScript - 1};
  }
  return memory_file::input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static bool started = false;
  if (!started) {
    memory_file::choose = choose_block;
    sched_init();
    world_init();
    script_install_engine_hooks();
    started = script_init();
  }
  if (!started) return 0;
  World* world = world_alloc();
  if (!world_load(world, "fuzz.wld")) return 0;
  world_current = world;
  clock_reset();
  sched_level_start();
  script_level_start();
  script_broadcast(kEventUse, 0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    clock_update();
    sched_update();
    script_tick_all();
  }
  script_level_end();
  sched_level_end();
  world_free(world);
  return 0;
}
