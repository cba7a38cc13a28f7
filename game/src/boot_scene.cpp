// The boot scene's start-up and shutdown.
#include "game/boot_scene.h"

#include <ctime>

#include "g3d/library.h"
#include "game/app.h"
#include "game/category_colours.h"
#include "game/game_engine.h"
#include "game/gallery_screen.h"
#include "game/missions.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/profile.h"
#include "game/startup_sequence.h"
#include "game/texture_cache.h"
#include "game/workshop_screen.h"
#include "gui/display_manager.h"
#include "gui/font.h"
#include "gui/screen_base.h"
#include "media/sound_manager.h"
#include "platform/command_line.h"
#include "platform/file_kinds.h"
#include "platform/key_value_table.h"
#include "platform/random.h"
#include "platform/runner.h"
#include "platform/string_list.h"
#include "script/system.h"

uint8_t BootStarted = 0;
SoundManager* BootSoundManager = nullptr;
void (*FlowScenePushedHook)(const char*, int32_t) = nullptr;

namespace {

constexpr const char* kGlobalStrings = "global.str";
constexpr const char* kDisplayPalette16 = "display16.cmp";
constexpr int32_t kSetupFirstStep = 0;
constexpr int32_t kStartupReturningStep = 2;

// --seed, else the wall clock.
void SeedRandom() {
  const PlatformSettings& s = platform_settings();
  sys_srand(s.has_seed ? s.seed : static_cast<uint32_t>(std::time(nullptr)));
}

void ClearDisplay() {
  Canvas canvas;
  if (!BackBufferSurface || !BackBufferSurface->LockCanvas(&canvas)) return;
  if (canvas.pixels) {
    for (int32_t y = 0; y < BackBufferSurface->height; ++y)
      for (int32_t x = 0; x < BackBufferSurface->width * int32_t(BackBufferSurface->bytesPerPixel); ++x)
        canvas.pixels[y * canvas.pitch + x] = PaletteBlackIndex;
  }
  BackBufferSurface->Unlock();
}

}  // namespace

SetupFlowStandIn::SetupFlowStandIn(int32_t step) {
  if (FlowScenePushedHook) FlowScenePushedHook("setup", step);
}
void SetupFlowStandIn::Enter() { SceneRequestSwitch(); }


namespace {

// The returning player's start-up sequence: its question and movies.
void PushStartupSequence() {
  if (FlowScenePushedHook) FlowScenePushedHook("startup", kStartupReturningStep);
  ScenePush(new StartupSequenceScene(kStartupReturningStep));
}

}  // namespace

bool BootScene::Start() {
  script_install_engine_hooks();
  if (!GameEngineStart(AppServices())) return false;
  if (!TextureCacheCreate()) return false;
  if (!FontRegistryCreate()) return false;
  BootStarted = 1;
  SeedRandom();
  BootSoundManager = new SoundManager();
  GlobalStringTable = new KeyValueTable();
  GlobalStringTable->Load(kGlobalStrings);
  BuildDataFolderPath();
  if (BackBufferSurface && BackBufferSurface->bytesPerPixel == 2) DisplayLoadPalette(kDisplayPalette16);
  InitCategoryColours();
  PartCatalogueLoad(nullptr);
  MissionListLoad(nullptr);
  return true;
}

void BootScene::Enter() {
  if (entered_) {
    // Every screen above has ended.
    PlatformDestroyWindow(MainWindow());
    return;
  }
  entered_ = true;
  if (Start()) {
    ScenePush(this);
    if (gallery_) {
      ScenePush(new GalleryScreen());
    } else {
      if (Scene* workshop = WorkshopScreen::Instance()) ScenePush(workshop);
      StringList profiles;
      ListProfiles(&profiles);
      if (profiles.Count() == 0)
        ScenePush(new SetupFlowStandIn(kSetupFirstStep));
      else
        PushStartupSequence();
    }
    SceneRequestSwitch();
    ClearDisplay();
  }
  AddDirtyRect(DisplayArea());
  DisplayPresent();
}

BootScene::~BootScene() {
  // A boot never entered (the program quit during the start-up movies) takes
  // nothing down.
  if (entered_) Stop();
}

void BootScene::Stop() {
  if (BootStarted) SaveProfile();
  delete BootSoundManager;
  BootSoundManager = nullptr;
  MissionListFree();
  gDesign.list.Clear();
  PartCatalogueFree();
  if (GlobalStringTable) {
    GlobalStringTable->Free();
    delete GlobalStringTable;
    GlobalStringTable = nullptr;
  }
  gDesign.name.Release();
  ProfileName.Release();
  CurrentSetupName.Release();
  if (!BootStarted) return;
  BootStarted = 0;
  FontRegistryDestroy();
  TextureCacheDestroy();
  g3d_invalidate_settings();
  GameEngineStop();
}
