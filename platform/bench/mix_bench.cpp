// Mixing cost: 32 looping voices at assorted pitches for one second of output.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/clock.h"
#include "platform/sound_device.h"

namespace {

void BM_Mix32VoicesOneSecond(benchmark::State& state) {
  PlatformClockSetFake(1000, 1000);
  sdev_set_output(MixOutput::Memory);
  sdev_startup();
  // Building the voices stays outside the timed loop, so only the clock step, pumping and capture
  // are measured.
  std::vector<SoundBuffer*> voices;
  for (int i = 0; i < 32; ++i) {
    // i % 3 is zero for 0, 3, 6 and so on, so 11 of the 32 voices pass 8 and 21 pass 16; the
    // frequencies run from 11025 to 42025.
    SoundBuffer* b = sdev_buffer_create(i % 2 == 0, 22050, i % 3 ? 16 : 8, 44100, 0);
    sdev_buffer_set_frequency(b, 11025 + 1000 * i);
    sdev_buffer_play(b, true);
    voices.push_back(b);
  }
  std::vector<int16_t> out(22050 * 2 * 2);
  for (auto _ : state) {
    PlatformClockAdvanceFrame();
    mix_pump();
    benchmark::DoNotOptimize(mix_capture_take(out.data(), out.size() / 2));
  }
  sdev_shutdown();
  PlatformClockSetFake(0, 0);
}
BENCHMARK(BM_Mix32VoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
