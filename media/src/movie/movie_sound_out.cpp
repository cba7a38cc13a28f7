// The decoder's sound output over the user's sound operations, or, without
// them, over a ring of its own that is taken as fast as it is written.
#include <cstring>

#include "movie_player_state.h"

namespace {

constexpr uint32_t kRingReadEdge = 1024;  // never handed out: a block being written is never read
constexpr uint32_t kRingBytesPerSecond = 44100;
constexpr int32_t kSoundTailFrames = 5;

}  // namespace

// Starts with a fresh ring. The sound operations bring their own memory for it; without them it
// comes from the host, and MovieSoundOutClose makes the same distinction when freeing.
int MovieSoundOutOpen(int32_t rate, int32_t channels, int32_t bits) {
  MoviePlayerState& st = movie_state();
  st.ring = MovieSoundRing{};
  st.ring.size = kMovieSoundRingBytes;
  if (st.has_sound) {
    if (st.sound.Open(rate, channels, bits, &st.ring) != 0) return 1;
  } else {
    st.ring.data = static_cast<uint8_t*>(st.host->Allocate(st.ring.size));
    if (!st.ring.data) return 1;
    std::memset(st.ring.data, 0, st.ring.size);
  }
  st.ring_open = true;
  st.sound_paused = false;
  return 0;
}

void MovieSoundOutClose() {
  MoviePlayerState& st = movie_state();
  if (!st.ring_open) return;
  if (st.has_sound) {
    st.sound.Close(&st.ring);
  } else {
    st.host->Free(st.ring.data);
  }
  st.ring.data = nullptr;
  st.ring_open = false;
  st.sound_paused = false;
}

// Without an open ring or sound operations the result is 1, and sound_paused changes only on
// success.
int MovieSoundOutPause() {
  MoviePlayerState& st = movie_state();
  const int result = st.ring_open && st.has_sound ? st.sound.Pause(&st.ring) : 1;
  if (result == 0) st.sound_paused = true;
  return result;
}

int MovieSoundOutResume() {
  MoviePlayerState& st = movie_state();
  const int result = st.ring_open && st.has_sound ? st.sound.Resume(&st.ring) : 1;
  if (result == 0) st.sound_paused = false;
  return result;
}

void MovieSoundOutFeed() {
  MoviePlayerState& st = movie_state();
  MovieSoundRing& ring = st.ring;
  if (!st.ring_open) return;
  if (!st.has_sound) {
    // With nobody listening, the ring is drained right behind the writer so that it does not fill
    // up.
    ring.consumed = ring.written > kRingReadEdge ? ring.written - kRingReadEdge : 0;
    return;
  }
  const int32_t frame = st.parts ? st.parts->parser.frame_number : 0;
  const int32_t last_piece = st.parts ? st.parts->assembler.last_piece_frame : frame;
  const bool sound_ended = frame - last_piece > kSoundTailFrames;
  // 441000 bytes at 10 frames a second cover 100 frames, enough for a movie of 101. A mere gap in
  // the sound therefore does not count as its end.
  const bool covers = uint64_t(ring.written) * uint64_t(st.frame_rate) / kRingBytesPerSecond >=
                      uint64_t(st.frame_count > 0 ? st.frame_count - 1 : 0);
  if (sound_ended && covers) {
    // Unsigned arithmetic keeps this right when the byte counters wrap.
    const uint32_t room = ring.consumed + ring.size - ring.written;
    if (room > kMovieSoundBlockOut) {
      // Silence pushes the last real sound past the edge that a reader holds back. Room for
      // exactly three blocks takes two, so the ring is not filled completely.
      for (uint32_t n = (room - 1) / kMovieSoundBlockOut; n > 0; --n) {
        std::memset(ring.data + ring.written % ring.size, 0, kMovieSoundBlockOut);
        ring.written += kMovieSoundBlockOut;
      }
    }
  }
  st.sound.Feed(&ring);
}

uint32_t MovieSoundOutPosition() {
  MoviePlayerState& st = movie_state();
  if (st.ring_open && st.has_sound) return st.sound.Position(&st.ring);
  // Host ticks do not start at zero, so only differences between positions mean anything here.
  return st.host->Ticks();
}
