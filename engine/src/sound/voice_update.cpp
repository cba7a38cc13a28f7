// The per-frame step of the voices: the listener, the ambient loop of its
// sector, and each voice's fade, glide, position, range, volume and pan.
#include "engine/game_object.h"
#include "engine/sound_voices.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "platform/rounding.h"
#include "../tuning.h"
#include "voices_private.h"

namespace {

// Filled at the start of sfx_update and read by the helpers below, so a voice updated outside that
// call sees the last listener fetched.
SfxListener listener;  // this frame's

bool in_liquid(const Sector* s) { return s && (s->sector_flags & SECTOR_LIQUID); }

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

SoundVec scaled(const Vec3& v) {
  return {v.x * kVoiceDistanceScale, v.y * kVoiceDistanceScale, v.z * kVoiceDistanceScale};
}

void update_ambient(Sector* sector) {
  // Stored at once, because sfx_update calls this only when the listener's sector differs from it.
  sfx_ambient_sector = sector;
  bool liquid = in_liquid(sector);
  // The environment is switched only on crossing between liquid and dry sectors, not on each
  // change of sector.
  if (sfx_liquid_environment && !liquid) {
    sfx_set_environment(1.0f);
    sfx_liquid_environment = 0;
  } else if (!sfx_liquid_environment && liquid) {
    sfx_set_environment(2.0f);
    sfx_liquid_environment = 1;
  }
  SoundSample* sample = sector && sector->ambient_volume != 0 ? sector->ambient_sample : nullptr;
  Voice* old = sfx_ambient_voice;
  // Neighbouring sectors with the same sample share the running loop; its volume alone moves, so
  // the sound does not start over.
  if (old && sample && old->sample == sample) {
    sfx_volume_fade(old, sector->ambient_volume, kVoiceAmbientFadeSeconds);
    return;
  }
  if (old) {
    // The old loop is let go here and ends by itself: sfx_update_voice fades it to 0 and then
    // frees it, while the new one fades in beside it.
    sfx_volume_fade(old, 0, kVoiceAmbientFadeSeconds);
    old->flags |= SFX_FREE_AT_ZERO;
    sfx_ambient_voice = nullptr;
  }
  if (!sample) return;
  sfx_ambient_voice = sfx_play(sample, 0, 0, SFX_LOOP);
  if (sfx_ambient_voice) sfx_volume_fade(sfx_ambient_voice, sector->ambient_volume, kVoiceAmbientFadeSeconds);
}

// Offset and distance from the listener. A coordinate beyond `far` skips the
// measurement but the offset is still made a unit vector, so pan and the behind
// factor stay in range.
void voice_position(Voice* v) {
  // An attached voice follows its object, and its liquid flag is renewed each time. A voice at a
  // fixed point keeps the flag it has.
  if (v->flags & SFX_ON_OBJECT) {
    v->point = v->object->position;
    if (in_liquid(v->object->sector)) {
      v->flags |= SFX_IN_LIQUID;
    } else {
      v->flags &= ~SFX_IN_LIQUID;
    }
  }
  v->offset = {v->point.x - listener.position.x, v->point.y - listener.position.y,
               v->point.z - listener.position.z};
  float f = v->far_distance;
  if (v->offset.x > f || v->offset.x < -f || v->offset.y > f || v->offset.y < -f || v->offset.z > f ||
      v->offset.z < -f) {
    g3d_vec3_normalize_fast(&v->offset);
    v->distance = f - kVoiceFarMargin;
    return;
  }
  v->distance = g3d_vec3_normalize_fast(&v->offset);
  bool source_liquid = (v->flags & SFX_IN_LIQUID) != 0;
  // A sound across a liquid surface from the listener has its distance scaled, which changes its
  // volume and may take it out of range.
  if (v->distance < f && source_liquid != in_liquid(listener.sector)) v->distance *= kVoiceLiquidDistanceFactor;
}

void apply_volume_pan(Voice* v) {
  // Worked out in a local, so v->volume stays free of the distance and direction effects and they
  // do not add up from frame to frame.
  float level = v->volume;
  // A voice with a 3D buffer is given its position below instead of a pan and a behind factor.
  if (!v->buffer3d && !(v->flags & SFX_NO_PAN)) {
    sdev_buffer_set_pan(v->buffer, dot(v->offset, listener.right));
    float behind = dot(v->offset, listener.forward);
    // The offset is a unit vector, so straight behind gives -1 and the level is multiplied by 1 -
    // kVoiceBehindFactor. To the side it is 0 and changes nothing.
    if (behind < 0) level *= 1.0f + behind * kVoiceBehindFactor;
  }
  if (v->distance > v->near_distance) {
    // Full level up to the near distance, then a linear fall: near 2, distance 4 and slope 0.25
    // give c = 0.5, half the level.
    float c = (v->distance - v->near_distance) * v->slope;
    c = c < 0 ? 0 : c > 1 ? 1 : c;
    level *= 1.0f - c;
  }
  level = level < 0 ? 0 : level > kVoiceMaxVolume ? kVoiceMaxVolume : level;
  sdev_buffer_set_volume(v->buffer, level * kVoiceVolumeScale);
  if (v->buffer3d) sdev_buffer_set_position(v->buffer3d, scaled(v->point));
}

void apply_velocity(Voice* v) {
  if (!v->object) {
    // Without an object there is no speed to pass on, so the flag is dropped and later frames skip
    // this step.
    v->flags &= ~SFX_VELOCITY;
    return;
  }
  if (v->buffer3d && v->object->motion_kind == OBJ_MOTION_PHYSICS)
    sdev_buffer_set_velocity(v->buffer3d, scaled(v->object->phys.velocity));
}

}  // namespace

// Fade and glide run for every voice, and then a finished one is freed. What is left after that
// concerns placed voices.
void sfx_update_voice(Voice* v, float t) {
  if (v->flags & SFX_FADING_DOWN) {
    float level = v->volume - v->fade_rate * t;
    // Rounding may leave a tiny remainder, which is taken as 0 so that a fade to silence really
    // ends there.
    if (level < kVoiceFadeEpsilon && level > -kVoiceFadeEpsilon) level = 0;
    if (!(level > v->fade_target)) {
      v->flags &= ~SFX_FADING_DOWN;
      level = v->fade_target;
    }
    v->volume = level < 0 ? 0 : level;
    if (v->buffer) sfx_set_volume(v, v->volume);
    // Once freed, the voice must not be touched again, so the function returns at once.
    if ((v->flags & SFX_FREE_AT_ZERO) && !(level > 0)) {
      sfx_voice_free(v);
      return;
    }
  } else if (v->flags & SFX_FADING_UP) {
    float level = v->volume + v->fade_rate * t;
    if (level >= v->fade_target) {
      v->flags &= ~SFX_FADING_UP;
      level = v->fade_target;
    }
    v->volume = level;
    if (v->buffer) sfx_set_volume(v, level);
  }
  if (v->flags & SFX_GLIDING) {
    float p = v->pitch + v->glide_rate * t;
    // The side on which the target is passed depends on the direction of the glide. An overshoot
    // is set back to the target.
    if ((v->glide_rate > 0 && p > v->glide_target) || (v->glide_rate < 0 && p < v->glide_target)) {
      p = v->glide_target;
      v->flags &= ~SFX_GLIDING;
    }
    v->pitch = p;
    // Pitch is a factor on the sample's own rate: 1.5 at 22050 Hz gives 33075.
    if (v->buffer) sdev_buffer_set_frequency(v->buffer, uint32_t(rnd_trunc(double(p) * v->sample->sample_rate)));
  }
  // A one-shot whose buffer has gone quiet is over. Paused voices are left out because their
  // buffer is quiet without having finished.
  if ((v->flags & SFX_PLAYING) && !(v->flags & (SFX_LOOP | SFX_PAUSED)) && !sfx_buffer_is_playing(v->buffer)) {
    sfx_voice_free(v);
    return;
  }
  // Sounds without a place, such as the ambient loop, and the listener's own need no distance or
  // pan.
  if ((v->flags & SFX_LISTENER_OWN) || !(v->flags & (SFX_AT_POINT | SFX_ON_OBJECT))) return;
  voice_position(v);
  if (v->distance > v->far_distance) {
    // Out of range a one-shot is given up, but a loop keeps its voice and only stops its buffer,
    // so it can sound again when the listener comes back.
    if (!(v->flags & SFX_LOOP)) {
      sfx_voice_free(v);
    } else {
      sfx_voice_stop_buffer(v);
    }
    return;
  }
  // Reached by a placed voice that is in range but holds no buffer. If none can be had, the voice
  // is freed.
  if (!v->buffer) {
    if (!voice_get_buffer(v)) {
      sfx_voice_free(v);
      return;
    }
    if (v->buffer3d) sdev_buffer_set_3d_mode(v->buffer3d, 0);
  }
  apply_volume_pan(v);
  if (v->flags & SFX_VELOCITY) apply_velocity(v);
  // Started last, so the first sound heard already has its volume, pan and position.
  if (!(v->flags & SFX_PLAYING)) sfx_voice_start(v);
}

void sfx_update(float seconds) {
  // Without a listener nothing moves this frame, fades included.
  if (!sfx_voices_active() || !sfx_listener_get(&listener)) return;
  sfx_listener_object = listener.first_person ? listener.target : nullptr;
  if (listener.sector != sfx_ambient_sector) update_ambient(listener.sector);
  for (Voice& v : sfx_voices)
    if (v.sample) sfx_update_voice(&v, seconds);
  // The position gets the same scale as the voices' positions; the two directions go out unscaled.
  sdev_listener_update(scaled(listener.position), {listener.forward.x, listener.forward.y, listener.forward.z},
                       {listener.up.x, listener.up.y, listener.up.z});
}
