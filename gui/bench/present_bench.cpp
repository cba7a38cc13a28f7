// DisplayPresent of the 640x480 8-bit display with the software cursor.
#include <benchmark/benchmark.h>

#include "g3d/services.h"
#include "gui/display_manager.h"
#include "gui/input_state.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"

namespace {

// The display, started once for every run of the benchmark.
bool StartDisplay() {
  static const bool started = [] {
    FileLayerOptions options;
    options.install_path = WS_DATA_DIR;
    options.user_path = "/tmp";
    FileLayerSetOptions(options);
    InstallFileLayer(sys_services());
    g3d_services = sys_services();
    return DisplayInit(DisplaySettings{});
  }();
  return started;
}

void BM_DisplayPresentWithCursor(benchmark::State& state) {
  if (!StartDisplay()) {
    state.SkipWithError("no display");
    return;
  }
  SetCursorShape(1);
  int16_t x = 0;
  for (auto _ : state) {
    PointerPosition = Point{x, 200};
    x = static_cast<int16_t>((x + 7) % 640);
    AddDirtyRect(UiRect{0, 0, 640, 480});
    DisplayPresent();
  }
  state.counters["ns_per_pixel"] =
      benchmark::Counter(double(state.iterations()) * 640 * 480, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_DisplayPresentWithCursor);

}  // namespace
