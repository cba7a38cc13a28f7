// The game screen's level start, from Enter to the first frame drawn, on the
// largest demo world (400 sectors) and on one of half its sectors, so that a
// step that grows faster than the level shows.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/lifecycle.h"
#include "engine/world.h"
#include "g3d/library.h"
#include "game/category_colours.h"
#include "game/dialogue_host.h"
#include "game/game_engine.h"
#include "game/game_screen.h"
#include "game/missions.h"
#include "game/part_type.h"
#include "game/texture_cache.h"
#include "gui/display_manager.h"
#include "gui/font.h"
#include "gui/scene.h"
#include "gui/screen_base.h"
#include "media/recording_sound_manager.h"
#include "platform/clock.h"
#include "platform/file_kinds.h"
#include "platform/input_devices.h"
#include "platform/key_value_table.h"
#include "platform/runtime.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"
#include "script/system.h"

namespace {

HostServices table;
RecordingSoundManager* sound = nullptr;

void StartFrontEnd() {
  static bool started = false;
  if (started) return;
  started = true;
  sys_services_fill_defaults(&table);
  g3d_install_startup_hook();
  rast_direct_register();
  sbuf_register();
  rast_depth_register();
  PlatformClockSetFake(1000, 33);
  sys_startup(&table);
  g3d_init(&table);
  FileLayerOptions options;
  options.install_path = WS_DATA_DIR;
  options.user_path = "/tmp/level_start_bench";
  FileLayerSetOptions(options);
  InstallFileLayer(&table);
  DisplayInit(DisplaySettings{});
  SceneManagerStart();
  script_install_engine_hooks();
  GameEngineStart(&table);
  TextureCacheCreate();
  FontRegistryCreate();
  sound = new RecordingSoundManager();
  GlobalStringTable = new KeyValueTable();
  GlobalStringTable->Load("global.str");
  InitCategoryColours();
  PartCatalogueLoad(nullptr);
  MissionListLoad(nullptr);
}

// One level start of the mission (its name changed to the world benched), its first
// frame drawn, then the level ended and the screen deleted.
void StartOnce(MissionRecord* mission) {
  auto* screen = new GameScreen(mission);
  screen->StartLevel();
  PlatformClockAdvanceFrame();
  screen->Update();
  ForgetScriptInstances();
  eng_level_end();
  RemoveWindowMessageHook(InputDevicesWindowHook);
  CurrentGameScreen = nullptr;
  delete screen;
}

void BM_LevelStartToFirstFrame(benchmark::State& state, const char* level) {
  StartFrontEnd();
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
