// ScreenBase::Render of the widget gallery (data/screens/gallery.scr) on the
// 640x480 8-bit display: one dirty rectangle the size of a button, and ten.
#include <benchmark/benchmark.h>

#include "bench_display.h"
#include "gui/font.h"
#include "gui/screen_base.h"

namespace {

ScreenBase* Gallery() {
  static ScreenBase* screen = [] {
    if (!StartBenchDisplay() || !FontRegistryCreate()) return static_cast<ScreenBase*>(nullptr);
    auto* s = new ScreenBase("gallery", nullptr);
    s->Enter();
    s->Render();
    DisplayPresent();
    return s;
  }();
  return screen;
}

void BM_GalleryRender(benchmark::State& state) {
  ScreenBase* screen = Gallery();
  if (!screen || screen->children.children.empty()) {
    state.SkipWithError("the gallery did not load");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // Button-sized rectangles that never touch, over the widgets' rows.
    for (int i = 0; i < count; ++i) {
      const int16_t x = int16_t(20 + (i % 5) * 124), y = int16_t(110 + (i / 5) * 114);
      AddDirtyRect(UiRect{x, y, int16_t(x + 110), int16_t(y + 40)});
    }
    state.ResumeTiming();
    screen->Render();
    state.PauseTiming();
    DisplayPresent();
    state.ResumeTiming();
  }
  state.counters["rects"] = count;
}

BENCHMARK(BM_GalleryRender)->Arg(1)->Arg(10);

}  // namespace
