// The level's end: the fade after the fuel or the health ran out (or the
// engine stopped the level), the objectives marked, the engine's level ended
// and the screens that follow stacked; the options over the level; the
// dialogue's stop and the setup name.
#include <cmath>

#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/world.h"
#include "game/campaign_flow.h"
#include "game/credits_screen.h"
#include "game/dialogue_boxes.h"
#include "game/game_screen.h"
#include "game/mission_results_screen.h"
#include "game/missions.h"
#include "game/movie_screens.h"
#include "game/options_screen.h"
#include "game/profile.h"
#include "game/progress_flags.h"
#include "gui/buttons.h"
#include "gui/display_manager.h"
#include "media/sound_manager.h"
#include "platform/display.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "platform/screen_overlays.h"
#include "play/play_tuning.h"
#include "play/ratio.h"
#include "script/host_commands.h"
#include "script/system.h"

namespace {

constexpr int32_t kItemFuel = 20;
constexpr int32_t kFadeOverlayKind = 2;

int32_t HeldCount(int32_t kind, void* player) {
  return attr_get(static_cast<GameObject*>(player), kind) != 0.0f ? 1 : 0;
}

// Every objective of the difficulty played is met (also when it has none).
bool ObjectivesMet(const MissionRecord& mission) {
  const int32_t difficulty = mission.Difficulty();
  for (const MissionObjective& o : mission.objectives)
    if (o.level == difficulty && !o.met) return false;
  return true;
}

void Push(Scene* scene) {
  if (!ScenePush(scene)) delete scene;
}

// The mission map and the campaign flow below it leave with the final
// mission; any other scenes stay where they are.
void DropMapAndFlow() {
  Scene* map = ScenePeek(0);
  Scene* flow = ScenePeek(1);
  if (!map || !flow || map->Kind() != kSceneKindMissionMap || flow->Kind() != kSceneKindCampaignFlow) return;
  SceneDelete(ScenePop());
  SceneDelete(ScenePop());
}

}  // namespace

void GameScreen::EndOfFrame(float fuel) {
  if (finished) {
    FinishLevel();
    return;
  }
  if (fading) {
    const float t = (GetTime() - fadeStart) / kLevelEndFadeSeconds;
    if (t >= 1.0f) {
      finished = 1;
    } else {
      ScreenOverlaySetLevel(fadeOverlay, 1.0f - t);
      if (const uint8_t* palette = disp_palette_get()) ScreenOverlaysApply(palette);
    }
    return;
  }
  const GameObject* player = world_current ? world_current->player : nullptr;
  if (fuel <= 0.0f || (player && player->actor.health <= 0.0f)) {
    fading = 1;
    fadeStart = GetTime();
    fadeOverlay = ScreenOverlayCreate(kFadeOverlayKind);
  }
}

void GameScreen::FinishLevel() {
  StopDialogue();
  GameObject* player = world_current ? world_current->player : nullptr;
  float fuel = 0.0f, health = 0.0f;
  int32_t seconds = 0;
  bool marked = false, won = false;
  // A level that did not load has no player to read: it only ends.
  if (player) {
    fuel = SafeRatio(attr_get(player, kItemFuel), attr_max(player, kItemFuel));
    health = SafeRatio(player->actor.health, player->actor.max_health);
    seconds = rnd_trunc(double(clock_game_s) - double(kElapsedSecondsOffset));
    if (mission && mission->state != kMissionTraining && mission->state != kMissionLeadIn) {
      script_level_end_announce();  // the scripts' last items count
      mission->MarkObjectives(HeldCount, player);
      won = ObjectivesMet(*mission);
      marked = true;
    }
  }
  EndEngineLevel();
  // Stacked in reverse: the last pushed shows first.
  if (marked && won && mission->state == kMissionFinal) {
    DropMapAndFlow();
    Push(new OptionsScreen(kOptionsMainPage));
    Push(new CreditsScreen());
    ProgressFlags |= kMilestoneFinalWon;
    Push(new RankMovieScreen());
    mission->level = kMissionLevelDone;
    SaveProfile();
  } else if (marked) {
    Push(new MissionResultsScreen(mission, fuel, health, seconds));
    if (won) Push(new OutcomeMovieScreen(sys_rand() % kOutcomeMovieChoices));
  }
  if (SceneCurrent()) SceneRequestSwitch();
}

void GameScreen::StopDialogue() {
  StopVoice();
  if (choiceChosen) {
    if (chosenVoice.length > 0 && TheSoundManager) {
      TheSoundManager->Stop(chosenVoice.text);
      TheSoundManager->UnloadIdle();
    }
    if (chosenInstance) script_instance_wake(chosenInstance);
  }
  if (subtitleBox) {
    subtitleBox->Clear();
    subtitleBox->ClearText();
  }
}

void GameScreen::SetSetupName(const char* name) {
  if (!name || !*name) return;
  CurrentSetupName.AssignCStr(name);
  if (setupButton) setupButton->StartBlink();
}

void GameScreen::OpenOptions() { SceneGoToAndReturn(new OptionsFlowScene(kOptionsFromGameScreen)); }

void GameScreen::AskToLeave() {
  if (MissionState() == kMissionLeadIn ||
      ShowMessageBox(kMessageBoxDefinition, kLeaveQuestionKey) == kMessageBoxOk)
    SceneRequestSwitch();
}

PauseBox::PauseBox() : MessageBoxScreen(kMessageBoxDefinition, kPauseTextKey, &answer) {}

bool PauseBox::HandleMessage(WidgetMessage* message) {
  if (message->id == kMessageBoxOk) SceneRequestSwitch();
  return MessageBoxScreen::HandleMessage(message);
}

bool PauseBox::OnKey(uint8_t code, int32_t repeat) {
  SceneRequestSwitch();
  return ScreenBase::OnKey(code, repeat);
}
