// The workshop's frame on the 640x480 8-bit display with a seeded random
// machine (kind 1, seed 7): the whole screen redrawn, and only the rectangles
// of its 3D views (the assembly view and the overview).
#include <benchmark/benchmark.h>

#include <vector>

#include "../../gui/bench/bench_display.h"
#include "engine/anim_sets.h"
#include "engine/sound_sets.h"
#include "g3d/library.h"
#include "game/category_colours.h"
#include "game/design_views.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/random_design.h"
#include "game/texture_cache.h"
#include "game/workshop_screen.h"
#include "gui/font.h"
#include "platform/key_value_table.h"
#include "platform/random.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"

namespace {

// Set up once, on the first call, and kept for later ones, so that both benchmarks work on the
// same screen and machine and the set-up stays outside the timed loops. If the display, library,
// fonts or part catalogue fail to start, the null is kept too, and each benchmark skips with an
// error.
WorkshopScreen* Workshop() {
  static WorkshopScreen* screen = []() -> WorkshopScreen* {
    g3d_install_startup_hook();
    rast_direct_register();
    sbuf_register();
    rast_depth_register();
    if (!StartBenchDisplay() || !g3d_init(sys_services()) || !FontRegistryCreate()) return nullptr;
    aset_init();
    sfx_sets_init();
    TextureCacheCreate();
    // Static, because GlobalStringTable holds its address after this set-up has returned.
    static KeyValueTable strings;
    strings.Load("global.str");
    GlobalStringTable = &strings;
    InitCategoryColours();
    if (PartCatalogueLoad(nullptr) == 0) return nullptr;
    // Seeded right before the design is made, so that random numbers drawn earlier in the set-up
    // cannot change the machine.
    sys_srand(7);
    RandomDesign(1, &gDesign.list);
    WorkshopScreen* s = WorkshopScreen::Instance();
    s->Enter();
    s->Render();
    DisplayPresent();
    return s;
  }();
  return screen;
}

// Shows the frame with the timer paused, so that the loops' figures leave out the display's own
// cost.
void Present(benchmark::State& state) {
  state.PauseTiming();
  DisplayPresent();
  state.ResumeTiming();
}

void BM_WorkshopWholeFrame(benchmark::State& state) {
  WorkshopScreen* screen = Workshop();
  if (!screen || gDesign.list.Count() == 0) {
    state.SkipWithError("the workshop or its machine did not load");
    return;
  }
  for (auto _ : state) {
    FullRedrawPending = true;
    screen->Render();
    Present(state);
  }
  state.counters["parts"] = gDesign.list.Count();
}

void BM_WorkshopViewsFrame(benchmark::State& state) {
  WorkshopScreen* screen = Workshop();
  if (!screen || gDesign.list.Count() == 0) {
    state.SkipWithError("the workshop or its machine did not load");
    return;
  }
  // Gathered before the loop, so that the search is not timed; only the screen's direct children
  // are looked at.
  std::vector<Widget*> views;
  for (Widget* w : screen->children.children)
    if (dynamic_cast<ViewportWidget*>(w)) views.push_back(w);
  for (auto _ : state) {
    for (Widget* w : views) w->Invalidate();
    screen->Render();
    Present(state);
  }
  state.counters["views"] = double(views.size());
}

BENCHMARK(BM_WorkshopWholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorkshopViewsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
