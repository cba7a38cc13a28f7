// Mutated template and object lines load into a small fixture world or are
// refused, never read or write out of bounds; every object left live is in
// its sector's list, and the world updates (physics, collisions, clouds, AI,
// projectiles, pick-ups and blasts included) and frees clean.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/clouds.h"
#include "engine/collision.h"
#include "engine/defs_aiprof.h"
#include "engine/defs_hooks.h"
#include "engine/defs_model.h"
#include "engine/defs_sprite.h"
#include "engine/defs_template.h"
#include "engine/defs_texset.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/pickups.h"
#include "engine/scheduler.h"
#include "engine/weapons.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "fuzz_texture_sets.h"

namespace {

// The two rooms of docs/formats/world.md without their end section; the input
// follows, then the end section.
const char kRooms[] = R"(# two rooms
texsets
2
0 plates.tex 0 0
1 paints.tex 0 0
end
geometry
1
0 demo.cmp
12
0 0 0 0
1 0 0 1
2 0 1 0
3 0 1 1
4 1 0 0
5 1 0 1
6 1 1 0
7 1 1 1
8 2 0 0
9 2 0 1
10 2 1 0
11 2 1 1
4
0 0 0
1 64 0
2 64 64
3 0 64
2
0 3 1 1.0
1 3 0 1.0
12
0 0 4 0 4 1 1 -1 0.8 4 0 0 4 1 6 2 2 3 0.8 0.8 0.8 0.8
1 1 4 0 3 1 0 -1 0.6 4 1 -1 3 -1 7 -1 5 -1 0.6 0.6 0.6 0.6
2 1 4 0 3 1 0 -1 0.7 4 0 -1 2 -1 3 -1 1 -1 0.7 0.7 0.7 0.7
3 1 4 0 3 1 0 -1 0.7 4 0 -1 1 -1 5 -1 4 -1 0.7 0.7 0.7 0.7
4 1 4 0 3 1 0 -1 0.7 4 2 -1 6 -1 7 -1 3 -1 0.7 0.7 0.7 0.7
5 -1 0 0 0 0 0 0 0 4 4 -1 5 -1 7 -1 6 -1 0 0 0 0
6 0 4 0 4 1 1 -1 0.8 4 4 0 8 1 10 2 6 3 0.8 0.8 0.8 0.8
7 1 4 0 3 1 0 -1 0.6 4 5 -1 7 -1 11 -1 9 -1 0.6 0.6 0.6 0.6
8 -1 0 0 0 0 0 1 0 4 6 -1 7 -1 5 -1 4 -1 0 0 0 0
9 1 4 0 3 1 0 -1 0.7 4 8 -1 9 -1 11 -1 10 -1 0.7 0.7 0.7 0.7
10 1 4 0 3 1 0 -1 0.7 4 4 -1 5 -1 9 -1 8 -1 0.7 0.7 0.7 0.7
11 1 4 0 3 1 0 -1 0.7 4 6 -1 10 -1 11 -1 7 -1 0.7 0.7 0.7 0.7
0 0 0 1
1 0 0 -1
2 1 0 0
3 0 1 0
4 0 -1 0
5 -1 0 0
6 0 0 1
7 0 0 -1
8 1 0 0
9 -1 0 0
10 0 1 0
11 0 -1 0
sectors
2
0
0
0.2
0.8
0
0 0 0
0 0 0 0 0 0
0.25 0.25 0.25 0.75 0.75 0.75
0.5 0.5 0.5
0.866
8
0 0
1 1
2 2
3 3
4 4
5 5
6 6
7 7
0 6
1
0
0.2
0.8
0
0 0 0 0 0 0
hum.wav 0.5
1.5 0.5 0.5
0.866
8
0 4
1 5
2 6
3 7
4 8
5 9
6 10
7 11
6 6
header
0
-9.8
0
0
0
0 0
0 0
8 16 32 64
10 20 40 0
30
40
)";

std::string world_text;

memory_file::Block choose_block(const char* name) {
  if (const memory_file::Block* set = fuzz_texture_set(name)) return *set;
  if (memory_file::has_extension(name, ".wld"))
    return {reinterpret_cast<const uint8_t*>(world_text.data()), world_text.size()};
  return {nullptr, 0};
}

void start_once() {
  static bool started = false;
  if (started) return;
  memory_file::choose = choose_block;
  world_init();
  defs_texset_init();
  defs_aiprof_init();
  defs_sprite_init();
  defs_model_init();
  defs_install_load_hooks();
  obj_init();
  defs_template_init();
  coll_init();
  phys_install_entries();  // physics keys, ground drops at link, moves in the updates
  cloud_init();            // cloud keys, spawn, ageing, growth, thinning
  sched_init();
  aictl_init();  // controllers and their waypoint keys
  weapon_init();
  pickups_install();
  started = true;
}

bool listed(const GameObject& object) {
  for (const GameObject* o = object.sector->first_object; o; o = o->sector_next)
    if (o == &object) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  start_once();
  world_text.assign(kRooms);
  world_text.append(reinterpret_cast<const char*>(data), size);
  world_text.append("\nendworld\n");
  world_current = world_alloc();
  aictl_level_start();
  if (!world_load(world_current, "fuzz.wld")) {
    aictl_level_end();
    return 0;
  }
  noise_level_start();
  const World* w = world_current;
  for (int32_t i = 0; i < w->object_capacity; ++i) {
    const GameObject& object = w->objects[i];
    if (object.klass == OBJ_CLASS_FREE) {
      if (object.sector) __builtin_trap();
      continue;
    }
    if (!object.sector || !listed(object) || object.index != i) __builtin_trap();
  }
  for (int frame = 0; frame < 3; ++frame) {
    aictl_update_all();
    obj_update_all(0.033f, 33);
  }
  noise_tick(0, nullptr);
  obj_reclaim(world_current);
  noise_level_end();
  aictl_level_end();
  world_free(world_current);
  return 0;
}
