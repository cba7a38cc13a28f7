// Streamed movies: the movie player drives the display's back buffer through
// the video operations here and its sound through the sound device.
#include <cstring>

#include "gui/display_manager.h"
#include "media/movie_player.h"
#include "media/movie_scene.h"
#include "media/movie_sound_device.h"
#include "platform/debug_trace.h"
#include "platform/display.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"
#include "platform/sound_device.h"
#include "streamed_movie_video.h"

namespace {

int KeepMode(int32_t, int32_t, int32_t) { return 0; }
void KeepModeBack() {}

}  // namespace

// Both results are zeroed first, so a failed lock leaves pixels null and MovieVideoShow then knows
// there is no lock to release. A lock that succeeds stays held until MovieVideoShow. The target is
// as wide as the pitch, so it spans whole rows of the buffer.
void MovieVideoLock(MovieSurfaceInfo* info, MovieTargetRect* target) {
  *info = MovieSurfaceInfo{};
  *target = MovieTargetRect{};
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  if (!BackBufferSurface || !BackBufferSurface->Lock(&pixels, &pitch)) return;
  *info = MovieSurfaceInfo{pixels, pitch, BackBufferSurface->height, 1};
  *target = MovieTargetRect{0, 0, pitch, BackBufferSurface->height};
}

void MovieVideoShow(const MovieSurfaceInfo* info, const MovieTargetRect*) {
  if (info->pixels && BackBufferSurface) BackBufferSurface->Unlock();
  DisplayPresent();
}

// Blackens the part of the display area that lies inside the buffer: rows stop at the smaller
// height and each row at the pitch, so a display area larger than the buffer writes nothing past
// it.
void MovieVideoClear() {
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  if (!BackBufferSurface || !BackBufferSurface->Lock(&pixels, &pitch)) return;
  const UiRect area = DisplayArea();
  if (pixels)
    for (int32_t y = 0; y < area.bottom && y < BackBufferSurface->height; ++y)
      std::memset(pixels + size_t(y) * size_t(pitch), 0, size_t(area.right < pitch ? area.right : pitch));
  BackBufferSurface->Unlock();
  DisplayPresent();
}

// Each entry holds its three components from the low byte up: 0x00332211 at index 10 puts 0x11,
// 0x22 and 0x33 into bytes 30 to 32. Indices outside 0 to 255 are skipped, and those the call does
// not cover become black, since the table starts zeroed.
void MovieVideoSetPalette(const uint32_t* entries, int32_t first, int32_t count) {
  uint8_t rgb[768] = {};
  for (int32_t i = 0; i < count && first + i < 256; ++i) {
    if (first + i < 0) continue;
    for (int c = 0; c < 3; ++c) rgb[3 * (first + i) + c] = uint8_t(entries[i] >> (8 * c));
  }
  rgb[0] = rgb[1] = rgb[2] = 0;
  if (!disp_palette_get()) return;
  disp_palette_set(rgb);
  // When no brightness is selected, the palette just set is uploaded as it is.
  if (!disp_brightness_select(DisplayBrightness())) disp_palette_upload(disp_palette_get());
}

const MovieVideoOps kStreamedMovieVideo{KeepMode, KeepModeBack, MovieVideoLock, MovieVideoShow, MovieVideoClear,
                                        MovieVideoSetPalette};

// Looks the file up once and keeps the path where it was found. The handle is closed at once,
// because the player opens the movie by name; found_ remembers the outcome for Enter.
StreamedMovieScene::StreamedMovieScene(const char* file_name, Surface* background_image)
    : MovieScene(file_name, background_image) {
  if (fileName.length == 0) return;
  TextString path;
  if (HostFile file = OpenByFileKind(fileName.text, "rb", &path)) {
    sys_services()->Close(file);
    fileName.Assign(path);
    found_ = true;
  }
}

// The operations, volume and sound output are in place before MoviePlayerPlay starts using them.
// MovieScene::Enter comes last, so a movie that fails to start registers no message hook and is
// not marked as playing.
void StreamedMovieScene::Enter() {
  MoviePlayerSetVideoOps(&kStreamedMovieVideo);
  // The setting is a percentage: 50 gives half of kMovieMaxVolume.
  MoviePlayerSetVolume(MovieSoundVolumeSetting() * kMovieMaxVolume / 100);
  // Without a sound device the player's own output keeps the time.
  MoviePlayerSetSoundOps(sdev_device ? MovieSoundDeviceOps() : nullptr);
  // A file the file layer did not find fails here, before the services' open would ask for the disc.
  if (!found_) {
    DebugTrace("%s: the movie is not found", fileName.text ? fileName.text : "(none)");
    return;
  }
  if (MoviePlayerPlay(fileName.text, 0, kStreamedMovieBudget, kStreamedMovieWidth, kStreamedMovieHeight) != 0) return;
  MovieScene::Enter();
}

// The base part runs first, so a movie that ends in this step asks for the scene switch on the
// next Update.
void StreamedMovieScene::Update() {
  MovieScene::Update();
  if (!playing || paused) return;
  bool ended = false;
  MoviePlayerStep(&ended);
  if (!ended) return;
  MoviePlayerStop();
  playing = 0;
}

// A movie that reached its end was already stopped by Update, which cleared playing; only one
// still running is stopped here.
void StreamedMovieScene::Leave() {
  if (playing) MoviePlayerStop();
  playing = 0;
  MovieScene::Leave();
}

// The decoder and the scene's clock are halted together, and Resume restarts both, so the time
// spent suspended does not count as movie time.
void StreamedMovieScene::Suspend() {
  if (!playing || paused) return;
  MovieDecoderPause();
  PauseClock();
}

void StreamedMovieScene::Resume() {
  if (!playing || !paused) return;
  MovieDecoderResume();
  ResumeClock();
}
