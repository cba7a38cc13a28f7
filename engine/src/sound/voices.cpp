// The voice records: allocation, the play functions, stopping and the per-voice
// controls. Counts stay true: the playing count follows SFX_PLAYING exactly and
// a sample's use count follows the voices that hold one of its buffers.
#include <cmath>
#include <cstring>

#include "engine/ai_senses.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/sound_voices.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "platform/rounding.h"
#include "../tuning.h"
#include "voices_private.h"

// Keeps a fixed table of voices, hands out records from a stack of free indices and ties each to a
// sample, a device buffer and a place in the world. A play function allocates a record and fills
// it in; flat sounds and those on the listener's own object take a buffer and start at once, while
// the others are returned without one. Starting may steal a playing voice when the limit is
// reached, and stopping undoes the counts that taking a buffer and starting raised. Level start
// must come before any play call, since allocation fails while the module is inactive.
Voice sfx_voices[SFX_VOICE_COUNT];
// Caps the voices that play at once, not the records in use; a voice without a buffer doesn't
// count toward it.
int32_t sfx_voice_limit = 8;
int32_t sfx_playing_count = 0;
GameObject* sfx_listener_object = nullptr;
Sector* sfx_ambient_sector = nullptr;
Voice* sfx_ambient_voice = nullptr;
int32_t sfx_liquid_environment = 0;
int32_t sfx_player_slot = 0;

namespace {

// The current camera as the listener.
bool camera_listener(SfxListener* out) {
  const CameraSlot* c = cam_current;
  if (!c) return false;
  out->position = c->position;
  out->right = c->placement.x_row;
  out->forward = c->placement.y_row;
  out->up = c->placement.z_row;
  out->sector = c->sector;
  out->target = world_current ? world_current->camera_target : nullptr;
  out->first_person = c->type == CAM_FIRST_PERSON;
  return true;
}

bool active = false;
// The free indices lie in entries 0 to free_count - 1, and the last of them is handed out next.
int32_t free_stack[SFX_VOICE_COUNT];
int32_t free_count = 0;
// Not restarted by sfx_voices_reset, so a handle kept from an earlier level doesn't match a new
// voice until the 16-bit count comes round again.
uint32_t handle_counter = 0;

float clamp_volume(float v) {
  if (!(v > 0)) return 0;  // NaN too
  return v > kVoiceMaxVolume ? kVoiceMaxVolume : v;
}

// The index must survive the wipe, because sfx_voice_free pushes it on the free stack after
// clearing.
void clear(Voice* v) {
  int32_t index = v->index;
  std::memset(v, 0, sizeof(*v));
  v->index = index;
}

// Distance and unit offset from the listener to the voice's point.
void measure(Voice* v, const SfxListener& l) {
  v->offset = {v->point.x - l.position.x, v->point.y - l.position.y, v->point.z - l.position.z};
  v->distance = g3d_vec3_normalize_fast(&v->offset);
}

bool positioned(const Voice* v) { return (v->flags & (SFX_AT_POINT | SFX_ON_OBJECT)) != 0; }

// Checked before the actor part of an object is touched in sfx_play_on_object.
bool is_actor(const GameObject* o) { return o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER; }

}  // namespace

// Replaceable source of the listener. When it returns false, one-shots on objects and all sounds
// at points are refused.
bool (*sfx_listener_get)(SfxListener* out) = camera_listener;
void sfx_listener_reset() { sfx_listener_get = camera_listener; }

bool sfx_voices_active() { return active; }

// Wipes the records without releasing anything, so no voice may hold a buffer when this is called;
// otherwise the buffer and its sample's use count would be lost.
void sfx_voices_reset() {
  for (int32_t i = 0; i < SFX_VOICE_COUNT; ++i) {
    std::memset(&sfx_voices[i], 0, sizeof(Voice));
    sfx_voices[i].index = i;
    free_stack[i] = SFX_VOICE_COUNT - 1 - i;  // 0 on top
  }
  free_count = SFX_VOICE_COUNT;
  sfx_playing_count = 0;
  voice_steal_index = 0;
  sfx_ambient_sector = nullptr;
  sfx_ambient_voice = nullptr;
}

int sfx_voices_level_start(int32_t limit) {
  if (active || !sfx_samples_ready()) return 0;
  // The limit is held to 1..kVoiceLimitMax: 0 becomes 1 and 100 becomes 32.
  sfx_voice_limit = limit < 1 ? 1 : limit > kVoiceLimitMax ? kVoiceLimitMax : limit;
  sfx_voices_reset();
  active = true;
  return 1;
}

void sfx_voices_level_end() {
  if (!active) return;
  for (Voice& v : sfx_voices)
    if (v.sample) sfx_voice_free(&v);
  sfx_set_environment(0);
  sfx_ambient_sector = nullptr;
  sfx_ambient_voice = nullptr;
  sfx_liquid_environment = 0;
  sfx_listener_object = nullptr;
  active = false;
}

// SFX_PLAYING stays set on a paused voice, so it keeps its place in the playing count.
void sfx_pause_all() {
  for (Voice& v : sfx_voices) {
    if (v.sample && v.buffer && (v.flags & SFX_PLAYING)) {
      sfx_buffer_pause(v.buffer);
      v.flags |= SFX_PAUSED;
    }
  }
}

void sfx_resume_all() {
  for (Voice& v : sfx_voices) {
    if (v.flags & SFX_PAUSED) {
      // Calls the device directly instead of sfx_voice_start, which would count the voice a second
      // time.
      if (v.buffer) sdev_buffer_play(v.buffer, (v.flags & SFX_LOOP) != 0);
      v.flags &= ~SFX_PAUSED;
    }
  }
}

Voice* sfx_voice_alloc(SoundSample* sample, uint32_t flags) {
  if (!active || !sample || free_count == 0) return nullptr;
  Voice* v = &sfx_voices[free_stack[--free_count]];
  clear(v);
  v->sample = sample;
  v->flags = flags;
  v->fade_rate = 1.0f;
  v->pitch = 1.0f;
  // The low half of a handle runs from 1 to 0xFFFF and skips 0: after 0xFFFF the counter wraps to
  // 0 and is set to 1 here. With player slot 0 the first handle is 0x10001.
  if ((handle_counter & 0xFFFF) == 0) handle_counter = 1;
  v->handle = (uint32_t(sfx_player_slot + 1) << 16) | (handle_counter & 0xFFFF);
  handle_counter = (handle_counter + 1) & 0xFFFF;
  return v;
}

// Leaves the record allocated with its sample, so the voice can take a buffer again. Without a
// buffer nothing happens, which keeps a repeated call from lowering the counts twice.
void sfx_voice_stop_buffer(Voice* v) {
  if (!v->buffer) return;
  if (v->flags & SFX_PLAYING) {
    sfx_buffer_stop(v->buffer);
    v->flags &= ~SFX_PLAYING;
    --sfx_playing_count;
  }
  if (v->buffer3d) sdev_release(v->buffer3d);
  sfx_buffer_release(v->buffer);
  v->buffer = nullptr;
  v->buffer3d = nullptr;
  if (v->sample && v->sample->use_count > 0) --v->sample->use_count;
}

void sfx_voice_free(Voice* v) {
  // A null sample marks a free record. Returning here keeps a second free from pushing the same
  // index twice and handing one record to two sounds.
  if (!v || !v->sample) return;
  sfx_voice_stop_buffer(v);
  if (sfx_ambient_voice == v) sfx_ambient_voice = nullptr;
  clear(v);
  free_stack[free_count++] = v->index;
}

// The use count rises only once a buffer was obtained, matching sfx_voice_stop_buffer, which
// lowers it only for a voice that has one.
bool voice_get_buffer(Voice* v) {
  v->buffer = sfx_sample_buffer(v->sample);
  if (!v->buffer) return false;
  ++v->sample->use_count;
  sdev_buffer_set_volume(v->buffer, v->volume * kVoiceVolumeScale);
  if (sdev_3d_enabled) v->buffer3d = sdev_buffer_get_3d(v->buffer);
  return true;
}

// The voice must already hold a buffer. On failure it keeps that buffer and the caller decides
// whether to free it.
int sfx_voice_start(Voice* v) {
  if (sfx_playing_count >= sfx_voice_limit) sfx_steal_voice();
  // Stealing may find no candidate, so the limit is tested again.
  if (sfx_playing_count >= sfx_voice_limit) return 0;
  if (sdev_3d_enabled) sdev_commit();
  if (!sdev_buffer_play(v->buffer, (v->flags & SFX_LOOP) != 0)) return 0;
  v->flags |= SFX_PLAYING;
  ++sfx_playing_count;
  return 1;
}

// Frees one playing voice that neither loops nor is protected. The search goes round the table so
// that the same low records aren't taken each time: starting at 5 with the only candidate at 2,
// the first round fails, the second finds 2, and the next search starts at 3.
void sfx_steal_voice() {
  for (int round = 0; round < 2; ++round) {
    for (int32_t i = round == 0 ? voice_steal_index : 0; i < SFX_VOICE_COUNT; ++i) {
      Voice& v = sfx_voices[i];
      if ((v.flags & SFX_PLAYING) && !(v.flags & (SFX_LOOP | SFX_PROTECTED | SFX_PROTECTED2))) {
        sfx_voice_free(&v);
        voice_steal_index = i + 1;
        return;
      }
    }
  }
  voice_steal_index = SFX_VOICE_COUNT;
}

Voice* sfx_play(SoundSample* sample, float volume, float pan, uint32_t flags) {
  // SFX_PLAYING is stripped from the caller's flags because sfx_voice_start sets it together with
  // the count; passed through, it would make a later stop lower a count that was never raised.
  Voice* v = sfx_voice_alloc(sample, flags & ~(SFX_AT_POINT | SFX_ON_OBJECT | SFX_PLAYING));
  if (!v) return nullptr;
  v->volume = clamp_volume(volume);
  if (!voice_get_buffer(v)) {
    sfx_voice_free(v);
    return nullptr;
  }
  if (v->buffer3d) sdev_buffer_set_3d_mode(v->buffer3d, 2);
  sdev_buffer_set_pan(v->buffer, pan);
  if (!sfx_voice_start(v)) {
    sfx_voice_free(v);
    return nullptr;
  }
  return v;
}

// Returns a voice that holds no buffer yet and isn't playing; volume, fade and pitch calls on it
// return 0 until it has one.
Voice* sfx_play_at(SoundSample* sample, const Vec3* point, Sector* sector, float volume, float near_distance,
                   float far_distance, uint32_t flags) {
  if (!active || !sample || !point) return nullptr;
  flags = (flags & ~SFX_PLAYING) | SFX_AT_POINT;
  if (sector && (sector->sector_flags & SECTOR_LIQUID)) flags |= SFX_IN_LIQUID;
  SfxListener l;
  if (!sfx_listener_get(&l)) return nullptr;
  Voice probe{};
  probe.point = *point;
  measure(&probe, l);
  // Measured on a probe before allocation, so a one-shot out of range uses no record. A loop is
  // kept at any distance.
  if (!(flags & SFX_LOOP) && probe.distance > far_distance) return nullptr;
  Voice* v = sfx_voice_alloc(sample, flags);
  if (!v) return nullptr;
  v->point = *point;
  v->volume = clamp_volume(volume);
  v->near_distance = near_distance;
  v->far_distance = far_distance;
  v->offset = probe.offset;
  v->distance = probe.distance;
  // Inverse of the fall-off range: near 10 and far 50 give 0.025. Equal distances give 0 instead
  // of a division by zero.
  v->slope = far_distance != near_distance ? 1.0f / (far_distance - near_distance) : 0.0f;
  return v;
}

Voice* sfx_play_on_object(SoundSample* sample, GameObject* object, float volume, float near_distance,
                          float far_distance, uint32_t flags) {
  if (!active || !sample || !object) return nullptr;
  Voice probe{};
  probe.point = object->position;
  if (flags & SFX_LOOP) {
    probe.distance = kVoiceLoopStartDistance;
  } else {
    // A one-shot needs a listener to be measured from, as at a point.
    SfxListener l;
    if (!sfx_listener_get(&l)) return nullptr;
    measure(&probe, l);
    if (probe.distance > far_distance) return nullptr;
  }
  if (is_actor(object) && (flags & SFX_REPEAT_LIMITED) && !(flags & (SFX_PROTECTED | SFX_PROTECTED2))) {
    // One repeat-limited sound at a time per actor: an 800 ms sample accepted at 5000 ms blocks
    // further ones until 5800.
    if (clock_game_ms < object->actor.actor_next_sound_ms) return nullptr;
    object->actor.actor_next_sound_ms = clock_game_ms + sample->length_ms;
  }
  // Raised before allocation, so the noise goes out even when no voice is free.
  if (object == player_current_object || object->motion_kind == OBJ_MOTION_MOVER)
    noise_emit(object->sector, &object->position, NOISE_SPOTTING, far_distance * kVoiceNoiseLoudness, object);
  Voice* v = sfx_voice_alloc(sample, (flags & ~SFX_PLAYING) | SFX_ON_OBJECT);
  if (!v) return nullptr;
  v->volume = clamp_volume(volume);
  v->near_distance = near_distance;
  v->far_distance = far_distance;
  v->object = object;
  v->point = object->position;
  v->offset = probe.offset;
  v->distance = probe.distance;
  v->slope = far_distance != near_distance ? 1.0f / (far_distance - near_distance) : 0.0f;
  // The listener's own sounds start here instead of being left without a buffer.
  if (object == sfx_listener_object) {
    v->flags |= SFX_LISTENER_OWN;
    if (!voice_get_buffer(v)) {
      sfx_voice_free(v);
      return nullptr;
    }
    if (v->buffer3d) sdev_buffer_set_3d_mode(v->buffer3d, 2);
    // A loop that can't start now is kept with its buffer, while a one-shot is given up.
    if (!sfx_voice_start(v) && !(v->flags & SFX_LOOP)) {
      sfx_voice_free(v);
      return nullptr;
    }
  }
  return v;
}

void sfx_stop_all() {
  for (Voice& v : sfx_voices)
    if (v.sample) sfx_voice_free(&v);
  sfx_ambient_sector = nullptr;
  sfx_ambient_voice = nullptr;
}

int sfx_set_volume(Voice* v, float volume) {
  if (!active || !v || !v->sample || !v->buffer) return 0;
  v->volume = clamp_volume(volume);
  // For other positioned voices the new volume is only stored, and the device level isn't touched
  // here.
  if ((v->flags & SFX_LISTENER_OWN) || !positioned(v)) sdev_buffer_set_volume(v->buffer, v->volume * kVoiceVolumeScale);
  return 1;
}

// Records the fade without stepping it. From 1.0 to 0.25 in 3 seconds the rate is 0.25 per second,
// always positive, with the direction held in the flags.
int sfx_volume_fade(Voice* v, float target, float seconds) {
  if (!active || !v || !v->sample || !v->buffer) return 0;
  target = clamp_volume(target);
  if (target == v->volume) return 1;
  v->flags &= ~(SFX_FREE_AT_ZERO | SFX_FADING_UP | SFX_FADING_DOWN);
  if (seconds != 0) {
    v->fade_rate = std::fabs(target - v->volume) / seconds;
    v->fade_target = target;
    v->flags |= target > v->volume ? SFX_FADING_UP : SFX_FADING_DOWN;
  } else {
    sfx_set_volume(v, target);
  }
  return 1;
}

int sfx_set_pitch(Voice* v, float factor) {
  if (!active || !v || !v->sample || !v->buffer) return 0;
  v->pitch = factor;
  // The factor is relative to the sample's own rate: 0.5 on a 22050 Hz sample gives 11025.
  sdev_buffer_set_frequency(v->buffer, uint32_t(rnd_trunc(double(factor) * v->sample->sample_rate)));
  return 1;
}

int sfx_pitch_glide(Voice* v, float target, float seconds) {
  if (!active || !v || !v->sample || !v->buffer) return 0;
  if (seconds > 0) {
    // Signed, unlike the fade rate: from 1.0 to 0.5 in 2 seconds gives -0.25.
    v->glide_rate = (target - v->pitch) / seconds;
    if (v->glide_rate != 0) {
      v->glide_target = target;
      v->flags |= SFX_GLIDING;
    }
    return 1;
  }
  return sfx_set_pitch(v, target);
}

// A null object matches a voice on any object or none; a null sample finds nothing. The lowest
// index wins.
int32_t sfx_find_voice(const GameObject* object, const SoundSample* sample) {
  for (const Voice& v : sfx_voices)
    if (v.sample == sample && sample && (!object || v.object == object)) return v.index;
  return -1;
}

Voice* sfx_voice_at(int32_t n) { return n >= 0 && n < SFX_VOICE_COUNT ? &sfx_voices[n] : nullptr; }

// Clearing a freed record zeroes its handle, so an old handle finds nothing even after the record
// is reused.
Voice* sfx_voice_by_handle(uint32_t handle) {
  if (handle == 0) return nullptr;
  for (Voice& v : sfx_voices)
    if (v.sample && v.handle == handle) return &v;
  return nullptr;
}

// A null sample stops every sound on the object. The reset below lets the actor make a
// repeat-limited sound again at once.
void sfx_stop_on_object(GameObject* object, const SoundSample* sample) {
  if (!active || !object) return;
  for (Voice& v : sfx_voices)
    if (v.sample && (v.flags & SFX_ON_OBJECT) && v.object == object && (!sample || v.sample == sample))
      sfx_voice_free(&v);
  if (object->klass == OBJ_CLASS_PLAYER || (object->klass == OBJ_CLASS_CREATURE && !sample))
    object->actor.actor_next_sound_ms = 0;
}

void sfx_object_removed(GameObject* object) {
  if (!active || !object) return;
  for (Voice& v : sfx_voices) {
    if (!v.sample || !(v.flags & SFX_ON_OBJECT) || v.object != object) continue;
    if (v.flags & SFX_LOOP) {
      sfx_voice_free(&v);
    } else {
      // A one-shot plays on from the object's last position. The pointer is dropped so that the
      // voice doesn't outlast the object it refers to.
      v.flags = (v.flags & ~(SFX_ON_OBJECT | SFX_LISTENER_OWN)) | SFX_AT_POINT;
      v.point = object->position;
      v.object = nullptr;
    }
  }
}

void sfx_set_sector_ambient(Sector* sector, SoundSample* sample, float volume) {
  if (!sector) return;
  sector->ambient_sample = sample;
  sector->ambient_volume = volume;
  // Forgetting the sector makes a later comparison with it see a change, though its pointer is the
  // same.
  if (sector == sfx_ambient_sector) sfx_ambient_sector = nullptr;
}
