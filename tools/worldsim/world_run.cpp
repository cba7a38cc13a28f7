// The frames of worldsim: the engine frame with the host's input, without
// drawing. Voices are heard from the centre of the world's first sector,
// facing +y, in place of a camera.
#include "world_run.h"

#include <cstring>

#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/anim_sets.h"
#include "engine/clock.h"
#include "engine/defs_template.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/movers.h"
#include "engine/player.h"
#include "engine/sound_samples.h"
#include "engine/sound_voices.h"
#include "engine/weapons.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "platform/clock.h"
#include "platform/headless_input.h"
#include "tools/level_host.h"

namespace {

// Steps a level that the host has already entered, frame by frame, and folds the state of its
// objects and voices into one running FNV-1a hash. Each frame advances the clock, delivers input,
// applies the optional mover and firing drivers, runs the host's frame, prints the requested
// traces and then hashes. The traces print mostly changes, so they keep the previous frame's
// values in locals of run_world. Everything reads the global world_current, which must stay loaded
// until the last hash is taken.
constexpr uint32_t kFnvBasis = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;
// World units per second of the movers that --movers drives.
constexpr float kMoverSpeed = 1.0f;
// The sample that the shots of --fire carry.
constexpr const char* kShotSample = "alarm.wav";

// Folds in raw bytes, so the result depends on the order of the calls and on the byte layout of
// the values. Changing what is mixed, or in which order, changes the hashes that worldsim's tests
// pin.
void mix(uint32_t* h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) *h = (*h ^ p[i]) * kFnvPrime;
}

// Gives -1 for an object in no sector. Using the index rather than the pointer keeps memory
// addresses out of the hash.
int32_t sector_index(const GameObject* o) { return o->sector ? o->sector->index : -1; }

void hash_objects(uint32_t* h) {
  const World* w = world_current;
  // object_highest is itself a valid index, hence the <=; the capacity is a second bound.
  for (int32_t i = 0; i <= w->object_highest && i < w->object_capacity; ++i) {
    const GameObject& o = w->objects[i];
    if (o.klass == OBJ_CLASS_FREE) continue;
    mix(h, &o.index, sizeof o.index);
    mix(h, &o.position, sizeof o.position);
    // Velocity is read only for objects moved by physics; print_watched shows zero for the others.
    if (o.motion_kind == OBJ_MOTION_PHYSICS) mix(h, &o.phys.velocity, sizeof o.phys.velocity);
    mix(h, &o.contact_kind, sizeof o.contact_kind);
    int32_t s = sector_index(&o);
    mix(h, &s, sizeof s);
  }
}

void drive_movers() {
  World* w = world_current;
  for (int32_t i = 0; i <= w->object_highest && i < w->object_capacity; ++i) {
    GameObject& o = w->objects[i];
    // Only movers in mode 0 get a new target, so one in another mode is left to its present
    // course.
    if (o.klass == OBJ_CLASS_FREE || o.motion_kind != OBJ_MOTION_MOVER || o.mover.mover_mode != 0) continue;
    int32_t last = static_cast<int32_t>(o.mover.waypoint_count) - 1;
    if (last < 1) continue;
    // With 4 waypoints last is 3: a mover at 3 is sent to 0, and one at any other waypoint is sent
    // to 3.
    mover_follow_to(&o, o.mover.current_waypoint == last ? 0 : last, kMoverSpeed);
  }
}

// Lines come out in the order of the names, then by object index. Objects sharing a name each get
// a line, and a name that matches nothing prints nothing.
void print_watched(FILE* out, uint32_t frame, const std::vector<std::string>& names) {
  const World* w = world_current;
  for (const std::string& name : names)
    for (int32_t i = 0; i <= w->object_highest && i < w->object_capacity; ++i) {
      const GameObject& o = w->objects[i];
      if (o.klass == OBJ_CLASS_FREE || name != o.name) continue;
      Vec3 v = o.motion_kind == OBJ_MOTION_PHYSICS ? o.phys.velocity : Vec3{0, 0, 0};
      std::fprintf(out, "%u %s pos %.4f %.4f %.4f vel %.4f %.4f %.4f contact %u sector %d\n", frame, o.name,
                   o.position.x, o.position.y, o.position.z, v.x, v.y, v.z, o.contact_kind, sector_index(&o));
    }
}

// Returns false and leaves out untouched when there is no world or it has no sectors.
bool first_sector_listener(SfxListener* out) {
  const World* w = world_current;
  if (!w || w->sector_count == 0) return false;
  *out = SfxListener{};
  out->position = w->sectors[0].centre;
  out->right = {1, 0, 0};
  out->forward = {0, 1, 0};
  out->up = {0, 0, 1};
  out->sector = &w->sectors[0];
  return true;
}

void hash_voices(uint32_t* h) {
  for (const Voice& v : sfx_voices) {
    // Slots without a sample are skipped, so a silent voice adds nothing to the hash.
    if (!v.sample) continue;
    mix(h, &v.sample->index, sizeof v.sample->index);
    mix(h, &v.flags, sizeof v.flags);
    mix(h, &v.handle, sizeof v.handle);
  }
}

// Voices whose handle changed since the last frame.
void trace_sound(FILE* out, uint32_t frame, uint32_t (&last)[SFX_VOICE_COUNT]) {
  for (const Voice& v : sfx_voices) {
    // Zero stands for a silent slot. A slot whose voice was replaced within one frame prints the
    // end of the old handle and then the start of the new.
    uint32_t now = v.sample ? v.handle : 0;
    uint32_t& before = last[v.index];
    if (now == before) continue;
    if (before) std::fprintf(out, "%u sound end %08x\n", frame, before);
    if (now)
      std::fprintf(out, "%u sound start %08x %s on %s flags %05x\n", frame, now, v.sample->name,
                   v.object ? v.object->name : "-", v.flags);
    before = now;
  }
}

// Objects whose motion slot changed since the last frame, as mode and slot.
void trace_anim(FILE* out, uint32_t frame, std::vector<const ActionSlot*>& last) {
  const World* w = world_current;
  // New entries are null, so on the first call each object that already has a motion slot counts
  // as changed.
  last.resize(size_t(w->object_capacity), nullptr);
  for (int32_t i = 0; i <= w->object_highest && i < w->object_capacity; ++i) {
    const GameObject& o = w->objects[i];
    const ActionSlot* now = o.klass != OBJ_CLASS_FREE && o.animstate ? o.animstate->motion_slot : nullptr;
    if (now == last[size_t(i)]) continue;
    // Stored before the null test below, so losing a slot prints nothing but coming back to the
    // same one prints again.
    last[size_t(i)] = now;
    if (!now || !o.animset) continue;
    // The modes are treated as one run of slots: an offset of ASET_SLOTS + 6 gives mode 1, slot 6.
    long at = now - &o.animset->modes[0][0];
    std::fprintf(out, "%u anim %s mode %ld slot %ld\n", frame, o.name, at / ASET_SLOTS, at % ASET_SLOTS);
  }
}

void trace_player(FILE* out, uint32_t frame) {
  const GameObject* p = world_current->player;
  if (!p) return;
  const Vec3& v = p->phys.velocity;
  std::fprintf(out, "%u player pos %.4f %.4f %.4f vel %.4f %.4f %.4f contact %u sector %d flags %x health %.1f\n",
               frame, p->position.x, p->position.y, p->position.z, v.x, v.y, v.z, p->contact_kind, sector_index(p),
               p->flags, p->actor.health);
}

// Controllers whose state word changed since the last frame, a line for
// every hearing pass that spread noises, and the counts of stuck projectiles,
// explosions and flying debris when they change.
struct AiTrace {
  uint32_t states[AI_CONTROLLER_SLOTS] = {};
  const GameObject* objects[AI_CONTROLLER_SLOTS] = {};
  uint32_t pass = 0;
  int32_t queued = 0;
  int32_t counts[3] = {};

  // Must run before the host's frame: after() detects a pass by noise_pass having moved from this
  // value, and reports the noises that were queued at this point.
  void before() {
    pass = noise_pass;
    queued = noise_count;
  }
  void after(FILE* out, uint32_t frame) {
    if (noise_pass != pass && queued > 0) std::fprintf(out, "%u hearing pass %u noises %d\n", frame, noise_pass, queued);
    for (int32_t i = 0; i < AI_CONTROLLER_SLOTS; ++i) {
      const AiController& c = aictl_slots[i];
      // The object is compared as well as the state, so a slot taken over by another object is
      // reported even if the state word is equal. Its old state then prints as 0.
      if (c.object == objects[i] && c.state == states[i]) continue;
      if (c.object) std::fprintf(out, "%u ai %d %s state %x -> %x\n", frame, i, c.object->name,
                                 c.object == objects[i] ? states[i] : 0u, c.state);
      objects[i] = c.object;
      states[i] = c.state;
    }
    int32_t now[3] = {};
    const World* w = world_current;
    for (int32_t i = 0; i <= w->object_highest && i < w->object_capacity; ++i) {
      const GameObject& o = w->objects[i];
      if (o.klass == OBJ_CLASS_PROJECTILE && (o.contact_kind & OBJ_HELD)) ++now[0];
      if (o.klass == OBJ_CLASS_EXPLOSION) ++now[1];
      if (o.klass == OBJ_CLASS_TEMPORARY && o.motion_kind == OBJ_MOTION_PHYSICS) ++now[2];
    }
    static const char* const kNames[3] = {"stuck", "explosions", "debris"};
    // The assignment inside the call stores the new count, so it is updated exactly when a line is
    // printed.
    for (int k = 0; k < 3; ++k)
      if (now[k] != counts[k]) std::fprintf(out, "%u %s %d\n", frame, kNames[k], counts[k] = now[k]);
  }
};

// The current player's weapon kind, the count of projectiles in flight (class
// 3) and the player's item counts, each when it changes.
struct WeaponTrace {
  // Starts at -1 so that weapon kind 0 is still reported the first time; the item counts start at
  // 0, so items the player lacks print nothing.
  int32_t weapon = -1;
  int32_t projectiles = 0;
  float counts[ITEM_KIND_COUNT] = {};

  void after(FILE* out, uint32_t frame) {
    const World* w = world_current;
    int32_t now = 0;
    for (int32_t i = 0; i <= w->object_highest && i < w->object_capacity; ++i)
      if (w->objects[i].klass == OBJ_CLASS_PROJECTILE) ++now;
    if (now != projectiles) std::fprintf(out, "%u projectiles %d\n", frame, projectiles = now);
    GameObject* player = player_current_object;
    if (!player) return;
    int32_t kind = attr_get_weapon(player);
    if (kind != weapon) std::fprintf(out, "%u weapon %d\n", frame, weapon = kind);
    for (int32_t n = 0; n < ITEM_KIND_COUNT; ++n) {
      float count = attr_get(player, n);
      if (count != counts[n]) std::fprintf(out, "%u item %s %g\n", frame, attr_kind(n)->kind_name, counts[n] = count);
    }
  }
};

// The player's shots of --fire: the template, the sample they carry, the next time.
struct Firing {
  GameObject* projectile = nullptr;
  SoundSample* sample = nullptr;
  float next = 0.0f;

  // Without a template projectile stays null and frame() does nothing. An unknown template is
  // reported, and the run goes on without shots. The first shot waits one full interval.
  void start(const WorldRun& run, FILE* out) {
    if (run.fire_template.empty()) return;
    projectile = defs_template_get(run.fire_template.c_str());
    if (!projectile) std::fprintf(out, "worldsim: no template %s to fire\n", run.fire_template.c_str());
    sample = sfx_sample_get(kShotSample, 1);
    next = run.fire_seconds;
  }
  void frame(const WorldRun& run) {
    GameObject* player = player_current_object;
    if (!projectile || !player || clock_game_s < next) return;
    // Counted from the current time, not from the missed deadline, so a long frame never causes a
    // burst of catch-up shots. Intervals round up to whole frames: with 33 ms of game time a
    // frame, 0.5 s becomes 16 frames, or 0.528 s.
    next = clock_game_s + run.fire_seconds;
    Vec3 muzzle{0.0f, player->radius + 0.1f, 0.0f};
    weapon_fire(player, projectile, sample, -1, &muzzle, nullptr, 1.0f, 0, 0.0f, 0.0f);
  }
};

}  // namespace

// Leaves the level before returning, so the host must enter one again before another run. With 0
// frames the result is the bare basis, 811c9dc5.
uint32_t run_world(const WorldRun& run, LevelHost* host, FILE* out) {
  uint32_t h = kFnvBasis;
  sfx_listener_get = first_sector_listener;
  uint32_t voice_handles[SFX_VOICE_COUNT] = {};
  std::vector<const ActionSlot*> motion_slots;
  AiTrace ai;
  WeaponTrace weapons;
  Firing firing;
  firing.start(run, out);
  for (uint32_t frame = 1; frame <= run.frames; ++frame) {
    PlatformClockAdvanceFrame();
    HeadlessDeliverInput(frame);
    if (run.movers) drive_movers();
    firing.frame(run);
    // Comes after firing, so any noise that the shot queues is in the saved count.
    ai.before();
    host->Frame(frame);
    if (run.trace_ai) ai.after(out, frame);
    if (run.trace_weapons) weapons.after(out, frame);
    print_watched(out, frame, run.watched);
    if (run.trace_sound) trace_sound(out, frame, voice_handles);
    if (run.trace_anim) trace_anim(out, frame, motion_slots);
    if (run.trace_player) trace_player(out, frame);
    // Hashed each frame rather than once at the end, so two runs that differ for a while and then
    // meet again still give different hashes, barring a collision.
    hash_objects(&h);
    hash_voices(&h);
  }
  // Comes after the last trace and hash, which still read the world.
  host->Leave();
  sfx_listener_reset();
  return h;
}
