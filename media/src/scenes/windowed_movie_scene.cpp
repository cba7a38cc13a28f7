// A streamed movie with widgets drawn over every frame it shows.
#include <cmath>

#include "gui/display_manager.h"
#include "gui/gui_tuning.h"
#include "media/movie_scene.h"
#include "streamed_movie_video.h"

// The video operations are plain functions with no scene argument, so WindowedMovieShow finds the
// scene to draw through this pointer.
WindowedMovieScene* CurrentWindowedMovie = nullptr;

namespace {

// The movie's own lock is released before LockCanvas takes a new one for the widgets. While the
// player skips frames the widgets are not drawn, but the buffer is still presented.
void WindowedMovieShow(const MovieSurfaceInfo* info, const MovieTargetRect* target) {
  if (info->pixels && BackBufferSurface) BackBufferSurface->Unlock();
  Canvas canvas{};
  if (!MoviePlayerSkippingFrames() && CurrentWindowedMovie && BackBufferSurface &&
      BackBufferSurface->LockCanvas(&canvas)) {
    const UiRect clip{int16_t(target->x), int16_t(target->y), int16_t(target->x + target->width),
                      int16_t(target->y + target->height)};
    CurrentWindowedMovie->Draw(&canvas, &clip);
    BackBufferSurface->Unlock();
  }
  DisplayPresent();
}

// Differs from kStreamedMovieVideo only in the show step.
const MovieVideoOps kWindowedMovieVideo{kStreamedMovieVideo.SetMode, kStreamedMovieVideo.RestoreMode,
                                        MovieVideoLock,            WindowedMovieShow,
                                        MovieVideoClear,           MovieVideoSetPalette};

}  // namespace

WindowedMovieScene::WindowedMovieScene(const char* file_name)
    : StreamedMovieScene(file_name, nullptr), widgets(DisplayArea()) {}

// Another windowed movie may have become the current one since, and its pointer must stay.
WindowedMovieScene::~WindowedMovieScene() {
  if (CurrentWindowedMovie == this) CurrentWindowedMovie = nullptr;
  widgets.ReleaseResources();
}

// StreamedMovieScene::Enter installs its own video operations, so the ones that draw widgets have
// to be set after it.
void WindowedMovieScene::Enter() {
  StreamedMovieScene::Enter();
  CurrentWindowedMovie = this;
  MoviePlayerSetVideoOps(&kWindowedMovieVideo);
  lastUpdateTime = GetTime();
}

// lastUpdateTime moves only when the widgets are updated, so intervals too short for an update add
// up until they reach kWidgetUpdateIntervalSeconds. The widgets go before the movie step, so a
// frame shown by that step carries their new state.
void WindowedMovieScene::Update() {
  float diff = GetTime() - lastUpdateTime;
  if (std::fabs(diff) < kElapsedTolerance) diff = 0.0f;
  if (diff >= kWidgetUpdateIntervalSeconds) {
    lastUpdateTime = GetTime();
    widgets.Update(diff);
  }
  StreamedMovieScene::Update();
}

void WindowedMovieScene::Draw(Canvas* canvas, const UiRect* clip) { widgets.Draw(canvas, clip); }

// The player is stopped while the pointer is still set; it is cleared only afterwards.
void WindowedMovieScene::Leave() {
  StreamedMovieScene::Leave();
  if (CurrentWindowedMovie == this) CurrentWindowedMovie = nullptr;
}
