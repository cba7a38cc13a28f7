// Voices: the 32 playing instances of samples, unpositioned (2D), at a fixed
// point or attached to an object. Each frame they fade, glide, are culled by
// distance, attenuated and panned about the listener (the current camera); the
// listener's sector gives an ambient loop and the liquid environment. Main
// thread only.
#pragma once
#include <cstdint>

#include "engine/sound_samples.h"
#include "g3d/vec3.h"

struct GameObject;
struct Sector;

constexpr uint32_t SFX_LOOP = 0x1;
constexpr uint32_t SFX_FREE_AT_ZERO = 0x2;
constexpr uint32_t SFX_NO_PAN = 0x4;
constexpr uint32_t SFX_VELOCITY = 0x8;
constexpr uint32_t SFX_FADING_UP = 0x10;
constexpr uint32_t SFX_FADING_DOWN = 0x20;
constexpr uint32_t SFX_AT_POINT = 0x40;
constexpr uint32_t SFX_ON_OBJECT = 0x80;
constexpr uint32_t SFX_PROTECTED = 0x100;
constexpr uint32_t SFX_PROTECTED2 = 0x200;
constexpr uint32_t SFX_GLIDING = 0x1000;
constexpr uint32_t SFX_IN_LIQUID = 0x2000;
constexpr uint32_t SFX_REPEAT_LIMITED = 0x10000;
constexpr uint32_t SFX_PLAYING = 0x20000;
constexpr uint32_t SFX_PAUSED = 0x40000;
constexpr uint32_t SFX_LISTENER_OWN = 0x80000;

constexpr int SFX_VOICE_COUNT = 32;

struct Voice {
  SoundBuffer* buffer;
  Sound3DBuffer* buffer3d;
  SoundSample* sample;  // null: a free voice
  uint32_t flags;
  int32_t index;
  float volume;  // 0..1.5
  float near_distance, far_distance;
  float slope;  // 1 / (far - near), or 0
  float fade_rate, fade_target;
  float pitch;
  float glide_rate, glide_target;
  float distance;
  Vec3 offset;  // source minus listener, unit length once measured
  GameObject* object;
  Vec3 point;
  uint32_t handle;  // (player slot + 1) << 16 | a 16-bit counter that is never 0
};

// What the voices hear from: the current camera. `right`, `forward` and `up`
// are its placement rows; `target` its followed object, `first_person` its type 1.
struct SfxListener {
  Vec3 position;
  Vec3 right, forward, up;
  Sector* sector;
  GameObject* target;
  int32_t first_person;
};
// Fills the listener from the current camera (cam_current); false when there
// is none. Tests put their own listener here.
extern bool (*sfx_listener_get)(SfxListener* out);
void sfx_listener_reset();

extern Voice sfx_voices[SFX_VOICE_COUNT];
extern int32_t sfx_voice_limit;    // at most 32
extern int32_t sfx_playing_count;  // voices with SFX_PLAYING
extern GameObject* sfx_listener_object;
extern Sector* sfx_ambient_sector;
extern Voice* sfx_ambient_voice;
extern int32_t sfx_liquid_environment;
extern int32_t sfx_player_slot;  // the current player slot, for handles

// 0 when already active or the sample cache is not started; else resets the
// voices with the limit (clamped to 1..32) and returns 1.
int sfx_voices_level_start(int32_t limit);
void sfx_voices_level_end();
bool sfx_voices_active();
void sfx_voices_reset();
void sfx_pause_all();
void sfx_resume_all();

Voice* sfx_voice_alloc(SoundSample* sample, uint32_t flags);
Voice* sfx_play(SoundSample* sample, float volume, float pan, uint32_t flags);
Voice* sfx_play_at(SoundSample* sample, const Vec3* point, Sector* sector, float volume, float near_distance,
                   float far_distance, uint32_t flags);
Voice* sfx_play_on_object(SoundSample* sample, GameObject* object, float volume, float near_distance,
                          float far_distance, uint32_t flags);
void sfx_stop_all();
void sfx_voice_free(Voice* voice);
void sfx_voice_stop_buffer(Voice* voice);
int sfx_volume_fade(Voice* voice, float target, float seconds);
int sfx_set_volume(Voice* voice, float volume);
int sfx_pitch_glide(Voice* voice, float target, float seconds);
int sfx_set_pitch(Voice* voice, float factor);
int32_t sfx_find_voice(const GameObject* object, const SoundSample* sample);
Voice* sfx_voice_at(int32_t n);
Voice* sfx_voice_by_handle(uint32_t handle);
void sfx_stop_on_object(GameObject* object, const SoundSample* sample);
void sfx_object_removed(GameObject* object);
void sfx_set_sector_ambient(Sector* sector, SoundSample* sample, float volume);
void sfx_update(float seconds);

// Steps of the update, open for tests.
void sfx_update_voice(Voice* voice, float seconds);
int sfx_voice_start(Voice* voice);
void sfx_steal_voice();
