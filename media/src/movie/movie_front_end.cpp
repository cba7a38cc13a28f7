// The player's front end: the user's video operations around the decoder, and
// the copy of the decoded image to the locked surface.
#include <algorithm>
#include <cstring>

#include "movie_player_state.h"

// Returns 1 without touching anything when already open. The video operations and the volume go
// back to their defaults here, so callers set them after this call; the sound operations stay as
// they were, and a host already present is kept.
int MoviePlayerOpen(HostServices* host) {
  MoviePlayerState& st = movie_state();
  if (st.player_open) {
    MovieReportError("movie player: opened twice");
    return 1;
  }
  if (!st.host) st.host = host;
  st.player_open = true;
  st.video = MovieVideoOps{};
  st.volume = kMovieMaxVolume;
  st.playing = false;
  return 0;
}

int MoviePlayerBegin() {
  MoviePlayerState& st = movie_state();
  if (!st.player_open || st.player_begun) {
    MovieReportError(st.player_begun ? "movie player: begun twice" : "movie player: begun before it was opened");
    return 1;
  }
  st.player_begun = true;
  return 0;
}

void MoviePlayerEnd() {
  MoviePlayerState& st = movie_state();
  if (st.playing) MoviePlayerStop();
  st.player_begun = false;
}

// Closing ends a begun player, and ending stops a playing movie, so one call unwinds all the
// layers in the right order.
void MoviePlayerClose() {
  MoviePlayerState& st = movie_state();
  if (st.player_begun) MoviePlayerEnd();
  st.player_open = false;
}

void MoviePlayerSetVideoOps(const MovieVideoOps* ops) { movie_state().video = ops ? *ops : MovieVideoOps{}; }

void MoviePlayerSetSoundOps(const MovieSoundOps* ops) { movie_state().sound_user = ops ? *ops : MovieSoundOps{}; }

void MoviePlayerSetVolume(int32_t volume) { movie_state().volume = std::clamp(volume, 0, kMovieMaxVolume); }

int32_t MoviePlayerVolume() { return movie_state().volume; }

bool MoviePlayerPlaying() { return movie_state().playing; }

int32_t MoviePlayerFramesShown() { return movie_state().frames_shown; }

bool MoviePlayerSkippingFrames() { return movie_state().skipped != 0; }

// Sets the display mode first, then prepares and starts the decoder. A failure at either decoder
// step puts the old mode back, so a return of 1 leaves nothing running. Calling it before Begin,
// while playing or without a SetMode operation also returns 1.
int MoviePlayerPlay(const char* name, uint32_t flags, uint32_t budget, int32_t width, int32_t height) {
  MoviePlayerState& st = movie_state();
  if (!st.player_begun || st.playing || !st.video.SetMode) return 1;
  const MovieSoundOps none{};
  MovieDecoderSetSoundOps(flags & kMoviePlayNoSound ? &none : &st.sound_user);
  if (st.video.SetMode(width, height, 8) != 0) {
    MovieReportError("movie: the display mode %dx%d does not set", width, height);
    return 1;
  }
  st.mode_set = true;
  bool ok = MovieDecoderPrepare(budget, width, height) != nullptr;
  // Start runs only on a prepared decoder, and what Prepare set up has to be released here when
  // Start fails.
  if (ok && MovieDecoderStart(name) != 0) {
    MovieDecoderRelease();
    ok = false;
  }
  if (!ok) {
    if (st.video.RestoreMode) st.video.RestoreMode();
    st.mode_set = false;
    return 1;
  }
  if (st.video.Clear) st.video.Clear();
  st.playing = true;
  return 0;
}

void MoviePlayerStop() {
  MoviePlayerState& st = movie_state();
  MovieDecoderStop();
  MovieDecoderRelease();
  // mode_set is cleared below, so a second call does not restore the mode twice.
  if (st.mode_set && st.video.RestoreMode) st.video.RestoreMode();
  st.mode_set = false;
  st.playing = false;
}

void MoviePlayerPause() {
  if (movie_state().playing) MovieDecoderPause();
}

void MoviePlayerResume() {
  if (movie_state().playing) MovieDecoderResume();
}

void MoviePlayerStep(bool* ended) {
  MoviePlayerState& st = movie_state();
  bool frame = false;
  int32_t text_number = 0, palette_mode = 0;
  const uint32_t* entries = nullptr;
  MovieDecoderStep(&frame, ended, &text_number, &palette_mode, &entries);
  if (*ended || !frame) return;
  if (palette_mode != 0) {
    // Mode 2 clears the display before the new colours go in; any other nonzero mode just replaces
    // all 256 entries.
    if (palette_mode == 2 && st.video.Clear) st.video.Clear();
    if (st.video.SetPalette) st.video.SetPalette(entries, 0, 256);
  }
  // Zeroed, so that without a Lock operation pixels stays null and MovieDrawFrame skips the copy
  // but still keeps its counters.
  MovieSurfaceInfo info{};
  MovieTargetRect target{};
  if (st.video.Lock) st.video.Lock(&info, &target);
  MovieDrawFrame(&info, &target);
  if (st.video.Show) st.video.Show(&info, &target);
}

void MovieBlitPlain(uint8_t* to, const uint8_t* from, uint32_t bytes) { std::memcpy(to, from, bytes); }

void MovieDrawFrame(const MovieSurfaceInfo* info, const MovieTargetRect* target) {
  MoviePlayerState& st = movie_state();
  st.frames_shown = st.last_decoded;
  if (info->pixels && st.has_image) {
    // When late, at most three images in a row are dropped; the fourth is drawn anyway and
    // restarts the count.
    if (st.due > 1 && st.skipped < 3) {
      ++st.skipped;
    } else {
      st.skipped = 0;
      const MovieFrameImage& im = st.image;
      // Whole 8-column groups of the image's rectangle, kept to the padded buffer, the target and the surface.
      const int32_t left = std::max(im.clip_left & ~7, -target->x);
      const int32_t right =
          std::min({(im.clip_left + im.width + 7) & ~7, im.stride, target->width, info->pitch - target->x});
      const int32_t top = std::max(im.clip_top, -target->y);
      const int32_t bottom = std::min({im.clip_top + im.height, target->height, info->height - target->y});
      // Testing left < right as well keeps a target wholly off the surface from turning into a
      // huge unsigned byte count.
      for (int32_t row = top; row < bottom && left < right; ++row)
        MovieBlitPlain(info->pixels + int64_t(target->y + row) * info->pitch + target->x + left,
                       im.image + int64_t(row) * im.stride + left, uint32_t(right - left));
    }
  }
  // Exactly one frame due leaves behind as it was, so the flag does not flip at every small change
  // in timing.
  const int due = MovieFramesDue();
  if (due > 1) st.behind = true;
  if (due == 0) st.behind = false;
}
