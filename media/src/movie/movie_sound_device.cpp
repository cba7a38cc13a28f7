/*
 * Plays the decoder's ring through a circular device buffer and reports the playing time in
 * milliseconds. Feeding moves bytes from the ring to the device and starts playback once enough is
 * queued; asking for the position tracks the cursor and halts playback when the sound runs short.
 * Both work on one shared state, so there is a single stream at a time, and opening resets it.
 */
#include "media/movie_sound_device.h"

#include <algorithm>
#include <cstring>

#include "platform/global_lock.h"
#include "platform/runtime.h"
#include "platform/sound_device.h"

namespace {

constexpr uint32_t kBufferMs = 5000;
constexpr uint32_t kRingReadEdge = 1024;

struct StreamState {
  uint32_t rate, align, bytes_per_second, buffer_size;
  uint64_t written;  // bytes put into the buffer in all
  uint32_t wraps, last_cursor;
  // Milliseconds: the playing time at the last cursor move, the host clock at that moment, and the
  // highest time handed out so far.
  uint32_t last_time, last_clock, last_reported;
  bool stopped, paused;
  // Playback starts once written exceeds this total.
  uint64_t restart_level;
};

StreamState state;

uint32_t Now() { return sys_services()->Ticks(); }

SoundBuffer* BufferOf(MovieSoundRing* ring) { return static_cast<SoundBuffer*>(ring->sound_buffer); }

uint64_t Played() { return state.last_cursor + uint64_t(state.wraps) * state.buffer_size; }

// Copies n ring bytes from `consumed` into `to`, continuing at the ring's start.
void TakeFromRing(MovieSoundRing* ring, uint8_t* to, uint32_t n) {
  while (n > 0) {
    const uint32_t at = ring->consumed % ring->size;
    const uint32_t part = std::min(n, ring->size - at);
    std::memcpy(to, ring->data + at, part);
    ring->consumed += part;
    to += part;
    n -= part;
  }
}

}  // namespace

int32_t MovieSoundAttenuation(int32_t volume) {
  // The scale runs from -2000 at volume 0 up to 0 at 127; 64 gives 1007 - 2000 = -993.
  return int32_t(uint32_t(std::clamp(volume, 0, kMovieMaxVolume)) * 2000u / 127u) - 2000;
}

// The caller sets ring->size beforehand; the ring memory is allocated here and released by
// MovieSoundClose.
int MovieSoundOpen(int32_t rate, int32_t channels, int32_t bits, MovieSoundRing* ring) {
  GlobalLockGuard hold;
  if (!sdev_device || rate <= 0 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return 1;
  ring->data = static_cast<uint8_t*>(sys_services()->Allocate(ring->size));
  if (!ring->data) return 1;
  std::memset(ring->data, 0, ring->size);
  state = StreamState{};
  state.rate = uint32_t(rate);
  state.align = uint32_t(channels * bits / 8);
  state.bytes_per_second = state.rate * state.align;
  // Five seconds of sound: 88200 bytes a second give 441000. The product fits 32 bits up to 858993
  // bytes a second.
  state.buffer_size = state.bytes_per_second * kBufferMs / 1000;
  SoundBuffer* buffer = sdev_buffer_create(channels == 2, rate, bits, state.buffer_size, 0);
  if (!buffer) {
    sys_services()->Free(ring->data);
    ring->data = nullptr;
    return 1;
  }
  ring->sound_buffer = buffer;
  sdev_buffer_set_attenuation(buffer, MovieSoundAttenuation(MoviePlayerVolume()));
  uint32_t length = 0;
  if (void* all = sdev_buffer_lock_all(buffer, state.buffer_size, &length)) {
    // Silence is the middle value 0x80 for unsigned 8-bit samples and 0 for 16-bit ones.
    std::memset(all, bits == 8 ? 0x80 : 0, length);
    sdev_buffer_unlock(buffer, all, length);
  }
  state.last_clock = Now();
  state.stopped = true;
  // The buffer starts out stopped, and the first playback waits for more than one second of sound.
  state.restart_level = state.bytes_per_second;
  return 0;
}

void MovieSoundClose(MovieSoundRing* ring) {
  if (SoundBuffer* buffer = BufferOf(ring)) {
    sdev_buffer_stop(buffer);
    sdev_buffer_release(buffer);
  }
  ring->sound_buffer = nullptr;
  sys_services()->Free(ring->data);
  ring->data = nullptr;
}

uint32_t MovieSoundPosition(MovieSoundRing* ring) {
  SoundBuffer* buffer = BufferOf(ring);
  uint32_t cursor = 0;
  if (!buffer) return 0;
  sdev_buffer_status(buffer, &cursor);
  const uint32_t now = Now();
  if (cursor != state.last_cursor) {
    // A cursor that moved back has passed the buffer's end. A full lap between two calls would go
    // unseen, so this has to be called more often than every five seconds.
    if (cursor < state.last_cursor) ++state.wraps;
    state.last_cursor = cursor;
    const uint64_t played = Played();
    state.last_time = uint32_t(played * 1000 / state.bytes_per_second);
    state.last_clock = now;
    const uint64_t half_second = state.bytes_per_second * 500 / 1000;
    // With less than half a second queued, playback halts before the cursor runs into old sound.
    // At 88200 bytes a second that is 44100 bytes.
    if (!state.stopped && state.written < played + half_second) {
      sdev_buffer_pause(buffer);
      state.stopped = true;
      state.restart_level = played + half_second;
    }
  }
  // Between cursor moves the host clock fills in the time; while halted it stands still. The
  // maximum below keeps it from going backwards when the cursor lags behind that estimate.
  uint32_t result = state.stopped || state.paused ? state.last_time : state.last_time + (now - state.last_clock);
  result = std::max(result, state.last_reported);
  state.last_reported = result;
  return result;
}

int MovieSoundPause(MovieSoundRing* ring) {
  if (!BufferOf(ring)) return 1;
  sdev_buffer_pause(BufferOf(ring));
  state.paused = true;
  return 0;
}

int MovieSoundResume(MovieSoundRing* ring) {
  SoundBuffer* buffer = BufferOf(ring);
  if (!buffer) return 1;
  state.paused = false;
  // Otherwise the time spent paused would count as played.
  state.last_clock = Now();
  if (!state.stopped) {  // a buffer still waiting for sound starts from the feed, not here
    sdev_buffer_set_cursor(buffer, state.last_cursor);
    sdev_buffer_play(buffer, true);
  }
  return 0;
}

void MovieSoundFeed(MovieSoundRing* ring) {
  SoundBuffer* buffer = BufferOf(ring);
  if (!buffer) return;
  MovieSoundPosition(ring);
  // The gap of 4096 bytes keeps the write offset from catching up with the play cursor. Signed,
  // since it can fall below zero.
  const int64_t room = int64_t(Played()) + state.buffer_size - int64_t(state.written) - 4096;
  const int64_t available = int64_t(ring->written) - int64_t(ring->consumed) - kRingReadEdge;
  int64_t n = std::min(room, available);
  if (n > 0) {
    uint32_t offset = uint32_t(state.written % state.buffer_size);
    uint32_t left = uint32_t(n);
    while (left > 0) {  // one or two regions
      uint32_t length = 0;
      const uint32_t part = std::min(left, state.buffer_size - offset);
      auto* to = static_cast<uint8_t*>(sdev_buffer_lock_region(buffer, offset, part, &length));
      // Both counters move only by what was copied, so the rest stays in the ring for the next
      // feed.
      if (!to) break;
      length = std::min(length, part);
      TakeFromRing(ring, to, length);
      sdev_buffer_unlock(buffer, to, length);
      state.written += length;
      left -= length;
      offset = 0;
    }
  }
  if (state.stopped && !state.paused && state.written > state.restart_level) {
    sdev_buffer_set_cursor(buffer, state.last_cursor);
    sdev_buffer_play(buffer, true);
    state.stopped = false;
    state.last_clock = Now();
  }
}

const MovieSoundOps* MovieSoundDeviceOps() {
  static const MovieSoundOps ops{MovieSoundOpen, MovieSoundClose, MovieSoundPause, MovieSoundResume, MovieSoundFeed,
                                 MovieSoundPosition};
  return &ops;
}
