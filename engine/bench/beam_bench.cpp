// One traced beam of level1's mirror hall (data/worlds/level1.wdl): the
// emitter's beam reflected off both mirror walls, traced (coarse query, mirror
// test, reflection) and its ribbons clipped and committed for a camera in the
// hall, per update; the batch is emptied between updates, never drawn.
#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/beams.h"
#include "engine/camera.h"
#include "engine/clouds.h"
#include "engine/collision.h"
#include "engine/defs_hooks.h"
#include "engine/defs_model.h"
#include "engine/defs_sprite.h"
#include "engine/defs_template.h"
#include "engine/defs_texset.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/objects.h"
#include "engine/portal.h"
#include "engine/world.h"
#include "g3d/batch.h"
#include "g3d/library.h"
#include "g3d/polygon.h"
#include "g3d/recording_backend.h"
#include "g3d/services.h"
#include "bench_services.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runtime.h"

namespace {

struct Hall {
  HostServices table{};
  Viewport viewport{};
  Beam* beam = nullptr;

  Hall() {
    g3d_recording_install();
    bench_start_3d(&table);
    world_init();
    defs_texset_init();
    defs_sprite_init();
    defs_model_init();
    defs_install_load_hooks();
    defs_template_init();
    obj_init();
    cloud_init();
    coll_init();
    cam_init();
    world_current = world_alloc();
    if (!world_load(world_current, "level1.wld")) return;
    g3d_invalidate_settings();
    g3d_reset_settings(0);
    g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT, nullptr, nullptr, 0, 0, 639, 479, 6);
    cam_attach_display(&viewport, 1.0f);
    portal_level_start();
    GameObject* emitter = nullptr;
    for (int32_t i = 0; i <= world_current->object_highest; ++i)
      if (std::strcmp(world_current->objects[i].name, "emitter") == 0) emitter = &world_current->objects[i];
    if (emitter) beam = beam_create(world_current, emitter, nullptr, 2, 0.03f);
    // A camera in the hall's north-west corner looking south-east at both mirrors.
    CameraSlot* k = &cam_slots[CAM_SLOT_FIXED];
    const Vec3 eye = {16.5f, 9.5f, 3.0f}, at = {24.0f, 0.0f, 1.0f};
    g3d_matrix_look_at(&k->placement, &eye, &at, 0.0f);
    k->position = eye;
    k->sector = emitter ? emitter->sector : nullptr;
    cam_current = k;
    g3d_camera_make_current(&k->camera);
    g3d_camera_set_view(&k->placement);
  }
};

void BM_MirrorHallBeam(benchmark::State& state) {
  static Hall hall;
  if (!hall.beam) {
    state.SkipWithError("level1.wld or its emitter did not load");
    return;
  }
  int64_t polygons = 0;
  for (auto _ : state) {
    g3d_batch_reset();
    g3d_begin_frame();
    beam_update(hall.beam);
    polygons += g3d_batch.count;
  }
  g3d_batch_reset();
  state.counters["polygons"] = double(polygons) / double(state.iterations());
}
BENCHMARK(BM_MirrorHallBeam)->Unit(benchmark::kMicrosecond);

}  // namespace
