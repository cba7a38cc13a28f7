// The use probe: masks and modes, the rays, the event choice and its sending,
// and the hold count.
#include "engine/probe.h"

#include <initializer_list>

#include "engine/anim_sets.h"
#include "engine/collision.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/host_hooks.h"
#include "engine/player.h"
#include "engine/script_hooks.h"
#include "engine/world_geometry.h"
#include "g3d/anim_player.h"
#include "g3d/matrix.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "platform/random.h"
#include "src/tuning.h"

// Finds what a user can act on and sends it the matching script event. The entry points fill one
// shared state, and probe_cast then tries a fan of rays until one meets something that answers an
// event in the mask. The event goes out at once or waits for the use point of the user's clip,
// while a counted hold keeps the current player in place. There is room for one use at a time: new
// ones are ignored while a clip runs, so whatever ends the clip must clear anim_running.
ProbeState probe;

namespace {

// The same bit that makes the input handler skip movement and use.
constexpr uint32_t kHeldBit = 0x200000;

struct EventBit {
  int32_t event;
  uint32_t bit;
};

// In order of priority.
constexpr EventBit kPriority[] = {
    {44, PROBE_BIT_EVENT44}, {45, PROBE_BIT_EVENT45}, {43, PROBE_BIT_EVENT43},
    {42, PROBE_BIT_EVENT42}, {46, PROBE_BIT_EVENT46}, {26, PROBE_BIT_TAKE},
    {1, PROBE_BIT_USE},      {47, PROBE_BIT_EVENT47}, {48, PROBE_BIT_WITH_VALUE},
};

// The pitch is a turn from the previous ray, not from level, and the factor scales the common
// reach.
struct Ray {
  float pitch_step;
  float reach_factor;
};

// The steps add up to pitches of 0, -30, 30, -60, 60, -75 and 75, so the fan opens from level
// outwards. Inserting or reordering a row shifts all rows after it. The factor of 2 at 60 degrees
// is 1/cos 60, which keeps the level distance equal to that of the first ray.
constexpr Ray kRays[] = {
    {0.0f, 1.0f},    {-30.0f, kProbeTilt30Factor}, {60.0f, kProbeTilt30Factor}, {-90.0f, 2.0f},
    {120.0f, 2.0f},  {-135.0f, kProbeTilt75Factor}, {150.0f, kProbeTilt75Factor},
};

void speak_one_of(const char* a, const char* b) {
  SpeakLine(0, static_cast<int32_t>(sys_rand() % 100) < kProbeFirstLinePercent ? a : b, 0);
}

// Leaves the clip and hold fields alone, so callers check anim_running before they get here.
void reset(GameObject* user, int32_t value) {
  probe.user = user;
  probe.hit_object = nullptr;
  probe.hit_face = nullptr;
  probe.event = 0;
  probe.value = value;
}

bool actor(const GameObject* o) { return o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER; }

float reach_of(const GameObject* o, uint32_t mask) {
  float reach = o->height * kProbeReachFactor;
  // With this ability the model's radius replaces the reach taken from height; an object without a
  // model keeps the latter.
  if ((probe.ability & PROBE_ABILITY_LONG_REACH) && o->visual.type == G3D_INST_MODEL && o->visual.resource)
    reach = static_cast<const Model*>(o->visual.resource)->radius;
  if (mask == PROBE_BIT_EVENT47) reach *= kProbeModeZeroFactor;
  return reach;
}

// The use clips of modes 1 and 2 (action slots), and the clip event of the use point.
constexpr int32_t kModeOneClip = 10;
constexpr int32_t kModeTwoClip = 9;
constexpr int32_t kUsePoint = 16;

void release_hold() {
  // Both the use point and the end of the clip come here. The flag makes sure the hold is given
  // back once, not taken from another holder.
  if (!probe.hold_taken) return;
  probe.hold_taken = false;
  probe_busy_end();
}

// The use clip is over: a pending event is dropped, the hold it took released.
void end_use_clip() {
  probe.anim_running = false;
  probe.anim_layer = -1;
  probe.event = 0;
  release_hold();
}

// Plays the user's use clip with the event deferred to its use point; without
// a clip (or in developer mode) a chosen event goes at once.
void start_use_clip(GameObject* user, int32_t slot) {
  int32_t layer = -1;
  if (!(eng_option_word & ENG_OPTION_DEVELOPER)) layer = aset_play_slot(user, slot, probe_anim_callback);
  if (layer < 0) {
    probe_fire_event();
    return;
  }
  probe.anim_running = true;
  probe.anim_layer = layer;
  // A use that found nothing still plays its clip, but takes no hold, so the player can keep
  // moving.
  if (probe.event) {
    probe_busy_begin();
    probe.hold_taken = true;
  }
}

}  // namespace

int32_t probe_busy_begin() {
  // A count of -1 absorbs one begin: it rises to 0 and the player is not held. From 0 or more the
  // player is held and its motion cleared, since it would otherwise drift on without input.
  bool was_released = probe.hold_count == -1;
  ++probe.hold_count;
  GameObject* p = player_current_object;
  if (!was_released && p) {
    p->class_flags |= kHeldBit;
    p->phys.velocity = p->phys.angular_velocity = p->phys.thrust = p->phys.angular_acceleration = Vec3{0, 0, 0};
  }
  return probe.hold_count;
}

int32_t probe_busy_end() {
  // Holds nest: from 2 the count drops to 1 and the player stays held. From 1 or below it becomes
  // 0 and the player is let go.
  if (probe.hold_count > 1) return --probe.hold_count;
  probe.hold_count = 0;
  if (player_current_object) player_current_object->class_flags &= ~kHeldBit;
  return 0;
}

void probe_level_start() {
  reset(nullptr, 0);
  probe.anim_running = false;
  probe.anim_layer = -1;
  probe.hold_taken = false;
  probe.hold_count = 0;
  if (player_current_object) player_current_object->class_flags &= ~kHeldBit;
}

void probe_use(GameObject* object, int32_t mode) {
  if (!object) return;
  // A mode with an empty mask gives way to the other one if that has something, so either use
  // action works when just one mask is filled.
  if (mode == 2 && !probe.mask_a && probe.mask_b) mode = 1;
  else if (mode == 1 && probe.mask_a && !probe.mask_b) mode = 2;
  uint32_t mask = mode == 2 ? probe.mask_a : mode == 1 ? probe.mask_b : (probe.ability & PROBE_ABILITY_MODE0);
  if (mode == 0 && !mask) speak_one_of(PROBE_LINE_NOTHING_A, PROBE_LINE_NOTHING_B);
  if (!mask || probe.anim_running) return;
  reset(object, 0);
  probe_cast(object, mask, mode);
}

void probe_use_with_value(GameObject* object, int32_t value) {
  if (!object || probe.anim_running) return;
  // The mode follows whichever mask holds the take bit, with mask_a first. If neither does, the
  // mask is 0 and the cast below sends nothing.
  int32_t mode = (probe.mask_a & PROBE_BIT_TAKE) ? 2 : (probe.mask_b & PROBE_BIT_TAKE) ? 1 : 0;
  uint32_t mask = mode ? PROBE_BIT_WITH_VALUE : 0;
  reset(object, value);
  probe_cast(object, mask, mode);
  // An empty mask casts nothing, so the cast cannot say so.
  if (mask == 0 && object == player_current_object) speak_one_of(PROBE_LINE_NO_TARGET_A, PROBE_LINE_NO_TARGET_B);
}

void probe_cast(GameObject* object, uint32_t mask, int32_t mode) {
  Matrix34 m = object->orientation;
  m.translation = Vec3{0, 0, 0};
  Vec3 eye = object->position;
  if (actor(object)) {
    Vec3 aim{object->actor.aim_angles[0], object->actor.aim_angles[1], object->actor.aim_angles[2]};
    g3d_matrix_rotate_local(&m, &aim);
    g3d_vec3_add(&eye, &object->actor.use_offset);
  }
  if (!object->sector) return;
  Sector* sector = coll_find_sector(object->sector, &object->position, &eye, 0.0f);
  if (!sector || mask == 0) return;
  float reach = reach_of(object, mask);
  bool chosen = false;
  // The matrix keeps each tilt for the next ray, and the first ray to choose an event ends the
  // fan, so level targets win over tilted ones.
  for (const Ray& ray : kRays) {
    if (ray.pitch_step != 0.0f) {
      Vec3 tilt{ray.pitch_step, 0.0f, 0.0f};
      g3d_matrix_rotate_local(&m, &tilt);
    }
    if (probe_ray(object, &m, &eye, sector, reach * ray.reach_factor, mask)) {
      chosen = true;
      break;
    }
  }
  // Event 47 and mode 0 have no clip to wait for. The other cases play one even when no event was
  // chosen.
  if (chosen && (probe.event == 47 || mode == 0)) {
    probe_fire_event();
    return;
  }
  if (mode == 1 || mode == 2) start_use_clip(object, mode == 1 ? kModeOneClip : kModeTwoClip);
  if (mask == PROBE_BIT_WITH_VALUE && !chosen && object == player_current_object)
    speak_one_of(PROBE_LINE_NO_TARGET_A, PROBE_LINE_NO_TARGET_B);
}

void probe_anim_callback(void* user, int32_t layer, int32_t event) {
  // The user and layer must match the running use clip; callbacks of other clips only pass through
  // to aset_clip_event.
  if (probe.anim_running && user == probe.user && layer == probe.anim_layer) {
    if (event == kUsePoint && probe.event) {
      // The hold ends at the use point, but anim_running stays set until event 0, so no second use
      // can start in the rest of the clip.
      probe_fire_event();
      release_hold();
    } else if (event == 0) {
      end_use_clip();
    }
  }
  aset_clip_event(user, layer, event);
}

void probe_check_held_clip(const GameObject* object) {
  if (!probe.anim_running || !object || object != probe.user || !object->visual.player) return;
  const AnimLayer& layer = object->visual.player->layers[probe.anim_layer];
  // A frozen layer is treated as a finished clip, so that a pending event and its hold do not stay
  // behind. player_update checks this each frame.
  if (layer.flags & G3D_LAYER_FROZEN) end_use_clip();
}

int32_t probe_ray(GameObject* object, const Matrix34* placement, const Vec3* eye, Sector* sector, float reach,
                  uint32_t mask) {
  Vec3 forward = placement->y_row;
  g3d_vec3_normalize(&forward);
  if (coll_query_begin(sector, nullptr, eye, &forward, reach, kProbeRayRadius, COLL_NO_CROSSINGS) < 0.0f) {
    coll_query_end();
    return 0;
  }
  int32_t found = 0;
  while (Contact* c = coll_query_next()) {
    c->taken = 1;
    if (c->distance > reach) break;
    uint32_t bits = 0;
    // The query is given no self object, so the user's own contact has to be passed over here.
    if (c->object && c->object != object) {
      probe.hit_object = c->object;
      // The event may be sent much later, at the use point. The serial lets probe_fire_event
      // notice that the object has been replaced by then.
      probe.hit_serial = c->object->serial;
      probe.hit_face = nullptr;
      bits = probe_object_events(c->object);
    } else if (c->face && !c->face->link) {
      probe.hit_face = c->face;
      probe.hit_object = nullptr;
      bits = probe_face_events(c->face);
    } else {
      continue;
    }
    // A contact that offers no wanted event does not end the search; the next one within reach is
    // tried.
    int32_t event = probe_pick_event(bits, mask);
    if (event) {
      probe.event = event;
      found = 1;
      break;
    }
  }
  coll_query_end();
  return found;
}

uint32_t probe_object_events(const GameObject* object) {
  if (!object || !(object->flags & OBJ_SCRIPTED)) return 0;
  return script_hooks.use_event_bits(object, nullptr);
}

uint32_t probe_face_events(const Face* face) {
  if (!face || !(face->face_flags & FACE_HOOKED)) return 0;
  return script_hooks.use_event_bits(nullptr, face);
}

int32_t probe_pick_event(uint32_t bits, uint32_t mask) {
  // Developer mode ignores the mask. Otherwise, if the target offers events 1 and 26 and the mask
  // allows both, 26 is chosen because it stands earlier in the table.
  uint32_t u = (eng_option_word & ENG_OPTION_DEVELOPER) ? bits : bits & mask;
  for (const EventBit& e : kPriority)
    if (u & e.bit) return e.event;
  return 0;
}

void probe_fire_event() {
  int32_t event = probe.event;
  // Cleared before the handler runs, so a handler that leads back here cannot send the same event
  // twice.
  probe.event = 0;
  if (!event) return;
  if (probe.hit_object) {
    if (probe.hit_object->serial == probe.hit_serial) script_hooks.object_event(probe.hit_object, probe.user, event);
  }
  else if (probe.hit_face) script_hooks.face_event(probe.hit_face, probe.user, event);
}
