// The movie player: plays one streamed movie at a time in two layers. The front
// end (MoviePlayer*) talks to the user's video and sound operations; the decoder
// (MovieDecoder*) owns the stream, the parser, the splitter, the block codec,
// the sound ring and the timing, which follows the sound clock. Both layers are
// opened and begun once; everything runs on the main thread except the
// prefetch thread's reading. Under the fake clock there is no prefetch thread:
// each decode fills the stream itself, so runs are identical.
#pragma once
#include <cstdint>

#include "media/movie_codec.h"
#include "media/movie_sound.h"
#include "platform/host_services.h"

struct MovieStream;

struct MovieSurfaceInfo {
  uint8_t* pixels;  // null: no surface, nothing is drawn
  int32_t pitch;    // bytes a row
  int32_t height;
  int32_t one;
};

// The surface area that receives frames.
struct MovieTargetRect {
  int32_t x, y, width, height;
};

struct MovieVideoOps {
  int (*SetMode)(int32_t width, int32_t height, int32_t bits);  // 0 on success
  void (*RestoreMode)();
  void (*Lock)(MovieSurfaceInfo* info, MovieTargetRect* target);
  void (*Show)(const MovieSurfaceInfo* info, const MovieTargetRect* target);
  void (*Clear)();
  void (*SetPalette)(const uint32_t* entries, int32_t first, int32_t count);  // red bits 0..7, green 8..15, blue 16..23
};

struct MovieSoundOps {
  int (*Open)(int32_t rate, int32_t channels, int32_t bits, MovieSoundRing* ring);  // 0 on success
  void (*Close)(MovieSoundRing* ring);
  int (*Pause)(MovieSoundRing* ring);   // 0 on success
  int (*Resume)(MovieSoundRing* ring);  // 0 on success
  void (*Feed)(MovieSoundRing* ring);
  uint32_t (*Position)(MovieSoundRing* ring);  // playback time in milliseconds
};

inline constexpr uint32_t kMoviePlayNoSound = 0x80000000u;  // Play flag: zeroed sound operations
inline constexpr uint32_t kMovieRecordSlack = 204800;      // record area beyond one frame
inline constexpr int32_t kMovieSoundRate = 11025;
inline constexpr int32_t kMovieMaxVolume = 127;

// Start-up and shutdown, each layer once. 0 on success; a second open or begin is refused with a report.
int MovieDecoderOpen(HostServices* host);
int MoviePlayerOpen(HostServices* host);
int MovieDecoderBegin();
int MoviePlayerBegin();
void MoviePlayerEnd();
void MovieDecoderEnd();
void MoviePlayerClose();
void MovieDecoderClose();

// Front end.
void MoviePlayerSetVideoOps(const MovieVideoOps* ops);
void MoviePlayerSetSoundOps(const MovieSoundOps* ops);  // null or zeroed: no sound
void MoviePlayerSetVolume(int32_t volume);              // 0..127
int32_t MoviePlayerVolume();
// 0 on success, 1 on failure (everything prepared released, the mode restored).
int MoviePlayerPlay(const char* name, uint32_t flags, uint32_t budget, int32_t width, int32_t height);
void MoviePlayerStop();
void MoviePlayerStep(bool* ended);
void MoviePlayerPause();
void MoviePlayerResume();
bool MoviePlayerPlaying();
int32_t MoviePlayerFramesShown();
// True while the player skips drawing frames to catch up.
bool MoviePlayerSkippingFrames();

// Decoder.
// Non-null on success: the record area is width x height + 204,800 bytes, the ring the rest of the budget.
MovieStream* MovieDecoderPrepare(uint32_t budget, int32_t width, int32_t height);
void MovieDecoderRelease();
int MovieDecoderStart(const char* name);
void MovieDecoderStop();
// One timing step. `frame` is set when a frame is to be shown now; `palette_mode`
// is 0 (none), 1 (upload) or 2 (clear first, then upload) with `entries`.
void MovieDecoderStep(bool* frame, bool* ended, int32_t* text_number, int32_t* palette_mode,
                      const uint32_t** entries);
void MovieDecoderPause();
void MovieDecoderResume();
void MovieDecoderSetSoundOps(const MovieSoundOps* ops);

// Callbacks of the parser, splitter and codec.
void MovieSetFrameImage(void* user, const MovieFrameImage& image);
void MovieSetFrameRate(void* user, uint16_t rate);

// Helpers.
int MovieFramesDue();
uint16_t MovieDecodeNext();
void MovieDrawFrame(const MovieSurfaceInfo* info, const MovieTargetRect* target);
void MoviePaletteFadeStep();
void MovieBlitPlain(uint8_t* to, const uint8_t* from, uint32_t bytes);

// The decoder's sound output: the sound operations, or without them a ring
// that is read as fast as it is written and the millisecond clock as time.
int MovieSoundOutOpen(int32_t rate, int32_t channels, int32_t bits);
void MovieSoundOutClose();
int MovieSoundOutPause();
int MovieSoundOutResume();
void MovieSoundOutFeed();
uint32_t MovieSoundOutPosition();

// What tests and tools read of the decoder.
struct MovieDecoderView {
  uint32_t ring_bytes, record_bytes;
  int32_t frame_rate, frame_count, frames_shown, last_decoded, skipped;
  bool behind, sound_paused, stop, prefetch_thread;
  const uint32_t* entries;  // the palette in force
  const MovieSoundRing* ring;
};
MovieDecoderView MovieDecoderInspect();
// Replaces the prefetch thread's start (tests: a thread that cannot start); null restores it.
void MovieDecoderSetThreadStarter(bool (*start)(MovieStream* stream));
