/*
 * Walks through the title, the text crawl and a question, one step for each pass through Enter.
 * Each screen is shown with a request to return, so Enter runs again and goes on from the stored
 * step. The question is followed by scenes pushed on the stack, to which the final switch hands
 * over.
 */
#include "game/startup_sequence.h"

#include <new>

#include "front/front_tuning.h"
#include "game/profile.h"
#include "game/progress_flags.h"
#include "game/text_crawl.h"
#include "game/workshop_screen.h"
#include "gui/message_box.h"
#include "media/movie_scene.h"
#include "media/sound_manager.h"
#include "platform/string_list.h"

namespace {

void PushMovie(const char* name) {
  // A movie that cannot be created is left out, and the sequence goes on without it.
  if (Scene* movie = CreateMovieScene(name, nullptr)) ScenePush(movie);
}

// The question, then what follows it pushed in reverse order of showing.
void AskAndPushSequels() {
  const bool ok = ShowMessageBox(kStartupQuestionBox, kStartupQuestionText) == kMessageBoxOk;
  if (ok) ProgressFlags |= kProgressStartupAnswered;
  StringList profiles;
  ListProfiles(&profiles);
  if (profiles.Count() > 0) {
    PushMovie(kStartupFirstMovie);
  } else if (ok) {
    // A scene made with kDone shows nothing: its Enter clears the music and asks for the next
    // switch.
    ScenePush(new (std::nothrow) StartupSequenceScene(StartupSequenceScene::kDone));
    ProgressFlags |= kProgressStartupNewPlayer;
    ScenePush(WorkshopScreen::Instance());
    PushMovie(kStartupFirstMovie);
  } else {
    PushMovie(kStartupFirstMovie);
    ScenePush(new (std::nothrow) StartupSequenceScene(StartupSequenceScene::kDone));
    PushMovie(kStartupSecondMovie);
  }
}

}  // namespace

void StartupSequenceScene::Enter() {
  Scene* screen = nullptr;
  while (!screen && step != kDone) {
    switch (step) {
      case kTitle:
        screen = new (std::nothrow) VideoScreen();
        // The step moves on before the screen is shown, so the return does not repeat it. If the
        // allocation fails, the loop tries the next step.
        step = kCrawl;
        break;
      case kCrawl:
        screen = new (std::nothrow) TextCrawlScene();
        step = kQuestion;
        break;
      default:
        AskAndPushSequels();
        step = kDone;
        break;
    }
  }
  if (TheSoundManager) TheSoundManager->SetMusic(nullptr, true);
  if (screen)
    SceneGoToAndReturn(screen);
  else
    SceneRequestSwitch();
}
