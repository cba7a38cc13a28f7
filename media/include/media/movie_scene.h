// Movies as scenes: a screen pushes the scene CreateMovieScene makes and the
// movie runs full screen until it ends or Escape is pressed; the scene then
// asks for the switch back to the scene below. FLIC files decode straight into
// the back buffer; streamed movies play through the movie player at 640x480
// with their sound. A windowed movie draws its own widgets over each frame.
#pragma once
#include <cstdint>

#include "gui/scene.h"
#include "gui/widget.h"
#include "media/flic.h"
#include "platform/host_services.h"
#include "platform/runner.h"
#include "platform/text_string.h"

class Surface;

// Every FLIC movie plays at this rate.
inline constexpr float kFlicMovieFrameRate = 15.0f;
// The streamed movie's memory budget and size.
inline constexpr uint32_t kStreamedMovieBudget = 1000000;
inline constexpr int32_t kStreamedMovieWidth = 640;
inline constexpr int32_t kStreamedMovieHeight = 480;

// The profile's sound volume, 0..100, that streamed movies play at; null
// (until the front end sets it) counts as 100.
extern int32_t (*MovieSoundVolumeHook)();
int32_t MovieSoundVolumeSetting();

// Opens and begins the player's decoder and front end, in that order; false at
// the first step that fails. Once, before any movie plays.
bool MoviePlayerStartup(HostServices* host);
void MoviePlayerShutdown();

// ".fli" and ".flc" make a FLIC movie, ".cmv" a streamed one (any case); any
// other name, or none, makes nothing. The background (not owned, may be null)
// shows through colour 0 of a FLIC. The scene stack owns the scene once pushed.
Scene* CreateMovieScene(const char* file_name, Surface* background);

// Requests the scene switch on Escape; never consumes the message.
int32_t MovieEscapeHook(PlatformWindow window, uint32_t message, uint32_t wparam, int32_t lparam, int32_t* result);

class MovieScene : public Scene {
 public:
  Surface* background;  // not owned; null for none
  uint8_t playing = 0;
  uint8_t hookRegistered = 0;
  TextString fileName;

  MovieScene(const char* file_name, Surface* background);
  ~MovieScene() override;
  // Escape hook on, playing, the clock counting from now, cursor hidden.
  void Enter() override;
  void Leave() override;
  // Requests the switch once no longer playing.
  void Update() override;
};

class FlicMovieScene : public MovieScene {
 public:
  FlicFile flic{};
  uint32_t framesDecoded = 0;  // frames shown so far minus one

  using MovieScene::MovieScene;
  ~FlicMovieScene() override;
  // Fails (not playing) for a file that does not open or holds no frame; a
  // background smaller than the back buffer is not used.
  void Enter() override;
  void Leave() override;
  // Decodes every frame due by the scene clock and presents once.
  void Update() override;

 private:
  bool DecodeNext();
  bool useBackground_ = false;
};

class StreamedMovieScene : public MovieScene {
 public:
  // The name becomes the full path the file layer finds it at.
  StreamedMovieScene(const char* file_name, Surface* background);
  void Enter() override;
  void Leave() override;
  void Suspend() override;
  void Resume() override;
  void Update() override;

 private:
  bool found_ = false;
};

class WindowedMovieScene : public StreamedMovieScene {
 public:
  float lastUpdateTime = 0.0f;
  ContainerWidget widgets;  // drawn over each frame

  explicit WindowedMovieScene(const char* file_name);
  ~WindowedMovieScene() override;
  void Enter() override;
  void Leave() override;
  void Update() override;
  virtual void Draw(Canvas* canvas, const UiRect* clip);
};

// The windowed movie whose widgets are drawn over the frames; null for none.
extern WindowedMovieScene* CurrentWindowedMovie;
