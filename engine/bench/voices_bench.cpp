// One voice step (sfx_update) with 32 looping voices at points around a
// turning listener, over the headless mixer, at limit 32; the demo's hum loop.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/sound_samples.h"
#include "engine/sound_voices.h"
#include "engine/world.h"
#include "bench_services.h"
#include "platform/clock.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runtime.h"
#include "platform/sound_device.h"

namespace {

// Listener copies this out on request, so a heading written here before sfx_update is the one the
// hook reports.
SfxListener listener;
bool Listener(SfxListener* out) {
  *out = listener;
  return true;
}

// A failed start step returns early and leaves ready false; the destructor still runs at exit.
struct Voices {
  HostServices table{};
  bool ready = false;

  Voices() {
    bench_install_services(&table);
    sys_startup(&table);
    PlatformClockSetFake(1000, 33);
    sdev_set_output(MixOutput::Memory);
    if (!sdev_startup() || !sfx_samples_init()) return;
    world_init();
    world_current = world_loading = world_alloc();
    // Room for one sample is enough, since all 32 voices play the same hum.
    sfx_samples_alloc(world_current, 1);
    SoundSample* hum = sfx_sample_get("hum_loop.wav", 0);
    listener = SfxListener{};
    listener.right = {1, 0, 0};
    listener.forward = {0, 1, 0};
    listener.up = {0, 0, 1};
    sfx_listener_get = Listener;
    if (!hum || !sfx_voices_level_start(32)) return;
    for (int i = 0; i < 32; ++i) {
      // The step is 2π/32; i = 8 gives a quarter turn, so the voice sits at about (0, 6, 2).
      float a = float(i) * 0.19634954f;  // 32 around a circle
      Vec3 at = {6 * std::cos(a), 6 * std::sin(a), float(i % 3)};
      if (!sfx_play_at(hum, &at, nullptr, 1, 1, 20, SFX_LOOP)) return;
    }
    sfx_update(0.033f);
    // Counted after a first update, so ready means all 32 voices outlasted a step.
    ready = sfx_playing_count == 32;
  }
  ~Voices() {
    sfx_voices_level_end();
    sdev_shutdown();
  }
};

void BM_SfxUpdate32Positioned(benchmark::State& state) {
  // Static, so repeated calls by the benchmark library reuse one setup.
  static Voices voices;
  if (!voices.ready) return state.SkipWithError("the voices did not start");
  float turn = 0;
  for (auto _ : state) {
    turn += 0.01f;
    // Both vectors stay unit length and perpendicular; a full turn takes about 628 iterations.
    listener.right = {std::cos(turn), -std::sin(turn), 0};
    listener.forward = {std::sin(turn), std::cos(turn), 0};
    sfx_update(0.033f);
  }
  state.SetItemsProcessed(state.iterations() * 32);  // voices
}
BENCHMARK(BM_SfxUpdate32Positioned)->Unit(benchmark::kMicrosecond);

}  // namespace
