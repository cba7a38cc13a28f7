// Loading the 400-room demo world (data/worlds/grid.wdl, compiled by worldc):
// parsed, linked and freed per iteration, with its texture sets and colour map,
// all found by file kind in the build's demo content.
#include <benchmark/benchmark.h>

#include "engine/defs_texset.h"
#include "engine/world.h"
#include "g3d/services.h"
#include "bench_services.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runtime.h"

namespace {

void BM_LoadGridWorld(benchmark::State& state) {
  static HostServices table;
  bench_install_services(&table);
  sys_startup(&table);
  g3d_services = &table;
  world_init();
  defs_texset_init();
  int32_t sectors = 0;
  for (auto _ : state) {
    world_current = world_alloc();
    if (!world_load(world_current, "grid.wld")) {
      state.SkipWithError("grid.wld did not load");
      break;
    }
    sectors = world_current->sector_count;
    world_unload_level();
  }
  state.counters["per_sector"] = benchmark::Counter(double(sectors) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  world_shutdown();
  defs_texset_shutdown();
  RemoveFileLayer();
}
BENCHMARK(BM_LoadGridWorld)->Unit(benchmark::kMillisecond);

}  // namespace
