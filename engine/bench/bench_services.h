// The default services with the file layer over the built demo data, as the
// engine's benchmarks start them.
#pragma once

#include "engine/collision.h"
#include "engine/defs_texset.h"
#include "engine/objects.h"
#include "engine/world.h"
#include "g3d/library.h"
#include "g3d/services.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runtime.h"

inline void bench_install_services(HostServices* table) {
  sys_services_fill_defaults(table);
  FileLayerOptions layer;
  layer.install_path = WS_DATA_DIR;
  layer.program = "engine_bench";
  FileLayerSetOptions(layer);
  InstallFileLayer(table);
}

// The services, then the runtime and the 3D library over them.
inline void bench_start_3d(HostServices* table) {
  bench_install_services(table);
  sys_startup(table);
  g3d_init(table);
  g3d_services = table;
}

// The world, texture-set, object and collision modules the views of the
// rendering benchmarks stand on.
inline void bench_start_view_modules() {
  world_init();
  defs_texset_init();
  obj_init();
  coll_init();
}

// `name` loaded as the current level world; false when it does not load.
inline bool bench_load_level_world(const char* name) {
  world_current = world_alloc();
  return world_load(world_current, name);
}
