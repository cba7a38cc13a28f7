// What the collision and AI benchmarks start before they load their worlds,
// and stop after freeing them: the services over the demo data, the world,
// texture-set and model registries with their load hooks, the object module,
// collision and the physics entries.
#pragma once

#include "bench_services.h"
#include "engine/collision.h"
#include "engine/defs_hooks.h"
#include "engine/defs_model.h"
#include "engine/defs_texset.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "g3d/services.h"
#include "platform/runtime.h"

inline void bench_start_world_modules(HostServices* table) {
  bench_install_services(table);
  sys_startup(table);
  g3d_services = table;
  world_init();
  defs_texset_init();
  defs_model_init();
  defs_install_load_hooks();
  obj_init();
  coll_init();
  phys_install_entries();
}

inline void bench_stop_world_modules() {
  world_shutdown();
  obj_shutdown();
  coll_shutdown();
  defs_model_shutdown();
  defs_texset_shutdown();
  sys_shutdown();
  RemoveFileLayer();
}
