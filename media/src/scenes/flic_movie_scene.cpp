// FLIC movies: frames decoded by the scene clock straight into the back buffer,
// over the background where a frame shows colour 0; the display palette stays.
#include "gui/display_manager.h"
#include "media/movie_scene.h"
#include "platform/debug_trace.h"
#include "platform/file_kinds.h"
#include "platform/rounding.h"

namespace {

// The back buffer locked as a FLIC target; pixels null when it cannot be locked.
FlicTarget LockTarget(Surface* surface) {
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  if (!surface || !surface->Lock(&pixels, &pitch) || !pixels) return FlicTarget{};
  return FlicTarget{pixels, int16_t(surface->width), int16_t(surface->height), pitch, 8};
}

}  // namespace

FlicMovieScene::~FlicMovieScene() { FlicClose(&flic); }

void FlicMovieScene::Enter() {
  // A missing file fails here, before the services' open would ask for the disc.
  if (fileName.length == 0 || !FileCanBeOpened(fileName.text) || FlicOpen(&flic, fileName.text) != 0) {
    DebugTrace("%s: the movie does not open", fileName.text ? fileName.text : "(none)");
    return;
  }
  if (flic.header.frames == 0) {
    DebugTrace("%s: the movie holds no frame", fileName.text);
    FlicClose(&flic);
    return;
  }
  // The decoder reads a background as large as its target: a smaller one is not used.
  useBackground_ = background && BackBufferSurface && background->width >= BackBufferSurface->width &&
                   background->height >= BackBufferSurface->height;
  if (background && !useBackground_)
    DebugTrace("%s: the background is smaller than the screen and is not shown", fileName.text);
  MovieScene::Enter();
  framesDecoded = 0;
  if (!DecodeNext()) playing = 0;
  DisplayPresent();
}

bool FlicMovieScene::DecodeNext() {
  FlicTarget target = LockTarget(BackBufferSurface);
  FlicTarget under{};
  if (useBackground_) under = LockTarget(background);
  const uint16_t result = FlicDecodeFrame(&flic, target.pixels ? &target : nullptr, under.pixels ? &under : nullptr);
  if (under.pixels) background->Unlock();
  if (target.pixels) BackBufferSurface->Unlock();
  return result == 0;
}

void FlicMovieScene::Update() {
  MovieScene::Update();
  if (!playing || paused) return;
  const uint32_t frames = flic.header.frames;
  const double elapsed = double(GetTime()) * kFlicMovieFrameRate;
  const int32_t reached = rnd_trunc(elapsed);
  // A movie of one frame ends once that frame has been shown its 1 / rate.
  if (flic.current_frame >= frames && reached >= int32_t(frames)) {
    playing = 0;
    return;
  }
  uint32_t due = reached < 0 ? 0 : uint32_t(reached);
  if (due > frames - 1) due = frames - 1;
  bool decoded = false;
  while (due > framesDecoded) {
    framesDecoded = flic.current_frame;
    // A frame that does not decode (the file ends early) ends the movie.
    if (!DecodeNext()) {
      playing = 0;
      break;
    }
    decoded = true;
    if (flic.current_frame >= frames) {
      playing = 0;
      break;
    }
  }
  if (decoded) DisplayPresent();
}

void FlicMovieScene::Leave() {
  FlicClose(&flic);
  MovieScene::Leave();
}
