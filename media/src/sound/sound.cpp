/*
 * Plays wave files through device buffers, either loaded whole or streamed through a ring that is
 * refilled as it plays. The base constructor reads the wave header and creates the buffer; the
 * derived constructors then reopen the file for its samples. A null buffer marks a sound that
 * could not be made, and the code creating it has to check for that. Update, called on the
 * manager's tick, notices the end of playback and moves the fade along, both of which work by
 * clearing the playing flag or setting the volume. The device work runs largely under the global
 * lock, which may be taken again by a holder.
 */
#include <algorithm>
#include <cmath>

#include "media/sound_manager.h"
#include "platform/global_lock.h"
#include "platform/runtime.h"

namespace {

// A fading volume at most this far from 0 is 0.
constexpr float kFadeSilence = 0.001f;

// Fades are timed by the manager's last tick, not by the current moment; without a manager the
// time is 0.
float ManagerClock() { return TheSoundManager ? TheSoundManager->clock : 0.0f; }

}  // namespace

// A buffer_bytes of 0 sizes the buffer to the wave data; StreamedSound passes its ring size
// instead. A missing file or a header without data leaves buffer null.
Sound::Sound(const char* file_name, bool static_buffer, uint32_t buffer_bytes) {
  name.AssignCStr(file_name);
  GlobalLockGuard hold;
  HostServices* s = sys_services();
  HostFile file = file_name && *file_name ? s->Open(file_name, "rb") : nullptr;
  if (!file) return;
  int rate = 0, bits = 0, stereo = 0;
  uint32_t offset = 0;
  uint32_t size = sdev_wave_read_header(file, &rate, &bits, &stereo, &offset);
  if (size > 0) {
    buffer = sdev_buffer_create(stereo != 0, rate, bits, buffer_bytes ? buffer_bytes : size,
                                static_buffer ? 1u : 0u);
  }
  s->Close(file);
}

Sound::~Sound() {
  if (buffer) {
    GlobalLockGuard hold;
    sdev_buffer_release(buffer);
  }
}

void Sound::SetVolume(float v) {
  volume = v;
  if (buffer) sdev_buffer_set_volume(buffer, v);
}

// A duration of 0, a negative one or NaN sets the volume at once. The fade is recorded even then,
// which replaces one still under way. A target of 0 also ends the sound at the next UpdateFade.
void Sound::FadeTo(float target, float seconds) {
  GlobalLockGuard hold;
  if (!(seconds > 0.0f)) SetVolume(target);
  fadeStartVolume = volume;
  fadeTargetVolume = target;
  fadeStartTime = ManagerClock();
  fadeEndTime = fadeStartTime + seconds;
}

// At 22050 Hz, one channel and 16 bits a second takes 44100 bytes, so 88200 bytes give 2000 ms.
// The 64-bit product keeps bytes * 1000 from overflowing.
uint32_t Sound::LengthMs() const {
  int rate = 0, channels = 0, bits = 0;
  uint32_t bytes = 0;
  if (!sdev_buffer_format(buffer, &rate, &channels, &bits, &bytes)) return 0;
  uint64_t per_second = uint64_t(rate) * uint64_t(channels) * uint64_t(bits) / 8;
  if (per_second == 0) return 0;
  return static_cast<uint32_t>(uint64_t(bytes) * 1000 / per_second);
}

void Sound::Update() {
  // A paused buffer is not running either, so without the paused test it would be taken for
  // finished.
  if (playing && !paused && !sdev_buffer_status(buffer, nullptr)) playing = 0;
  UpdateFade();
}

// Moves the volume in a straight line: from 1 to 0 over 2 s, it is 0.75 after 0.5 s. A volume
// already at its target needs no work, except at 0, where the code must go on to end the sound.
void Sound::UpdateFade() {
  if (!playing || !buffer) return;
  if (volume == fadeTargetVolume && fadeTargetVolume != 0.0f) return;
  float now = ManagerClock();
  float v = fadeTargetVolume;
  if (now < fadeEndTime) {
    v = fadeStartVolume +
        (now - fadeStartTime) / (fadeEndTime - fadeStartTime) * (fadeTargetVolume - fadeStartVolume);
  }
  if (std::fabs(v) <= kFadeSilence) v = 0.0f;
  // Silence reached on purpose ends the sound. Only the flag is cleared here; the manager's Tick
  // stops the buffer when it sees it.
  if (v == 0.0f && fadeTargetVolume == 0.0f) {
    volume = 0.0f;
    playing = 0;
    return;
  }
  SetVolume(v);
}

// Fills the buffer with the samples that follow the header. If any step fails the buffer is
// released and nulled, which makes SoundManager::Load discard the sound.
LoadedSound::LoadedSound(const char* file_name) : Sound(file_name, true, 0) {
  if (!buffer) return;
  GlobalLockGuard hold;
  HostServices* s = sys_services();
  HostFile file = s->Open(file_name, "rb");
  bool ok = false;
  if (file) {
    int rate = 0, bits = 0, stereo = 0;
    uint32_t offset = 0;
    uint32_t size = sdev_wave_read_header(file, &rate, &bits, &stereo, &offset);
    uint32_t length = 0;
    void* p = size ? sdev_buffer_lock_all(buffer, size, &length) : nullptr;
    if (p) {
      ok = s->Seek(file, long(offset), 0) == 0 && s->Read(file, p, length) > 0;
      sdev_buffer_unlock(buffer, p, length);
    }
    s->Close(file);
  }
  if (!ok) {
    sdev_buffer_release(buffer);
    buffer = nullptr;
  }
}

// The file stays open for the sound's whole life, as Refill keeps reading from it. A failed seek
// leaves bytesLeft at 0, so the first refill ends without reading.
StreamedSound::StreamedSound(const char* file_name) : Sound(file_name, false, kStreamRingBytes) {
  if (!buffer) return;
  GlobalLockGuard hold;
  HostServices* s = sys_services();
  file = s->Open(file_name, "rb");
  if (!file) return;
  int rate = 0, bits = 0, stereo = 0;
  dataSize = sdev_wave_read_header(file, &rate, &bits, &stereo, &dataStart);
  bytesLeft = dataSize;
  if (s->Seek(file, long(dataStart), 0) != 0) bytesLeft = 0;
}

StreamedSound::~StreamedSound() {
  if (file) sys_services()->Close(file);
}

void StreamedSound::Update() {
  uint32_t cursor = 0;
  if (sdev_buffer_status(buffer, &cursor)) {
    // Counts the bytes written but not yet played, across the ring's end if need be: with the
    // cursor 50 bytes before the end and writePosition at 100, 150 are queued. Equal positions
    // count as a full ring.
    uint32_t queued = writePosition > cursor ? writePosition - cursor : writePosition + kStreamRingBytes - cursor;
    if (queued < kStreamRefillBytes) Refill();
  } else {
    playing = 0;
  }
  UpdateFade();
}

// Writes up to kStreamRefillBytes at writePosition. A lock may give less than was wanted, as at
// the end of the ring, so a second pass carries on from the advanced position.
void StreamedSound::Refill() {
  if (!buffer || !file) return;
  GlobalLockGuard hold;
  HostServices* s = sys_services();
  uint32_t wanted = kStreamRefillBytes;
  bool ended = false;
  for (int pass = 0; pass < 2 && wanted > 0 && !ended; ++pass) {
    uint32_t length = 0;
    auto* part = static_cast<uint8_t*>(sdev_buffer_lock_region(buffer, writePosition, wanted, &length));
    if (!part) continue;
    uint32_t filled = 0;
    while (filled < length) {
      // Capped by bytesLeft so that whatever follows the samples in the file is never played.
      uint32_t ask = std::min(length - filled, bytesLeft);
      uint32_t got = ask ? static_cast<uint32_t>(s->Read(file, part + filled, ask)) : 0;
      // Nothing read (an empty sample, a failing file): the refill ends here.
      if (got == 0 || got > ask) {
        ended = true;
        break;
      }
      bytesLeft -= got;
      filled += got;
      writePosition = (writePosition + got) % kStreamRingBytes;
      wanted -= std::min(wanted, got);
      // At the end of the samples reading goes back to their start, so the stream loops without a
      // gap: with 300 bytes left and 1000 to fill, 300 are read and then 700 from the beginning.
      if (s->AtEnd(file) || bytesLeft == 0) {
        bytesLeft = dataSize;
        s->Seek(file, long(dataStart), 0);
      } else if (got < ask) {
        break;
      }
    }
    sdev_buffer_unlock(buffer, part, length);
  }
}
