// The game screen's hooks into the GUI and the engine.
#include "game/play_hooks.h"

#include "engine/clock.h"
#include "engine/host_hooks.h"
#include "game/game_screen.h"
#include "game/mission_details_panel.h"
#include "game/missions.h"
#include "gui/effect_widgets.h"
#include "gui/screen_hooks.h"

// The first mission in the training state is taken. Null means that there is none or that the
// design is not complete.
Scene* TrainingMissionScene() {
  MissionRecord* training = nullptr;
  for (MissionRecord* m : gMissionList.missions)
    if (m->state == kMissionTraining) {
      training = m;
      break;
    }
  if (!training || !DesignIsComplete()) return nullptr;
  return new GameScreen(training);
}

void PlayInstallHooks() {
  WidgetBuilders[kWidgetMissionPanel] = BuildMissionDetailsPanel;
  host_hooks_set_speak_line(SpeakLineCallback);
  // The clock is read at each call, not once when the hook is installed.
  GameClockMsHook = [] { return clock_game_ms; };
}
