// The game screen's record and its level start: the loaders handed to the
// engine, the level, the HUD, the view and the design made the player's machine.
#include "game/game_screen.h"

#include <string>

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/sound_voices.h"
#include "g3d/color_map.h"
#include "engine/input.h"
#include "engine/lifecycle.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/music.h"
#include "engine/portal.h"
#include "engine/probe.h"
#include "engine/weapons.h"
#include "engine/world.h"
#include "game/design_model.h"
#include "game/dialogue_boxes.h"
#include "game/game_engine.h"
#include "game/missions.h"
#include "game/profile.h"
#include "game/texture_cache.h"
#include "gui/display_manager.h"
#include "gui/message_box.h"
#include "gui/text_label.h"
#include "play/loading_screen.h"
#include "media/sound_manager.h"
#include "platform/input_devices.h"
#include "platform/key_value_table.h"
#include "platform/screen_overlays.h"
#include "play/play_tuning.h"

// Starts, holds and ends one level for the screen. Enter runs StartLevel, which claims
// CurrentGameScreen, loads the level, lets the base screen read its definition, lays out the view
// and applies the design to the player. A failed load goes through LevelFailed to EndEngineLevel,
// which undoes the setup step by step. CurrentGameScreen is the state shared with the rest of the
// program: while it equals this, the engine's level belongs to this screen, and both
// EndEngineLevel and the destructor give it up.
GameScreen* CurrentGameScreen = nullptr;

namespace {

constexpr int32_t kRenderDetail = 4, kRenderMode = 3, kRenderOption = 1;
constexpr int32_t kViewportFlags = G3D_VIEWPORT_RECT | G3D_VIEWPORT_DEPTH;
constexpr int32_t kDepthShift = 6;
constexpr float kDisplayAspect = 1.0f;
// Items the design's abilities enable.
constexpr int32_t kItemCutter = 10, kItemLamp = 11, kItemGrip = 12, kItemFuel = 20;
constexpr uint32_t kCutterFlag = 0x20, kLampFlag = 0x40000, kGripFlag = 0x100;
constexpr uint32_t kMachineActorFlag = 0x40;

// Only texture sets keep a hook here, served by the texture cache; models and animations go back
// to none. EndEngineLevel calls this last, once the engine has ended the level.
void InstallFrontEndLoaders() {
  g3d_texset_set_load_hook(TextureCacheLoadHook);
  g3d_texset_set_free_hook(TextureCacheUnloadHook);
  g3d_model_set_load_hook(nullptr);
  g3d_model_set_free_hook(nullptr);
  g3d_anim_set_load_hook(nullptr);
  g3d_anim_set_free_hook(nullptr);
}

}  // namespace

// The mission is kept as a pointer and is not deleted by the destructor. It may be null:
// StartLevel then fails and MissionState answers kMissionCampaign.
GameScreen::GameScreen(MissionRecord* m) : ScreenBase(kGameScreenDefinition, nullptr), mission(m) {
  skipAllowed = 1;
  hud.rect = DisplayArea();
  statisticsFont = new Font(kStatisticsFontName);
}

GameScreen::~GameScreen() {
  if (CurrentGameScreen == this) FinishLevel();
  // Tested again because FinishLevel may already have cleared the pointer.
  if (CurrentGameScreen == this) CurrentGameScreen = nullptr;
  // stats points into designModel, so it is dropped before the model is freed below.
  stats = nullptr;
  if (objectivesPanel) {
    // The field owns the panel; the child list holds it just while it is shown. It is taken out
    // first so that the list keeps no pointer to a deleted widget.
    children.children.remove(objectivesPanel);
    objectivesPanel->ReleaseResources();
    delete objectivesPanel;
  }
  if (secondPanel) {
    children.children.remove(secondPanel);
    secondPanel->ReleaseResources();
    delete secondPanel;
  }
  if (designModel) {
    designModel->Free();
    delete designModel;
  }
  delete statisticsFont;
}

uint32_t GameScreen::MissionState() const { return mission ? mission->state : kMissionCampaign; }

void GameScreen::Enter() { StartLevel(); }

// There are three ways through. Re-entry while this screen still holds the level only enters the
// base screen; a missing mission or another screen's level fails without LevelFailed; otherwise
// the level is loaded. The result is true only if that went well and the engine reports a running
// level.
bool GameScreen::StartLevel() {
  InstallEngineLoaders();
  if (TheSoundManager) TheSoundManager->SetMusic(nullptr, true);
  music_set_master_volume(float(MusicVolumeSetting) * kVolumeFactor);
  bool ok = true;
  if (CurrentGameScreen == this) {
    ScreenBase::Enter();
  } else if (CurrentGameScreen || !mission) {
    ok = false;
  } else {
    // Failure is assumed until the level is loaded and ScreenBase::Enter has left at least one
    // widget, among the children or in the hud.
    ok = false;
    SaveProfile();
    // Claimed before the load, so that code running during it can find the screen. After a failure
    // EndEngineLevel releases both pointers again.
    CurrentGameScreen = this;
    TheDialogueHost = this;
    eng_set_difficulty(mission->level);
    input_reset_bindings();
    weapon_bind_fire_keys();
    AddWindowMessageHook(InputDevicesWindowHook);
    InputMouseReset();
    pointerMode = 0;
    // Loaded once and kept for later starts. The objectives panel and the line label look up their
    // text here, so the table must exist before the definition is read.
    if (!localStrings) {
      localStrings = new KeyValueTable();
      localStrings->Load((std::string(mission->name.text ? mission->name.text : "") + kMissionTextExtension).c_str());
    }
    strings = localStrings;
    const bool loading_screen = mission->state != kMissionLeadIn;
    if (loading_screen)
      ShowLoadingScreen();
    else
      world_set_progress_callback(nullptr);
    const std::string level = std::string(mission->name.text ? mission->name.text : "") + kLevelExtension;
    const bool loaded = eng_load_level(level.c_str());
    // Cleared on both paths, so that no progress callback outlives the load.
    world_set_progress_callback(nullptr);
    if (loaded) {
      if (TheSoundManager) TheSoundManager->SetMusic(nullptr, true);
      // A level without colour maps leaves paletteName as it was.
      if (world_current->colormap_count > 0) paletteName.AssignCStr(world_current->colormaps[0].name);
      ScreenBase::Enter();
      if (!children.children.empty() || !hud.children.empty()) {
        ok = true;
        portal_set_render_flags(portal_render_flags | PORTAL_VERTEX_LIGHTS);
        portal_set_detail(kRenderDetail);
        portal_set_mode(kRenderMode);
        portal_set_option(kRenderOption);
        cam_level_start();
        // Needs fullView, which the view keyword fills while the definition is read, so it cannot
        // come before ScreenBase::Enter.
        LayoutView();
        cam_switch_to(CAM_SLOT_CHASE);
        GameObject* player = world_current->player;
        if (player) BuildDesignModel(player);
        if (player && designModel) ApplyDesignToPlayer(this, player, designModel);
        stats = designModel ? &designModel->stats : nullptr;
        eng_level_begin();
        probe.hold_count = 0;
        probe.hold_taken = false;
        if (player && mission->state == kMissionLeadIn) player->motion_kind = OBJ_MOTION_NONE;
        if (player && designModel) {
          const DesignStats& s = designModel->stats;
          // Each ability bit switches its item on or off. With flags 0x40020 the cutter (0x20) and
          // the lamp (0x40000) are enabled and the grip (0x100) is disabled.
          attr_set_enabled(player, kItemCutter, (s.flags & kCutterFlag) != 0);
          attr_set_enabled(player, kItemLamp, (s.flags & kLampFlag) != 0);
          if (s.flags & kLampFlag) {
            player->actor.lamp_offset = Vec3{0, 0, 0};
            player->actor.lamp_intensity = 1.0f;
          }
          attr_set_enabled(player, kItemGrip, (s.flags & kGripFlag) != 0);
          // The capacity is written to the item kind, not to the player. It is set before the
          // amount, so that the amount is stored with the design's own maximum in force.
          if (ItemKind* fuel = attr_kind(kItemFuel)) fuel->max_count = float(s.capacity);
          attr_set(player, kItemFuel, float(s.amount));
          player->actor.actor_flags |= kMachineActorFlag;
        }
      }
    }
    RestartClock();
    if (!ok) LevelFailed();
  }
  InputDevicesReset();
  lowFuelTime = idleTime = sinceRemark = 0.0f;
  if (ok && mission && mission->state == kMissionTraining)
    WidgetMessage{3004, reinterpret_cast<intptr_t>(mission), nullptr, nullptr}.Send(this);
  entered_ = true;
  return ok && eng_level_state != 0;
}

// EndEngineLevel also clears CurrentGameScreen, so the destructor will not run FinishLevel for a
// level that never started.
void GameScreen::LevelFailed() {
  // Nothing of the level stays; the player is told and the screen leaves.
  EndEngineLevel();
  ShowMessageBox(kMessageBoxDefinition, LookupText(kLevelFailedKey, nullptr));
  SceneRequestSwitch();
}

// The input hook and the camera's display go first and the script instances are forgotten while
// the level still exists; only then does the engine end it.
void GameScreen::EndEngineLevel() {
  RemoveWindowMessageHook(InputDevicesWindowHook);
  cam_detach_display();
  ForgetScriptInstances();
  eng_level_end();
  // The level's colour maps went with it: the display's draws again.
  g3d_colormap_set_current(DisplayColorMap());
  g3d_colormap_set_blend(DisplayColorMap());
  if (CurrentGameScreen == this) CurrentGameScreen = nullptr;
  if (TheDialogueHost == this) TheDialogueHost = nullptr;
  InstallFrontEndLoaders();
}

// The setting is a percentage of fullView, and the view is centred in it. For a full view of 640
// by 400 at 0,0 and a setting of 80, dx is (640 - 512) / 2 = 64 and dy is (400 - 320) / 2 = 40, so
// the view runs from 64,40 to 576,360.
void GameScreen::LayoutView() {
  const int32_t p = ScreenSizeSetting;
  const int32_t w = fullView.Width(), h = fullView.Height();
  const int32_t dx = (w - w * p / 100) / 2, dy = (h - h * p / 100) / 2;
  viewRect = UiRect{int16_t(fullView.left + dx), int16_t(fullView.top + dy), int16_t(fullView.right - dx),
                    int16_t(fullView.bottom - dy)};
  DisplaySurface* frame = BackBufferSurface ? BackBufferSurface->platformSurface : nullptr;
  // The viewport takes its last column and row, while the right and bottom of a UiRect lie one
  // past them, hence the - 1.
  g3d_viewport_init(&view, kViewportFlags, frame, DepthSurface, viewRect.left, viewRect.top, viewRect.right - 1,
                    viewRect.bottom - 1, kDepthShift);
  view.centre_x = float((viewRect.left + viewRect.right) / 2);
  view.centre_y = float((viewRect.top + viewRect.bottom) / 2);
  cam_attach_display(&view, kDisplayAspect);
}

void GameScreen::Leave() {
  // Read first, because the calls below may reset it.
  const bool faded = fading != 0;
  if (fadeOverlay >= 0) {
    ScreenOverlayRemove(fadeOverlay);
    fadeOverlay = -1;
  }
  StopDialogue();
  ScreenBase::Leave();
  if ((faded || kClearDisplayOnLeave) && MissionState() != kMissionLeadIn) {
    // Both buffers: the faded level is not shown again when the palette comes back.
    for (int i = 0; i < 2; ++i) {
      DisplayClear();
      DisplayPresent();
    }
  }
  DisplayReapplyPalette();
}

// The clock and the voices halt together, so that a spoken line and its end time, which Update
// compares with clock_game_ms, stay in step.
void GameScreen::Suspend() {
  clock_pause();
  sfx_pause_all();
  ScreenBase::Suspend();
}

void GameScreen::Resume() {
  sfx_resume_all();
  clock_resume();
  ScreenBase::Resume();
  ScreenOverlaysReapply();
}

// The hud and the panels are loaded by name because they are held outside the child list; a hidden
// panel would be missed otherwise.
void GameScreen::LoadResources() {
  ScreenBase::LoadResources();
  hud.LoadResources();
  if (objectivesPanel) objectivesPanel->LoadResources();
  if (secondPanel) secondPanel->LoadResources();
}

void GameScreen::ReleaseResources() {
  ScreenBase::ReleaseResources();
  hud.ReleaseResources();
  if (objectivesPanel) objectivesPanel->ReleaseResources();
  if (secondPanel) secondPanel->ReleaseResources();
}
