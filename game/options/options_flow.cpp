// The way into the options: their music and a film, then the options.
#include <new>

#include "game/options_screen.h"
#include "media/movie_scene.h"
#include "media/sound_manager.h"
#include "options/options_tuning.h"

namespace {

constexpr int32_t kProfileFlowModes[2] = {2, 3};  // these play the other film

}  // namespace

void OptionsFlowScene::Enter() {
  if (step == 0) {
    step = 1;
    if (TheSoundManager) TheSoundManager->SetMusic(kOptionsMusic, true);
    const bool profile_flow = mode == kProfileFlowModes[0] || mode == kProfileFlowModes[1];
    if (Scene* film = CreateMovieScene(profile_flow ? kOptionsFlowEndFilm : kOptionsFlowFilm, nullptr)) {
      SceneGoToAndReturn(film);
      return;
    }
    // Without a film the options come at once, and only once.
  }
  if (Scene* options = new (std::nothrow) OptionsScreen(mode))
    SceneGoTo(options);
  else
    SceneRequestSwitch();
}
