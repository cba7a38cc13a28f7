// The sound back end: the device with its primary buffer and 3D listener, and
// the buffer operations that voices, the sound manager and the movie sound
// stream use. Levels run from kSoundLevelMin to kSoundLevelMax (full volume) and
// become attenuation by a squared law. Vectors are in engine axes (x right,
// y forward, z up); the mixer receives them as (x, z, y).
#pragma once
#include <cstdint>

#include "platform/host_services.h"
#include "platform/sound_mixer.h"

using SoundBuffer = MixBuffer;
using Sound3DBuffer = MixBuffer;  // the 3D settings of a buffer made with 3D control

struct SoundVec {
  float x, y, z;
};

constexpr float kSoundLevelMin = 0.0f;
constexpr float kSoundLevelMax = 1.0f;
constexpr float kSoundInitialMasterLevel = 1.0f;

// Non-null while a device exists; the movie sound stream creates its buffer on it.
struct SoundDevice {
  bool three_d;
};
extern SoundDevice* sdev_device;
extern int sdev_3d_enabled;
extern int sdev_low_rate;  // primary format at 11025 Hz instead of 22050
extern int32_t sdev_saved_volume;

// Start-up settings: where the mix goes (by default a device with the SDL back
// end, memory when headless) and
// whether 3D may be used (the WS_SOUND_3D=0 environment setting turns it off).
void sdev_set_output(MixOutput output);
void sdev_set_3d_allowed(bool allowed);

bool sdev_startup();
void sdev_shutdown();
void sdev_set_master_volume(float level);

SoundBuffer* sdev_buffer_create(bool stereo, int rate, int bits, uint32_t bytes, uint32_t flags);
Sound3DBuffer* sdev_buffer_get_3d(SoundBuffer* buffer);
SoundBuffer* sdev_buffer_duplicate(SoundBuffer* buffer);
bool sdev_buffer_play(SoundBuffer* buffer, bool loop);
void sdev_buffer_set_volume(SoundBuffer* buffer, float level);
void sdev_buffer_set_pan(SoundBuffer* buffer, float pan_level);  // -1 left .. 1 right
void sdev_buffer_set_frequency(SoundBuffer* buffer, uint32_t hz);
void sdev_buffer_set_position(Sound3DBuffer* buffer, SoundVec position);  // deferred
void sdev_buffer_set_velocity(Sound3DBuffer* buffer, SoundVec velocity);  // deferred
void sdev_buffer_set_3d_mode(Sound3DBuffer* buffer, int mode);  // at once: 0 normal, 2 disabled
void sdev_listener_update(SoundVec position, SoundVec front, SoundVec top);
void sdev_commit();
void sdev_release(Sound3DBuffer* buffer);  // drops a 3D interface: nothing to free here

// Buffer helpers of the sound manager.
void sdev_buffer_stop(SoundBuffer* buffer);   // halts; the next play starts at the beginning
void sdev_buffer_pause(SoundBuffer* buffer);  // halts keeping the position
void sdev_buffer_release(SoundBuffer* buffer);
bool sdev_buffer_status(SoundBuffer* buffer, uint32_t* play_position);
void sdev_buffer_set_cursor(SoundBuffer* buffer, uint32_t play_position);
// Sets the buffer's own attenuation in hundredths of a decibel (0 full, -10000 silent).
void sdev_buffer_set_attenuation(SoundBuffer* buffer, int32_t hundredths);
void* sdev_buffer_lock_all(SoundBuffer* buffer, uint32_t bytes, uint32_t* length);
void* sdev_buffer_lock_region(SoundBuffer* buffer, uint32_t offset, uint32_t bytes,
                              uint32_t* length);
void sdev_buffer_unlock(SoundBuffer* buffer, void* pointer, uint32_t length);
// The buffer's format and size; false (nothing stored) for null.
bool sdev_buffer_format(SoundBuffer* buffer, int* rate, int* channels, int* bits, uint32_t* bytes);
// Reads a RIFF WAVE PCM header through the runtime's services table; returns
// the data size in bytes, 0 for a file that is not a usable sample (with a
// diagnostic). The file is left positioned somewhere in its header.
uint32_t sdev_wave_read_header(HostFile file, int* rate, int* bits, int* stereo,
                               uint32_t* data_offset);

// The same helpers under the names the engine's voices and sample cache use.
uint32_t sfx_sample_read_header(HostFile file, int* rate, int* bits, int* stereo,
                                uint32_t* data_offset);
void* sfx_buffer_lock(SoundBuffer* buffer, uint32_t bytes);
int sfx_buffer_unlock(SoundBuffer* buffer, void* pointer, uint32_t bytes_written);
int sfx_buffer_is_playing(SoundBuffer* buffer);
void sfx_buffer_stop(SoundBuffer* buffer);
void sfx_buffer_pause(SoundBuffer* buffer);
void sfx_buffer_release(SoundBuffer* buffer);
// Listener-wide environment: 0 at level end, 1.0 normally, 2.0 with the
// listener in liquid (the mix is muffled).
void sfx_set_environment(float value);
