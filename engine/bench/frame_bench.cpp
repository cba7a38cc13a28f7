// The engine's frame and render on the second level (data/worlds/level2.wdl)
// at 640 x 480, started as the game starts it (without scripts), its creatures
// woken from their doze (as a noise would) and run for 100 warm-up frames:
// EngineUpdate is one eng_frame, EngineRender one eng_render through the
// span-buffer path and through the depth path (render flag 0x20), flushed to
// the rasterisers.
#include <benchmark/benchmark.h>

#include "engine/ai.h"
#include "engine/camera.h"
#include "engine/engine_state.h"
#include "engine/input.h"
#include "engine/lifecycle.h"
#include "engine/portal.h"
#include "engine/world.h"
#include "g3d/library.h"
#include "g3d/services.h"
#include "bench_frame.h"
#include "bench_services.h"
#include "platform/clock.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runtime.h"

namespace {

constexpr int kWarmUp = 100;

struct Game {
  HostServices table{};
  Viewport viewport{};
  BenchFrame target;
  bool ok = false;

  Game() {
    bench_start_3d(&table);
    PlatformClockSetFake(0, 33);
    ok = eng_init(&table) && cam_init() && input_init();
    eng_load_persistent_world(ENG_PERSISTENT_WORLD);
    ok = ok && eng_load_level("level2.wld");
    if (!ok) return;
    g3d_invalidate_settings();
    g3d_reset_settings(0);
    g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT | G3D_VIEWPORT_DEPTH, &target.frame, &target.depth, 0, 0,
                      BenchFrame::kWidth - 1, BenchFrame::kHeight - 1, 6);
    portal_set_render_flags(portal_render_flags | PORTAL_VERTEX_LIGHTS);
    cam_level_start();
    cam_attach_display(&viewport, 1.0f);
    cam_switch_to(CAM_SLOT_CHASE);
    eng_level_begin();
    for (AiController& c : aictl_slots)
      if (c.object) aictl_change_state(&c, 0, AI_DORMANT);
    for (int i = 0; i < kWarmUp; ++i) Update();
  }

  void Update() {
    PlatformClockAdvanceFrame();
    eng_frame();
  }

  void Render() {
    disp_surface_fill(&target.frame, 0, nullptr);
    g3d_begin_frame();
    eng_render();
    g3d_end_frame();
  }
};

Game& game() {
  static Game g;
  return g;
}

void EngineUpdate(benchmark::State& state) {
  Game& g = game();
  if (!g.ok) {
    state.SkipWithError("level2.wld did not load");
    return;
  }
  for (auto _ : state) g.Update();
}
BENCHMARK(EngineUpdate);

void EngineRender(benchmark::State& state) {
  Game& g = game();
  if (!g.ok) {
    state.SkipWithError("level2.wld did not load");
    return;
  }
  const uint32_t flags = portal_render_flags;
  if (state.range(0)) portal_set_render_flags(flags | PORTAL_DEPTH_PATH);
  for (auto _ : state) g.Render();
  portal_set_render_flags(flags);
  state.SetLabel(state.range(0) ? "depth" : "spanbuf");
}
BENCHMARK(EngineRender)->Arg(0)->Arg(1);

}  // namespace
