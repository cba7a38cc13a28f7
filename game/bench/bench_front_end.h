// The front end brought up in a benchmark process as the boot scene does: the
// services, the 3D library with its back ends, the file layer over the built
// content and a scratch user folder, the display, the scene manager, the game
// engine, the texture cache, fonts, a recording sound manager, the strings, the
// catalogue and the missions; the fake clock at 33 ms a frame. Once a process.
// A benched level ends as the game screen's level end does, without its results.
#pragma once
#include "engine/camera.h"
#include "engine/lifecycle.h"
#include "game/dialogue_host.h"
#include "game/game_screen.h"
#include "g3d/library.h"
#include "game/category_colours.h"
#include "game/game_engine.h"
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

inline void StartBenchFrontEnd(const char* user_path) {
  static bool started = false;
  if (started) return;
  started = true;
  static HostServices table;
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
  options.user_path = user_path;
  FileLayerSetOptions(options);
  InstallFileLayer(&table);
  DisplayInit(DisplaySettings{});
  SceneManagerStart();
  script_install_engine_hooks();
  GameEngineStart(&table);
  TextureCacheCreate();
  FontRegistryCreate();
  new RecordingSoundManager();
  GlobalStringTable = new KeyValueTable();
  GlobalStringTable->Load("global.str");
  InitCategoryColours();
  PartCatalogueLoad(nullptr);
  MissionListLoad(nullptr);
}

inline void EndBenchLevel(GameScreen* screen) {
  ForgetScriptInstances();
  cam_detach_display();
  eng_level_end();
  RemoveWindowMessageHook(InputDevicesWindowHook);
  CurrentGameScreen = nullptr;
  if (TheDialogueHost == screen) TheDialogueHost = nullptr;
  delete screen;
}
