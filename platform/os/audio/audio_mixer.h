// Software sound mixer behind the sound back end: PCM buffers in their own
// format, a 3D listener and a primary output, summed into 16-bit stereo at the
// output's rate (pacing and output in platform/sound_mixer.h). Volumes and pans
// are in hundredths of a decibel (0 = full). The mixer has its own mutex and never
// takes GlobalLock; code that holds both takes GlobalLock first.
#pragma once
#include <cstdint>

#include "platform/sound_mixer.h"

struct MixFormat {
  int channels;          // 1 or 2
  int bits;              // 8 (unsigned) or 16 (signed little-endian)
  int rate;              // frames per second
  int block_align;       // channels x bits / 8
  int bytes_per_second;  // rate x block_align
};
MixFormat mix_format(int channels, int bits, int rate);

// Buffer capability bits.
constexpr uint32_t kMixCapStatic = 0x2;
constexpr uint32_t kMixCapSoftware = 0x8;
constexpr uint32_t kMixCapCtrl3D = 0x10;
constexpr uint32_t kMixCapCtrlFrequency = 0x20;
constexpr uint32_t kMixCapCtrlPan = 0x40;
constexpr uint32_t kMixCapCtrlVolume = 0x80;
constexpr uint32_t kMixCapAccurateCursor = 0x10000;

// 3D processing modes of a buffer.
constexpr int kMix3DNormal = 0;
constexpr int kMix3DHeadRelative = 1;
constexpr int kMix3DDisabled = 2;

constexpr int32_t kMixSilence = -10000;  // attenuation floor
constexpr int32_t kMixPanLimit = 10000;
constexpr uint32_t kMixMinFrequency = 100;
constexpr uint32_t kMixMaxFrequency = 100000;

// A vector in the mixer's axes: x right, y up, z forward.
struct MixVec {
  float x, y, z;
};

// Opens the mixer with an audio device, or with the memory output (which also
// serves when no device can be opened). False when already open.
bool mix_open(MixOutput wanted);
void mix_close();
bool mix_is_open();
int mix_output_rate();

MixBuffer* mix_buffer_create(const MixFormat& format, uint32_t bytes, uint32_t caps);
MixBuffer* mix_buffer_duplicate(MixBuffer* buffer);  // shares the sound data
void mix_buffer_release(MixBuffer* buffer);
uint32_t mix_buffer_caps(const MixBuffer* buffer);
uint32_t mix_buffer_size(const MixBuffer* buffer);
MixFormat mix_buffer_format(const MixBuffer* buffer);

bool mix_buffer_play(MixBuffer* buffer, bool loop);  // from the current cursor
void mix_buffer_halt(MixBuffer* buffer);             // keeps the cursor
bool mix_buffer_is_playing(MixBuffer* buffer);
uint32_t mix_buffer_cursor(MixBuffer* buffer);  // play cursor in bytes
void mix_buffer_set_cursor(MixBuffer* buffer, uint32_t byte);

// Locks `bytes` from `offset`, wrapping at the end: one or two regions.
bool mix_buffer_lock(MixBuffer* buffer, uint32_t offset, uint32_t bytes, void** first,
                     uint32_t* first_bytes, void** second, uint32_t* second_bytes);
void mix_buffer_unlock(MixBuffer* buffer);

void mix_buffer_set_volume(MixBuffer* buffer, int32_t attenuation);  // clamped to [-10000, 0]
void mix_buffer_set_pan(MixBuffer* buffer, int32_t pan);  // clamped; < 0 quietens the right
void mix_buffer_set_frequency(MixBuffer* buffer, uint32_t hz);  // 0: the buffer's own rate
int32_t mix_buffer_volume(const MixBuffer* buffer);
int32_t mix_buffer_pan(const MixBuffer* buffer);
uint32_t mix_buffer_frequency(const MixBuffer* buffer);

// 3D settings of a buffer created with kMixCapCtrl3D. Positions and velocities
// are deferred until mix_commit unless `deferred` is false.
void mix_buffer_set_3d_mode(MixBuffer* buffer, int mode);
void mix_buffer_set_3d_position(MixBuffer* buffer, MixVec position, bool deferred);
void mix_buffer_set_3d_velocity(MixBuffer* buffer, MixVec velocity, bool deferred);
int mix_buffer_3d_mode(const MixBuffer* buffer);
MixVec mix_buffer_3d_position(const MixBuffer* buffer);  // the committed one

void mix_listener_set_position(MixVec position, bool deferred);
void mix_listener_set_orientation(MixVec front, MixVec top, bool deferred);
void mix_listener_set_distance_factor(float factor, bool deferred);
void mix_listener_set_rolloff_factor(float factor, bool deferred);
MixVec mix_listener_position();
float mix_listener_distance_factor();
float mix_listener_rolloff_factor();
// Makes the deferred settings current and fixes each positional normal-mode
// buffer's Doppler shift from them until the next commit: the listener at rest,
// c = 343.3 m/s, the played rate clamped to the frequency range.
void mix_commit();

void mix_primary_set_volume(int32_t attenuation);  // clamped to [-10000, 0]
int32_t mix_primary_volume();
void mix_primary_set_format(const MixFormat& format);  // recorded only
MixFormat mix_primary_format();

// Listener-wide environment: 1.0 normal, 2.0 muffles the mix (under liquid).
void mix_set_environment(float value);
