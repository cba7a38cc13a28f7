/*
 * Plays a range of music tracks as one sound: the wave files are read one after another, joined
 * into a single block of PCM and copied into one buffer that plays once. The public track
 * functions go through a table of function pointers, which holds the mixer versions unless another
 * player is installed. The mixer versions share one record, so a new range replaces the old one.
 * The sound device must be started before track_open, or opening fails.
 */
#include "platform/track_player.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/runtime.h"
#include "platform/sound_device.h"

namespace {

// A buffer has a single format, so tracks can be joined only when all three fields agree.
struct Format {
  int rate = 0, bits = 0, stereo = 0;
  bool operator==(const Format& o) const { return rate == o.rate && bits == o.bits && stereo == o.stereo; }
};

struct MixerTracks {
  bool open = false;
  // Owned here. It stays set after the range has played out, until the next stop, play or close
  // releases it.
  SoundBuffer* buffer = nullptr;
  float volume = 1.0f;
};
MixerTracks tracks;

// Appends track n's PCM data; false (reported) when it cannot be had.
bool append_track(int32_t n, Format* format, std::vector<uint8_t>* pcm) {
  char name[16];
  std::snprintf(name, sizeof name, "track%02d.wav", int(n));
  HostServices* s = sys_services();
  HostFile file = s->Open(name, "rb");
  if (!file) {
    SYS_REPORT("music track %s cannot be opened", name);
    return false;
  }
  Format f;
  uint32_t offset = 0;
  uint32_t bytes = sdev_wave_read_header(file, &f.rate, &f.bits, &f.stereo, &offset);
  bool ok = bytes > 0 && s->Seek(file, long(offset), 0) == 0;
  // An empty block means that this is the first track, whose format the later ones must match.
  if (ok && !pcm->empty() && !(f == *format)) {
    SYS_REPORT("music track %s is not in the format of the range's first track", name);
    ok = false;
  }
  if (ok) {
    size_t at = pcm->size();
    pcm->resize(at + bytes);
    // After a short read the block keeps its grown size, but mixer_play throws it away on false.
    ok = s->Read(file, pcm->data() + at, bytes) == bytes;
    if (!ok) SYS_REPORT("music track %s is shorter than its header says", name);
  }
  // Failures after the open only clear ok, so every one of them still reaches this close.
  s->Close(file);
  *format = f;
  return ok;
}

bool mixer_open() {
  tracks.open = sdev_device != nullptr;
  return tracks.open;
}

void mixer_stop() {
  if (!tracks.buffer) return;
  sdev_buffer_stop(tracks.buffer);
  sdev_buffer_release(tracks.buffer);
  tracks.buffer = nullptr;
}

void mixer_close() {
  mixer_stop();
  tracks.open = false;
}

bool mixer_play(int32_t first, int32_t last) {
  // Comes before the checks, so a refused call also silences what was playing.
  mixer_stop();
  if (!tracks.open || !sdev_device) return false;
  // A last track below the first means one track: 5 and 2 plays track 5 alone.
  if (last < first) last = first;
  if (first < kTrackFirst || last > kTrackLast) return false;
  Format format;
  std::vector<uint8_t> pcm;
  // One bad track refuses the whole range, before a buffer has been made.
  for (int32_t n = first; n <= last; ++n)
    if (!append_track(n, &format, &pcm)) return false;
  tracks.buffer = sdev_buffer_create(format.stereo != 0, format.rate, format.bits, uint32_t(pcm.size()), 1);
  if (!tracks.buffer) return false;
  uint32_t length = 0;
  void* data = sdev_buffer_lock_all(tracks.buffer, uint32_t(pcm.size()), &length);
  if (!data) {
    mixer_stop();
    return false;
  }
  // The lock may give less than was asked for, so the smaller size is copied.
  std::memcpy(data, pcm.data(), length < pcm.size() ? length : pcm.size());
  sdev_buffer_unlock(tracks.buffer, data, length);
  // A new buffer knows nothing of the volume chosen earlier, so it is applied before play starts.
  sdev_buffer_set_volume(tracks.buffer, tracks.volume);
  if (!sdev_buffer_play(tracks.buffer, false)) {
    mixer_stop();
    return false;
  }
  return true;
}

void mixer_set_volume(float volume) {
  // Kept even when nothing plays, so that the next range starts at this volume.
  tracks.volume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
  if (tracks.buffer) sdev_buffer_set_volume(tracks.buffer, tracks.volume);
}

bool mixer_is_playing() {
  if (!tracks.buffer) return false;
  mix_pump();
  return sdev_buffer_status(tracks.buffer, nullptr);
}

constexpr TrackPlayer kMixerPlayer = {mixer_open, mixer_close, mixer_play, mixer_set_volume, mixer_stop,
                                      mixer_is_playing};
TrackPlayer player = kMixerPlayer;

}  // namespace

bool track_open() { return player.open(); }
void track_close() { player.close(); }
bool track_play(int32_t first, int32_t last) { return player.play(first, last); }
void track_set_volume(float volume) { player.set_volume(volume); }
void track_stop() { player.stop(); }
bool track_is_playing() { return player.is_playing(); }

// The table is copied, so the given one need not outlive the call. The player in use is neither
// stopped nor closed by the swap.
void track_player_install(const TrackPlayer& given) { player = given; }
void track_player_reset() { player = kMixerPlayer; }
