// The portal renderer's walk and faces pass over the 400-room demo world
// (data/worlds/grid.wdl) into the recording back end, per committed polygon;
// and the chase camera's placement when every direction fails (an object too
// tall for any room: each probe's candidate is nearer than the near distance).
#include <benchmark/benchmark.h>

#include "engine/camera.h"
#include "engine/collision.h"
#include "engine/defs_texset.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/objects.h"
#include "engine/portal.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/library.h"
#include "g3d/recording_backend.h"
#include "g3d/services.h"
#include "bench_services.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runtime.h"

namespace {

struct Level {
  HostServices table{};
  Viewport viewport{};

  Level() {
    g3d_recording_install();
    bench_start_3d(&table);
    bench_start_view_modules();
    cam_init();
    ok = bench_load_level_world("grid.wld") && obj_alloc_array(16);
    g3d_invalidate_settings();
    g3d_reset_settings(0);
    g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT, nullptr, nullptr, 0, 0, 639, 479, 6);
    cam_attach_display(&viewport, 1.0f);
    if (ok) portal_level_start();
  }
  bool ok = false;
};

// One level for both benchmarks: the file layer is installed once.
Level& level() {
  static Level l;
  return l;
}

void BM_WalkAndFacesPass(benchmark::State& state) {
  if (!level().ok) {
    state.SkipWithError("grid.wld did not load");
    return;
  }
  portal_set_render_flags(PORTAL_VERTEX_LIGHTS | PORTAL_SPLIT);
  CameraSlot* k = &cam_slots[CAM_SLOT_FIXED];
  const Vec3 eye = {2.0f, 2.0f, 1.5f}, at = {80.0f, 2.5f, 1.5f};  // down a row of doorways
  g3d_matrix_look_at(&k->placement, &eye, &at, 0.0f);
  k->sector = &world_current->sectors[0];
  cam_current = k;
  int64_t polygons = 0, sectors = 0;
  for (auto _ : state) {
    g3d_recording.polygons.clear();
    eng_next_frame_stamp();
    cam_render();
    polygons += portal_counters.polygons;
    sectors = portal_visible_count;
  }
  state.counters["sectors"] = double(sectors);
  state.counters["polygons"] = double(portal_counters.polygons);
  state.counters["per_polygon"] =
      benchmark::Counter(double(polygons), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkAndFacesPass)->Unit(benchmark::kMicrosecond);

void BM_ChaseEveryDirectionFails(benchmark::State& state) {
  if (!level().ok) {
    state.SkipWithError("grid.wld did not load");
    return;
  }
  GameObject* t = obj_alloc(OBJ_CLASS_PROP);
  const Vec3 at = world_current->sectors[0].centre;
  obj_place(t, &at, nullptr);
  t->height = 20.0f;  // D = 40: nearer than the near distance everywhere
  obj_enter_sector(t, &world_current->sectors[0], 1, 1);
  cam_set_targets(CAM_SLOT_CHASE, t, nullptr);
  cam_switch_to(CAM_SLOT_CHASE);
  for (auto _ : state) cam_update(CAM_SLOT_CHASE);
}
BENCHMARK(BM_ChaseEveryDirectionFails)->Unit(benchmark::kMicrosecond);

}  // namespace
