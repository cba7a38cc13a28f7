/*
 * Drives the software mixer as a single sound device. Startup opens the mixer, saves its primary
 * volume and settles for the whole session whether buffers are positional or plain; shutdown puts
 * the volume back and closes it. Buffer calls turn linear levels into hundredths of a decibel and
 * clamp them before they reach the mixer. sdev_device doubles as the sign that the device is open,
 * so creating, duplicating and adjusting buffers does nothing before startup or after shutdown.
 */
#include "platform/sound_device.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/global_lock.h"
#include "platform/rounding.h"
#include "os/audio/audio_mixer.h"
#include "os/backend.h"

SoundDevice* sdev_device = nullptr;
int sdev_3d_enabled = 0;
int sdev_low_rate = 0;
int32_t sdev_saved_volume = 0;

namespace {

// Attenuation = (max - level)^2 x k, in hundredths of a decibel.
constexpr float kMasterK = -10000.0f;
constexpr float kBufferK = -10000.0f;
constexpr float kPanK = 10000.0f;  // pan level -1..1 to hundredths of a decibel
constexpr int32_t kNo3DCut = 200;  // software buffers play 2 dB quieter

// Buffer capability words, as the device's buffer flags.
constexpr uint32_t kFlags3D = kMixCapCtrl3D | kMixCapCtrlVolume | kMixCapCtrlFrequency;
constexpr uint32_t kFlagsPlain =
    kMixCapSoftware | kMixCapCtrlPan | kMixCapCtrlVolume | kMixCapCtrlFrequency;

SoundDevice device_record;
std::optional<MixOutput> wanted_output;  // unset: follow the window back end
bool allow_3d = true;
// While this is false, sdev_set_master_volume drops its level without an error.
bool have_primary = false;
// Set only when startup ran with 3D on, and cleared before the mixer closes, so listener updates
// stop first.
bool have_listener = false;

float clamp_level(float level) { return std::clamp(level, kSoundLevelMin, kSoundLevelMax); }

// The cut grows with the square of the distance below full level. With a maximum of 1, a level of
// 0.5 gives d = 0.5 and 0.25 x -10000 = -2500, which is 25 dB down.
int32_t squared_law(float level, float k) {
  float d = kSoundLevelMax - clamp_level(level);
  return std::clamp(rnd_trunc(d * d * k), kMixSilence, 0);
}

// Swaps y and z, so {1, 2, 3} reaches the mixer as {1, 3, 2}. Positions, velocities and listener
// directions all have to pass through here, or they would disagree about which way is up.
MixVec mixer_axes(SoundVec v) { return MixVec{v.x, v.z, v.y}; }

// Only the exact text "0" turns 3D off; an unset variable or another value such as "00" leaves the
// choice to allow_3d.
bool env_turns_3d_off() {
  const char* v = std::getenv("WS_SOUND_3D");
  return v && std::strcmp(v, "0") == 0;
}

}  // namespace

// Read by sdev_startup, so a call made while the mixer is open has no effect until the device is
// started again.
void sdev_set_output(MixOutput output) { wanted_output = output; }
void sdev_set_3d_allowed(bool allowed) { allow_3d = allowed; }

bool sdev_startup() {
  // A second start is refused and leaves the running device as it is.
  if (sdev_device) return false;
  // The mixer is both the positional and the plain device: 3D unless the
  // settings turn it off.
  MixOutput output = wanted_output.value_or(
      os_backend() == OsBackend::kSdl ? MixOutput::Device : MixOutput::Memory);
  if (!mix_open(output)) return false;
  // Set only once the mixer is open, so after a failed start the calls that test this pointer
  // still do nothing.
  sdev_device = &device_record;
  sdev_3d_enabled = allow_3d && !env_turns_3d_off();
  device_record.three_d = sdev_3d_enabled != 0;
  have_primary = true;
  // Has to be read before the master level is set below, or shutdown would put back our own level
  // instead of the one found.
  sdev_saved_volume = mix_primary_volume();
  // sdev_low_rate is looked at here, so it must be set before startup to change the primary
  // format.
  mix_primary_set_format(mix_format(2, 16, sdev_low_rate ? 11025 : 22050));
  // Relies on have_primary being true already; otherwise the call would be dropped.
  sdev_set_master_volume(kSoundInitialMasterLevel);
  have_listener = sdev_3d_enabled != 0;
  if (have_listener) {
    mix_listener_set_distance_factor(0.5f, true);
    mix_listener_set_rolloff_factor(0.0f, true);
    mix_commit();
  }
  return true;
}

void sdev_shutdown() {
  if (!sdev_device) return;
  have_listener = false;
  // The volume has to go back while the mixer is still open.
  if (have_primary) mix_primary_set_volume(sdev_saved_volume);
  have_primary = false;
  mix_close();
  sdev_device = nullptr;
  sdev_3d_enabled = 0;
}

void sdev_set_master_volume(float level) {
  if (have_primary) mix_primary_set_volume(squared_law(level, kMasterK));
}

SoundBuffer* sdev_buffer_create(bool stereo, int rate, int bits, uint32_t bytes, uint32_t flags) {
  if (!sdev_device) return nullptr;
  GlobalLockGuard hold;
  MixFormat format = mix_format(stereo ? 2 : 1, bits, rate);
  // The kind follows the switch for the whole session, not a wish of the caller. Positional
  // buffers are made without the pan capability, plain ones without the 3D one.
  uint32_t caps = sdev_3d_enabled ? kFlags3D : kFlagsPlain;
  // Bit 0 asks for a static buffer; the other bits are ignored.
  if (flags & 1) caps |= kMixCapStatic;
  SoundBuffer* buffer = mix_buffer_create(format, bytes, caps);
  // A new positional buffer stays non-positional until its voice switches it on.
  if (buffer && sdev_3d_enabled) mix_buffer_set_3d_mode(buffer, kMix3DDisabled);
  return buffer;
}

// The 3D view is the same object as the buffer, given out only if it was created with the 3D
// capability. Null therefore means that the buffer is plain, and the position calls accept that
// null and do nothing.
Sound3DBuffer* sdev_buffer_get_3d(SoundBuffer* buffer) {
  if (!buffer) return nullptr;
  GlobalLockGuard hold;
  return (mix_buffer_caps(buffer) & kMixCapCtrl3D) ? buffer : nullptr;
}

SoundBuffer* sdev_buffer_duplicate(SoundBuffer* buffer) {
  if (!sdev_device || !buffer) return nullptr;
  GlobalLockGuard hold;
  return mix_buffer_duplicate(buffer);
}

bool sdev_buffer_play(SoundBuffer* buffer, bool loop) {
  return buffer && mix_buffer_play(buffer, loop);
}

void sdev_buffer_set_volume(SoundBuffer* buffer, float level) {
  if (!sdev_device || !buffer) return;
  GlobalLockGuard hold;
  int32_t attenuation = squared_law(level, kBufferK);
  // Full level becomes 0 - 200 = -200 on a plain buffer. The cut can also push a quiet level below
  // kMixSilence, which is why the sum is clamped again below.
  if (!sdev_3d_enabled) attenuation -= kNo3DCut;
  mix_buffer_set_volume(buffer, std::clamp(attenuation, kMixSilence, 0));
}

void sdev_buffer_set_pan(SoundBuffer* buffer, float pan_level) {
  if (!sdev_device || !buffer) return;
  GlobalLockGuard hold;
  // A level of 0.5 gives 5000; levels beyond the range are held at kMixPanLimit by the clamp
  // below.
  int32_t pan = rnd_trunc(static_cast<double>(pan_level) * kPanK);
  // Centres the sound; without this the clamp would turn the value into a hard pan to one side.
  if (pan == INT32_MIN) pan = 0;  // NaN
  mix_buffer_set_pan(buffer, std::clamp(pan, -kMixPanLimit, kMixPanLimit));
}

void sdev_buffer_set_frequency(SoundBuffer* buffer, uint32_t hz) {
  if (!sdev_device || !buffer) return;
  GlobalLockGuard hold;
  mix_buffer_set_frequency(buffer, hz);
}

void sdev_buffer_set_position(Sound3DBuffer* buffer, SoundVec position) {
  if (buffer) mix_buffer_set_3d_position(buffer, mixer_axes(position), true);
}

void sdev_buffer_set_velocity(Sound3DBuffer* buffer, SoundVec velocity) {
  if (buffer) mix_buffer_set_3d_velocity(buffer, mixer_axes(velocity), true);
}

void sdev_buffer_set_3d_mode(Sound3DBuffer* buffer, int mode) {
  if (buffer) mix_buffer_set_3d_mode(buffer, mode);
}

void sdev_listener_update(SoundVec position, SoundVec front, SoundVec top) {
  // Without 3D there is no listener to move, so callers may call this each frame in either mode.
  if (!have_listener) return;
  GlobalLockGuard hold;
  mix_listener_set_position(mixer_axes(position), true);
  mix_listener_set_orientation(mixer_axes(front), mixer_axes(top), true);
  mix_commit();
}

void sdev_commit() {
  if (!sdev_device) return;
  GlobalLockGuard hold;
  mix_commit();
}

// Nothing to free, because sdev_buffer_get_3d returns the buffer itself and not a second object.
void sdev_release(Sound3DBuffer*) {}

// Unlike pause, stop also puts the cursor at 0, so the next play starts from the beginning.
void sdev_buffer_stop(SoundBuffer* buffer) {
  if (!buffer) return;
  mix_buffer_halt(buffer);
  mix_buffer_set_cursor(buffer, 0);
}

void sdev_buffer_pause(SoundBuffer* buffer) {
  if (buffer) mix_buffer_halt(buffer);
}

void sdev_buffer_release(SoundBuffer* buffer) { mix_buffer_release(buffer); }

// play_position may be null when only the playing state is wanted. For a null buffer it is left
// unwritten and the result is false.
bool sdev_buffer_status(SoundBuffer* buffer, uint32_t* play_position) {
  if (!buffer) return false;
  if (play_position) *play_position = mix_buffer_cursor(buffer);
  return mix_buffer_is_playing(buffer);
}

void sdev_buffer_set_cursor(SoundBuffer* buffer, uint32_t play_position) {
  if (buffer) mix_buffer_set_cursor(buffer, play_position);
}

// Takes a value that is already in hundredths of a decibel, so neither the squared law nor the 2
// dB cut is applied. Values above 0 are held at 0.
void sdev_buffer_set_attenuation(SoundBuffer* buffer, int32_t hundredths) {
  if (!sdev_device || !buffer) return;
  GlobalLockGuard hold;
  mix_buffer_set_volume(buffer, std::clamp(hundredths, kMixSilence, 0));
}

void* sdev_buffer_lock_all(SoundBuffer* buffer, uint32_t bytes, uint32_t* length) {
  return sdev_buffer_lock_region(buffer, 0, bytes, length);
}

void* sdev_buffer_lock_region(SoundBuffer* buffer, uint32_t offset, uint32_t bytes,
                              uint32_t* length) {
  if (!buffer) return nullptr;
  void* first = nullptr;
  uint32_t first_bytes = 0;
  // Only the first piece of the locked range is asked for, so length can be smaller than bytes and
  // callers must not write past it.
  if (!mix_buffer_lock(buffer, offset, bytes, &first, &first_bytes, nullptr, nullptr)) {
    return nullptr;
  }
  if (length) *length = first_bytes;
  return first;
}

// The pointer and byte count are ignored; the mixer is told only which buffer to unlock.
void sdev_buffer_unlock(SoundBuffer* buffer, void*, uint32_t) {
  if (buffer) mix_buffer_unlock(buffer);
}

bool sdev_buffer_format(SoundBuffer* buffer, int* rate, int* channels, int* bits, uint32_t* bytes) {
  if (!buffer) return false;
  MixFormat format = mix_buffer_format(buffer);
  *rate = format.rate;
  *channels = format.channels;
  *bits = format.bits;
  *bytes = mix_buffer_size(buffer);
  return true;
}

void* sfx_buffer_lock(SoundBuffer* buffer, uint32_t bytes) {
  uint32_t length = 0;
  void* p = sdev_buffer_lock_all(buffer, bytes, &length);
  return p && length == bytes ? p : nullptr;
}

// A result of 1 says only that both arguments were given; the byte count has no effect further
// down.
int sfx_buffer_unlock(SoundBuffer* buffer, void* pointer, uint32_t bytes_written) {
  if (!buffer || !pointer) return 0;
  sdev_buffer_unlock(buffer, pointer, bytes_written);
  return 1;
}

int sfx_buffer_is_playing(SoundBuffer* buffer) { return sdev_buffer_status(buffer, nullptr) ? 1 : 0; }
void sfx_buffer_stop(SoundBuffer* buffer) { sdev_buffer_stop(buffer); }
void sfx_buffer_pause(SoundBuffer* buffer) { sdev_buffer_pause(buffer); }
void sfx_buffer_release(SoundBuffer* buffer) { sdev_buffer_release(buffer); }

void sfx_set_environment(float value) {
  if (sdev_device) mix_set_environment(value);
}
