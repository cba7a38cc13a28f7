// The game screen's whole frame on the largest demo level (level 3, 320
// sectors), the demo scout standing at the player's start once the level's
// cut-scene is over and its beams are lit: WholeFrame is one frame as the scene
// manager runs it (the engine frame, the HUD's gauges and remarks, the 3D view
// and the HUD drawn, the display presented); EngineFrame, Render3D, HudDraw and
// Present are its four parts alone. Beside raster's SpanBufferFrame (a 640x480
// frame of perspective quads through the span buffer) they show what
// visibility, the engine and the HUD add to drawing. Each run starts the level
// and ends it; the scout's supply and health are topped up and the script's
// level end is undone every frame, so that the level plays on. The label gives
// what the frame drew.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_front_end.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/portal.h"
#include "engine/world.h"
#include "game/design_file.h"
#include "game/part.h"
#include "g3d/library.h"
#include "gui/surface.h"

namespace {

constexpr const char* kLevel = "level3";
constexpr const char* kDesign = "scout.dsn";
constexpr int32_t kItemSupply = 20;
constexpr int kSettleFrames = 150;  // past the beams' lighting at 4 s

// The training mission played on the benched level, its level started and
// run for five seconds.
class LevelRun {
 public:
  GameScreen* screen = nullptr;

  bool Start() {
    StartBenchFrontEnd("/tmp/whole_frame_bench");
    mission_ = gMissionList.Find("training");
    if (!mission_ || !LoadDesignFile(kDesign, &gDesign.name, &gDesign.list)) return false;
    saved_ = mission_->name.text;
    mission_->name.AssignCStr(kLevel);
    screen = new GameScreen(mission_);
    if (!screen->StartLevel() || !world_current || !world_current->player) return false;
    for (int i = 0; i < kSettleFrames; ++i) {
      PlatformClockAdvanceFrame();
      TopUp();
      screen->Update();
    }
    return true;
  }

  ~LevelRun() {
    if (screen) EndBenchLevel(screen);
    if (mission_) mission_->name.AssignCStr(saved_.c_str());
  }

  void TopUp() const {
    GameObject* player = world_current->player;
    attr_set(player, kItemSupply, attr_max(player, kItemSupply));
    player->actor.health = player->actor.max_health;
    screen->finished = 0;
  }

  __attribute__((noinline)) void WholeFrame() const {
    PlatformClockAdvanceFrame();
    TopUp();
    screen->Update();
  }

  __attribute__((noinline)) void EngineFrame() const {
    PlatformClockAdvanceFrame();
    TopUp();
    eng_frame();
  }

  __attribute__((noinline)) void Render3D() const {
    Canvas canvas;
    if (!BackBufferSurface->LockCanvas(&canvas)) return;
    g3d_begin_frame();
    eng_render();
    g3d_end_frame();
    BackBufferSurface->Unlock();
  }

  // The HUD container and the screen's widgets over the whole display, as a
  // full repaint draws them after the 3D view.
  __attribute__((noinline)) void HudDraw() const {
    Canvas canvas;
    if (!BackBufferSurface->LockCanvas(&canvas)) return;
    UiRect all = DisplayArea();
    all.Unite(screen->viewRect);
    screen->hud.Draw(&canvas, &all);
    screen->ScreenBase::Paint(&canvas, &all);
    BackBufferSurface->Unlock();
  }

  __attribute__((noinline)) void Present() const { DisplayPresent(); }

  std::string Label() const {
    char text[96];
    std::snprintf(text, sizeof text, "%u sectors, %u polygons, %u flushes, %u objects",
                  unsigned(portal_counters.sectors_drawn), unsigned(portal_counters.polygons),
                  unsigned(portal_counters.flushes), unsigned(portal_counters.objects_drawn));
    return text;
  }

 private:
  MissionRecord* mission_ = nullptr;
  std::string saved_;
};

template <void (LevelRun::*Part)() const>
void Run(benchmark::State& state) {
  LevelRun run;
  if (!run.Start()) {
    state.SkipWithError("the level did not start");
    return;
  }
  for (auto _ : state) (run.*Part)();
  run.Render3D();
  state.SetLabel(run.Label());
}

void WholeFrame(benchmark::State& state) { Run<&LevelRun::WholeFrame>(state); }
void EngineFrame(benchmark::State& state) { Run<&LevelRun::EngineFrame>(state); }
void Render3D(benchmark::State& state) { Run<&LevelRun::Render3D>(state); }
void HudDraw(benchmark::State& state) { Run<&LevelRun::HudDraw>(state); }
void Present(benchmark::State& state) { Run<&LevelRun::Present>(state); }

BENCHMARK(WholeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(Render3D)->Unit(benchmark::kMillisecond);
BENCHMARK(HudDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(Present)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
