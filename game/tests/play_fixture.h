// The game screen's tests: the program's layers brought up in this process as
// the application does (services, 3D library with its back ends, the file layer
// over the built content and a scratch user folder, the display, the scene
// manager, the front end's slots), the fake clock, then the boot's start-up
// with a recording sound manager in place of the real one. A mission's level
// is started through a game screen the test makes current.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/lifecycle.h"
#include "engine/world.h"
#include "g3d/library.h"
#include "game/app.h"
#include "game/boot_scene.h"
#include "game/dialogue_host.h"
#include "game/front_screen_slots.h"
#include "game/game_screen.h"
#include "game/missions.h"
#include "gui/display_manager.h"
#include "gui/message_box.h"
#include "gui/scene.h"
#include "media/recording_sound_manager.h"
#include "platform/clock.h"
#include "platform/file_kinds.h"
#include "platform/input_devices.h"
#include "platform/runtime.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"

class PlayTest : public ::testing::Test {
 protected:
  std::string user;
  BootScene* boot = nullptr;
  RecordingSoundManager* sound = nullptr;
  GameScreen* screen = nullptr;
  static inline int boxes = 0;

  void SetUp() override {
    user = (std::filesystem::temp_directory_path() /
            ("play_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
               .string();
    std::filesystem::remove_all(user);
    std::filesystem::create_directories(user);
    HostServices* table = AppServices();
    sys_services_fill_defaults(table);
    static bool registered = false;
    if (!registered) {
      g3d_install_startup_hook();
      rast_direct_register();
      sbuf_register();
      rast_depth_register();
      registered = true;
    }
    PlatformClockSetFake(1000, 33);
    ASSERT_EQ(sys_startup(table), 1);
    ASSERT_NE(g3d_init(table), 0);
    FileLayerOptions options;
    options.install_path = WS_DATA_DIR;
    options.user_path = user.c_str();
    FileLayerSetOptions(options);
    ASSERT_TRUE(InstallFileLayer(table));
    ASSERT_TRUE(DisplayInit(DisplaySettings{}));
    ASSERT_TRUE(SceneManagerStart());
    FrontInstallScreenSlots();
    boxes = 0;
    MessageBoxRunFrame = [] {
      ++boxes;
      WidgetMessage{kMessageBoxOk, 0, nullptr, nullptr}.Send();
    };
    boot = new BootScene();
    ASSERT_TRUE(boot->Start());
    delete BootSoundManager;
    BootSoundManager = sound = new RecordingSoundManager();
  }

  void TearDown() override {
    if (screen) {
      if (CurrentGameScreen == screen) {
        ForgetScriptInstances();
        eng_level_end();
      }
      delete screen;
      screen = nullptr;
    }
    CurrentGameScreen = nullptr;
    RemoveWindowMessageHook(InputDevicesWindowHook);
    InputDevicesReset();
    boot->Stop();
    delete boot;
    SceneManagerShutdown();
    MessageBoxRunFrame = RunPlatformFrame;
    DisplayShutdown();
    RemoveFileLayer();
    FileLayerSetOptions(FileLayerOptions{});
    sys_shutdown();
    PlatformClockSetFake(0, 0);
    std::filesystem::remove_all(user);
  }

  static MissionRecord* Mission(const char* name) { return gMissionList.Find(name); }

  // A game screen for the mission, entered: its level started.
  bool StartMission(const char* name) {
    MissionRecord* m = Mission(name);
    EXPECT_NE(m, nullptr) << name;
    if (!m) return false;
    screen = new GameScreen(m);
    return screen->StartLevel();
  }

  // Frames of the screen under the fake clock.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      PlatformClockAdvanceFrame();
      screen->Update();
    }
  }
};
