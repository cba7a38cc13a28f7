// The game screen's level start, from Enter to the first frame drawn, on the
// largest demo world (400 sectors) and on one of half its sectors, so that a
// step that grows faster than the level shows.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_front_end.h"

namespace {

// One level start of the mission (its name changed to the world benched), its first
// frame drawn, then the level ended and the screen deleted.
void StartOnce(MissionRecord* mission) {
  auto* screen = new GameScreen(mission);
  screen->StartLevel();
  PlatformClockAdvanceFrame();
  screen->Update();
  EndBenchLevel(screen);
}

void BM_LevelStartToFirstFrame(benchmark::State& state, const char* level) {
  StartBenchFrontEnd("/tmp/level_start_bench");
  MissionRecord* mission = gMissionList.Find("training");
  if (!mission) {
    state.SkipWithError("no training mission");
    return;
  }
  const std::string saved = mission->name.text;
  mission->name.AssignCStr(level);
  for (auto _ : state) StartOnce(mission);
  mission->name.AssignCStr(saved.c_str());
}

}  // namespace

BENCHMARK_CAPTURE(BM_LevelStartToFirstFrame, grid_400_sectors, "grid")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelStartToFirstFrame, maze_200_sectors, "maze")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
