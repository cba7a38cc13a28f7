// DisplayPresent of the 640x480 8-bit display with the software cursor.
#include <benchmark/benchmark.h>

#include "bench_display.h"
#include "gui/input_state.h"

namespace {

void BM_DisplayPresentWithCursor(benchmark::State& state) {
  if (!StartBenchDisplay()) {
    state.SkipWithError("no display");
    return;
  }
  SetCursorShape(1);
  int16_t x = 0;
  for (auto _ : state) {
    PointerPosition = Point{x, 200};
    // The pointer moves 7 pixels before each present and wraps at the right edge, from 637 to 4,
    // so the cursor is not drawn twice running in one place.
    x = static_cast<int16_t>((x + 7) % 640);
    // Marks the whole screen in each pass, to match the 640 * 480 pixels counted below.
    AddDirtyRect(UiRect{0, 0, 640, 480});
    DisplayPresent();
  }
  state.counters["ns_per_pixel"] =
      benchmark::Counter(double(state.iterations()) * 640 * 480, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_DisplayPresentWithCursor);

}  // namespace
