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
#include "game/setup_screen.h"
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

SoundManager* BootSoundManager = nullptr;
// May stay null. Both push helpers below test it and call it with the flow's name and first step
// before the scene is pushed.
void (*FlowScenePushedHook)(const char*, int32_t) = nullptr;

namespace {

constexpr const char* kGlobalStrings = "global.str";
constexpr const char* kDisplayPalette16 = "display16.cmp";
constexpr int32_t kSetupFirstStep = 0;
constexpr int32_t kStartupReturningStep = 2;

}  // namespace

bool BootServices::StartEngine() {
  script_install_engine_hooks();
  return GameEngineStart(AppServices());
}
bool BootServices::StartTextureCache() { return TextureCacheCreate(); }
bool BootServices::StartFonts() { return FontRegistryCreate(); }
void BootServices::SeedRandom() {
  const PlatformSettings& s = platform_settings();
  // A configured seed makes the random sequence repeatable. Otherwise the clock in whole seconds
  // is used, so two starts within one second get the same seed.
  sys_srand(s.has_seed ? s.seed : static_cast<uint32_t>(std::time(nullptr)));
}
void BootServices::StartSound() { BootSoundManager = new SoundManager(); }
void BootServices::LoadStrings() {
  GlobalStringTable = new KeyValueTable();
  GlobalStringTable->Load(kGlobalStrings);
}
void BootServices::MakeDataFolder() { BuildDataFolderPath(); }
void BootServices::LoadDisplayPalette() {
  // The palette is loaded only for a back buffer of two bytes per pixel; with no back buffer or
  // another depth nothing happens.
  if (BackBufferSurface && BackBufferSurface->bytesPerPixel == 2) DisplayLoadPalette(kDisplayPalette16);
}
void BootServices::InitCategoryColours() { ::InitCategoryColours(); }
void BootServices::LoadPartTypes() { PartCatalogueLoad(nullptr); }
void BootServices::LoadMissions() { MissionListLoad(nullptr); }
int32_t BootServices::CountProfiles() {
  StringList profiles;
  ListProfiles(&profiles);
  return profiles.Count();
}
void BootServices::SaveProfile() { ::SaveProfile(); }
void BootServices::StopSound() {
  delete BootSoundManager;
  BootSoundManager = nullptr;
}
void BootServices::FreeMissions() { MissionListFree(); }
void BootServices::FreeDesign() { gDesign.list.Clear(); }
void BootServices::FreePartTypes() { PartCatalogueFree(); }
void BootServices::FreeStrings() {
  // Null before LoadStrings and after an earlier call, since the pointer is cleared below; the
  // call then does nothing.
  if (!GlobalStringTable) return;
  GlobalStringTable->Free();
  delete GlobalStringTable;
  GlobalStringTable = nullptr;
}
void BootServices::ReleaseNames() {
  gDesign.name.Release();
  ProfileName.Release();
  CurrentSetupName.Release();
}
void BootServices::StopFonts() { FontRegistryDestroy(); }
void BootServices::StopTextureCache() { TextureCacheDestroy(); }
void BootServices::ForgetRenderSettings() { g3d_invalidate_settings(); }
void BootServices::StopEngine() { GameEngineStop(); }

namespace {

BootServices ProgramBootServices;

// A newcomer's films, question and setup screen.
void PushSetupFlow() {
  if (FlowScenePushedHook) FlowScenePushedHook("setup", kSetupFirstStep);
  auto* flow = new SetupFlowScene();
  flow->step = kSetupFirstStep;
  ScenePush(flow);
}

// The returning player's start-up sequence: its question and movies.
void PushStartupSequence() {
  if (FlowScenePushedHook) FlowScenePushedHook("startup", kStartupReturningStep);
  ScenePush(new StartupSequenceScene(kStartupReturningStep));
}

}  // namespace

// Null services select the shared ProgramBootServices. A passed object is not owned and must
// outlive the scene, because the destructor calls it through Stop.
BootScene::BootScene(bool gallery, BootServices* services)
    : gallery_(gallery), services_(services ? services : &ProgramBootServices) {}

// Brings the layers up in order and gives up at the first failure. Each flag keeps its own result
// for Stop: if the fonts fail, the engine and texture cache are still taken down, but started_
// stays false, so no profile is saved.
bool BootScene::Start() {
  BootServices& s = *services_;
  engineUp_ = s.StartEngine();
  if (!engineUp_) return false;
  textureCacheUp_ = s.StartTextureCache();
  if (!textureCacheUp_) return false;
  fontsUp_ = s.StartFonts();
  if (!fontsUp_) return false;
  // Set before the steps below because none of them reports a failure; from here on Stop must undo
  // them.
  started_ = true;
  s.SeedRandom();
  s.StartSound();
  s.LoadStrings();
  s.MakeDataFolder();
  s.LoadDisplayPalette();
  s.InitCategoryColours();
  s.LoadPartTypes();
  s.LoadMissions();
  return true;
}

// The first call starts everything and stacks the screens. A later call means that control has
// come back down to this scene, and it closes the window.
void BootScene::Enter() {
  if (entered_) {
    // Every screen above has ended.
    PlatformDestroyWindow(MainWindow());
    return;
  }
  // Set before Start, so that the destructor runs Stop even when the start fails halfway.
  entered_ = true;
  if (Start()) {
    // The pushes run opposite to the order of showing. With no profile the stack is, from the
    // bottom, this scene, the workshop and the setup flow, so the workshop follows the flow and
    // this scene comes last.
    ScenePush(this);
    if (gallery_) {
      ScenePush(new GalleryScreen());
    } else {
      if (Scene* workshop = WorkshopScreen::Instance()) ScenePush(workshop);
      if (services_->CountProfiles() == 0)
        PushSetupFlow();
      else
        PushStartupSequence();
    }
    SceneRequestSwitch();
    DisplayClear();
  }
  // Also reached after a failed start, when no scene has been pushed.
  AddDirtyRect(DisplayArea());
  DisplayPresent();
}

BootScene::~BootScene() {
  // A boot never entered (the program quit during the start-up movies) takes
  // nothing down.
  if (entered_) Stop();
}

// Takes down what the flags say is up and then clears them, so a second call finds nothing to do.
void BootScene::Stop() {
  BootServices& s = *services_;
  if (started_) {
    s.SaveProfile();
    s.StopSound();
    s.FreeMissions();
    // The design's parts go before the part types they refer to.
    s.FreeDesign();
    s.FreePartTypes();
    s.FreeStrings();
    s.ReleaseNames();
    started_ = false;
  }
  if (fontsUp_) s.StopFonts();
  if (textureCacheUp_) s.StopTextureCache();
  if (engineUp_) {
    s.ForgetRenderSettings();
    s.StopEngine();
  }
  engineUp_ = textureCacheUp_ = fontsUp_ = false;
}
