// The sound and music natives: samples played flat, at a point or on an
// object, playing voices stopped, faded and glided, sectors' ambient loops,
// and the music tracks.
#include <algorithm>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/music.h"
#include "engine/sound_samples.h"
#include "engine/sound_sets.h"
#include "engine/sound_voices.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "script/links.h"
#include "script/native_table.h"
#include "script/program.h"
#include "script/vm.h"
#include "src/natives/native_constants.h"
#include "src/natives/native_support.h"

namespace {

// The argument order matters for NaN: std::max(0.0f, v) keeps its first argument when the
// comparison fails, so a NaN volume becomes 0 instead of reaching the mixer.
float volume_of(float v) { return std::min(kNatSoundVolumeMax, std::max(0.0f, v)); }
float pan_of(float p) { return std::min(1.0f, std::max(-1.0f, p)); }
// The unsigned handle goes to the script as a signed int, and pop_voice casts it back, so the bits
// survive the round trip. -1 stands for no voice.
int32_t voice_handle(const Voice* v) { return v ? static_cast<int32_t>(v->handle) : -1; }
// Scripts hold handles, not pointers, so the voice is looked up again on each call; callers must
// be ready for null.
Voice* pop_voice(ScriptInstance* in) { return sfx_voice_by_handle(static_cast<uint32_t>(vm_pop_int(in))); }

struct Distances {
  float near_distance, far_distance;
};

// A negative argument picks the default, while 0 is a real distance. The far distance is raised to
// the near one, so far is never below near: arguments of near 5 and far 2 both come out as 5 times
// the scale.
Distances distances(float near_arg, float far_arg, float far_default) {
  Distances d;
  d.near_distance = near_arg >= 0.0f ? near_arg * kNatSoundDistanceScale : kNatSoundNearDefault;
  d.far_distance = far_arg >= 0.0f ? far_arg * kNatSoundDistanceScale : far_default;
  d.far_distance = std::max(d.far_distance, d.near_distance);
  return d;
}

// On the object (following it with flag 0x80), at its position, or flat
// without one; null when the sample is invalid or no voice starts.
Voice* play_for(ScriptInstance* in, SoundSample** played) {
  // The last script argument is on top of the stack, so the pops run backwards through the
  // signature in kRows. Changing either one means changing the other.
  uint32_t flags = static_cast<uint32_t>(vm_pop_int(in));
  float far_arg = vm_pop_real(in);
  float near_arg = vm_pop_real(in);
  float volume = volume_of(vm_pop_real(in));
  GameObject* object = vm_pop_object(in);
  SoundSample* sample = vm_pop_sample(in);
  *played = sample;
  // This test comes after the last pop, so a failed call still takes all six arguments off the
  // stack.
  if (!sample) return nullptr;
  Distances d = distances(near_arg, far_arg, kNatSoundFarDefault);
  // Without an object there is no position to play from, so both placement flags are cleared and
  // the distances go unused.
  if (!object) return sfx_play(sample, volume, 0.0f, flags & ~(SFX_AT_POINT | SFX_ON_OBJECT));
  // Following wins over a fixed point: when the caller sets both flags, the point flag is dropped
  // here.
  if (flags & SFX_ON_OBJECT) return sfx_play_on_object(sample, object, volume, d.near_distance, d.far_distance, flags & ~SFX_AT_POINT);
  return sfx_play_at(sample, &object->position, object->sector, volume, d.near_distance, d.far_distance,
                     flags | SFX_AT_POINT);
}

// A start track of 0 or less stops the music; else the range plays, restarting.
void nat_music_play(ScriptInstance* in) {
  // The script passes start, last, first, so first is popped first. A call with 3, 9, 1 plays the
  // range 1 to 9 beginning at track 3.
  int32_t first = vm_pop_int(in);
  int32_t last = vm_pop_int(in);
  int32_t start = vm_pop_int(in);
  if (start <= 0) {
    music_stop();
    return;
  }
  music_play_range(first, last, start, true);
}

void nat_music_play_random(ScriptInstance* in) {
  // Popping from the top gives the fourth argument first, which puts t1 to t4 back in script order
  // for the engine.
  int32_t t4 = vm_pop_int(in);
  int32_t t3 = vm_pop_int(in);
  int32_t t2 = vm_pop_int(in);
  int32_t t1 = vm_pop_int(in);
  music_play_random(t1, t2, t3, t4);
}

void nat_music_volume(ScriptInstance* in) {
  float v = vm_pop_real(in);
  music_set_volume(v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v);
}

void nat_sound_play(ScriptInstance* in) {
  SoundSample* sample;
  // The caller gets -1 both for an invalid sample and when no voice starts; play_for reports the
  // two alike.
  vm_push_int(in, voice_handle(play_for(in, &sample)));
}

// A started voice makes the instance sleep for the sample's length.
void nat_sound_play_wait(ScriptInstance* in) {
  SoundSample* sample;
  Voice* voice = play_for(in, &sample);
  // A voice implies a valid sample, since play_for returns null without one, so the length can be
  // read here. With the game clock at 10000 ms and a sample of 2500 ms, the wake time is 12500.
  // When nothing starts, the script carries on without sleeping.
  if (voice) {
    in->state = kStateSleeping;
    in->wake_time = static_cast<int32_t>(clock_game_ms + sample->length_ms);
  }
  // The result is pushed in the sleeping case too, so the handle is already on the stack when the
  // script resumes.
  vm_push_int(in, voice_handle(voice));
}

void nat_sound_play_at(ScriptInstance* in) {
  uint32_t flags = static_cast<uint32_t>(vm_pop_int(in));
  float far_arg = vm_pop_real(in);
  float near_arg = vm_pop_real(in);
  float volume = volume_of(vm_pop_real(in));
  Vec3 point;
  // A value that is not a vector is still popped, and the sample after it, before either is
  // tested; the stack stays balanced on the failing path.
  bool given = vm_pop_vector(in, &point);
  SoundSample* sample = vm_pop_sample(in);
  if (!sample || !given) {
    vm_push_int(in, -1);
    return;
  }
  Distances d = distances(near_arg, far_arg, kNatSoundFarAtPoint);
  // A bare point carries no sector, hence the null, where play_for hands over the object's own.
  vm_push_int(in, voice_handle(sfx_play_at(sample, &point, nullptr, volume, d.near_distance, d.far_distance,
                                           flags | SFX_AT_POINT)));
}

void nat_sound_play_flat(ScriptInstance* in) {
  uint32_t flags = static_cast<uint32_t>(vm_pop_int(in));
  float pan = pan_of(vm_pop_real(in));
  float volume = volume_of(vm_pop_real(in));
  SoundSample* sample = vm_pop_sample(in);
  // A flat sound has a pan in place of distances, and the placement flags are masked out whatever
  // the script passed.
  vm_push_int(in, sample ? voice_handle(sfx_play(sample, volume, pan, flags & ~(SFX_AT_POINT | SFX_ON_OBJECT))) : -1);
}

void nat_sound_play_flat2(ScriptInstance* in) { nat_sound_play_flat(in); }

void nat_sound_stop(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  Voice* voice = pop_voice(in);
  if (!voice) return;
  // With a fade time the voice keeps playing and is marked to be freed at zero volume, so its
  // handle can still be found during the fade. Otherwise it is freed now.
  if (seconds > 0.0f) {
    sfx_volume_fade(voice, 0.0f, seconds);
    voice->flags |= SFX_FREE_AT_ZERO;
  } else {
    sfx_voice_free(voice);
  }
}

void nat_sound_find(ScriptInstance* in) {
  const char* name = vm_pop_string(in);
  // The scope object lives until the function returns, so the lookup by name runs inside it.
  LoadingIntoLevel scope;
  vm_push_int(in, name ? script_links.sample_index(name) : -1);
}

void nat_sound_play_slot(ScriptInstance* in) {
  int32_t slot = vm_pop_int(in);
  GameObject* object = vm_pop_object(in);
  // An object without a sound set is caught here, before the engine call; a set that starts no
  // voice also gives -1, through voice_handle.
  vm_push_int(in, object && object->soundset ? voice_handle(sfx_set_play(object, slot)) : -1);
}

void nat_sound_fade(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  float volume = volume_of(vm_pop_real(in));
  Voice* voice = pop_voice(in);
  // A time of 0 or less leaves the volume as it was; it does not jump to the target.
  if (voice && seconds > 0.0f) sfx_volume_fade(voice, volume, seconds);
}

void nat_sound_pitch(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  float pitch = vm_pop_real(in);
  Voice* voice = pop_voice(in);
  if (voice && seconds > 0.0f && pitch > 0.0f) sfx_pitch_glide(voice, pitch, seconds);
}

void nat_sector_set_ambient(ScriptInstance* in) {
  float volume = vm_pop_real(in);
  SoundSample* sample = vm_pop_sample(in);
  // The sample may be null here and is passed on, because that is how a script ends the loop. Only
  // a missing sector makes the call do nothing.
  if (Sector* sector = vm_pop_sector(in)) sfx_set_sector_ambient(sector, sample, volume);
}

void nat_sound_length(ScriptInstance* in) {
  SoundSample* sample = vm_pop_sample(in);
  vm_push_real(in, sample ? static_cast<float>(sample->length_ms) * kNatSecondsPerMs : 0.0f);
}

// Each row ties a script name to its function and signature. The argument types stand in script
// order, the reverse of the pops, and a result of "-" means the function pushes nothing.
constexpr NativeRow kRows[] = {
    {"music_play", nat_music_play, "int,int,int", "-", "", "start, last and first track; a start of 0 or less stops the music", false},
    {"music_play_random", nat_music_play_random, "int,int,int,int", "-", "", "each restart picks one of the four again", false},
    {"sound_play", nat_sound_play, "sample,object?,real,real,real,int", "int", "-1",
     "on the object (flag 0x80 follows it), at its position, or flat without one", false},
    {"sound_play_at", nat_sound_play_at, "sample,vector,real,real,real,int", "int", "-1",
     "-1 also when the point is not a vector", false},
    {"sound_play_flat", nat_sound_play_flat, "sample,real,real,int", "int", "-1", "", false},
    {"sound_play_flat2", nat_sound_play_flat2, "sample,real,real,int", "int", "-1", "", false},
    {"sound_stop", nat_sound_stop, "int,real", "-", "", "a fade time of 0 or less releases the voice at once", false},
    {"sound_find", nat_sound_find, "string", "int", "-1", "", false},
    {"sound_play_slot", nat_sound_play_slot, "object,int", "int", "-1", "-1 also without a sound set", false},
    {"sound_fade", nat_sound_fade, "int,real,real", "-", "", "", false},
    {"sound_pitch", nat_sound_pitch, "int,real,real", "-", "", "", false},
    {"sector_set_ambient", nat_sector_set_ambient, "sector,sample?,real", "-", "", "an invalid sample stops the loop", false},
    {"music_volume", nat_music_volume, "real", "-", "", "kept to 0..1", false},
    {"sound_length", nat_sound_length, "sample", "real", "0.0", "seconds", false},
    {"sound_play_wait", nat_sound_play_wait, "sample,object?,real,real,real,int", "int", "-1",
     "as sound_play; a started voice makes the script sleep for the sample's length", false},
};

}  // namespace

const NativeFamily kSoundNatives = {"sound and music", kRows, static_cast<int32_t>(sizeof kRows / sizeof kRows[0])};
