// The movie scenes' common part, the factory and the player's start-up.
#include "media/movie_scene.h"

#include <cstring>
#include <strings.h>

#include "gui/display_manager.h"
#include "media/movie_player.h"
#include "platform/window_messages.h"

// MovieSoundVolumeSetting falls back to 100 while this is null.
int32_t (*MovieSoundVolumeHook)() = nullptr;

int32_t MovieSoundVolumeSetting() { return MovieSoundVolumeHook ? MovieSoundVolumeHook() : 100; }

// The && chain stops at the first step that does not return 0, so both opens succeed before either
// begin runs, with the decoder ahead of the player each time.
bool MoviePlayerStartup(HostServices* host) {
  return MovieDecoderOpen(host) == 0 && MoviePlayerOpen(host) == 0 && MovieDecoderBegin() == 0 &&
         MoviePlayerBegin() == 0;
}

// Tears down in the reverse order of the start: both ends come before both closes, and the player
// goes before the decoder.
void MoviePlayerShutdown() {
  MoviePlayerEnd();
  MovieDecoderEnd();
  MoviePlayerClose();
  MovieDecoderClose();
}

// Picks the scene by the text after the last dot, ignoring case: "a.FLC" gives a FLIC scene, while
// "a.flc.txt" and a name without a dot give null. The caller owns the scene returned.
Scene* CreateMovieScene(const char* file_name, Surface* background) {
  const char* dot = file_name ? std::strrchr(file_name, '.') : nullptr;
  if (!dot) return nullptr;
  if (strcasecmp(dot + 1, "fli") == 0 || strcasecmp(dot + 1, "flc") == 0)
    return new FlicMovieScene(file_name, background);
  if (strcasecmp(dot + 1, "cmv") == 0) return new StreamedMovieScene(file_name, background);
  return nullptr;
}

// Escape only asks for a scene switch; the movie itself is stopped later, in the scene's Leave.
int32_t MovieEscapeHook(PlatformWindow, uint32_t message, uint32_t wparam, int32_t, int32_t* result) {
  if (result) *result = 0;
  if (message == WM_KEYDOWN && wparam == VK_ESCAPE) SceneRequestSwitch();
  return 0;
}

MovieScene::MovieScene(const char* file_name, Surface* background_image) : background(background_image) {
  fileName.AssignCStr(file_name);
}

// Covers a scene destroyed without Leave, which would otherwise leave its hook registered.
MovieScene::~MovieScene() {
  if (hookRegistered) RemoveMessageHook(MovieEscapeHook);
}

void MovieScene::Enter() {
  AddMessageHook(MovieEscapeHook);
  playing = 1;
  // The movie's time counts from its start, not from when the scene was made.
  RestartClock();
  paused = 0;
  hookRegistered = 1;
  SetCursorShape(0);
}

// An Enter that failed before reaching MovieScene::Enter registered no hook, so there is nothing
// to undo here.
void MovieScene::Leave() {
  if (!hookRegistered) return;
  RemoveMessageHook(MovieEscapeHook);
  hookRegistered = 0;
}

void MovieScene::Update() {
  if (!playing) SceneRequestSwitch();
}
