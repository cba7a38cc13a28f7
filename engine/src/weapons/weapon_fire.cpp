// Firing: the muzzle placement, auto-aim, charged bursts and the launch of one
// projectile.
#include <algorithm>
#include <cmath>

#include "../collision/coll_math.h"
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/anim_sets.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/collision.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/objects.h"
#include "engine/sound_voices.h"
#include "engine/weapons.h"
#include "engine/world.h"
#include "g3d/matrix.h"

namespace {

// Turns a fire request into launched projectiles. weapon_fire builds the aim matrix and the world
// muzzle point, lets weapon_autoaim bend the aim, and calls weapon_spawn_projectile once per shot,
// which emits the noise and passes on to weapon_proj_launch. The launch spawns at the shooter and
// then moves the projectile to the muzzle, so it can meet something and be gone before the call
// returns. Burst timing lives in the shared weapon_state.last_burst_time, where -1 means no burst
// is running.
constexpr float kShotLoudness = 4.0f;
constexpr uint32_t kShotSoundFlags = 0x180;
constexpr uint32_t kAutoAimClasses = (1u << OBJ_CLASS_CREATURE) | (1u << OBJ_CLASS_PLAYER);
constexpr uint32_t kActorNotAimedAt = 0x100000;
constexpr int32_t kAutoAimCapacity = 16;

bool actor(const GameObject* o) { return o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER; }

bool is_zero(const Vec3* v) { return !v || coll_is_zero(*v); }

// The shooter's warning to a creature in the path of the player's shot.
void warn_ahead(GameObject* p) {
  if (p->motion_kind != OBJ_MOTION_PHYSICS) return;
  Vec3 v = p->phys.velocity;
  float speed = coll_length(v);
  if (!(speed > 0.0f)) return;
  Vec3 d = coll_scale(v, 1.0f / speed);
  // The look-ahead grows with speed up to a fixed reach, so a faster projectile warns from farther
  // off.
  float length = std::min(speed * kWeaponWarningFactor, kWeaponWarningReach);
  GameObject* warned = nullptr;
  if (coll_query_begin(p->sector, p, &p->position, &d, length, 0.0f, COLL_NO_CROSSINGS) >= 0.0f) {
    // Only the first contact counts, so a creature behind a wall or another object is not warned.
    Contact* c = coll_query_next();
    if (c && (c->kind & CONTACT_OBJECT)) warned = c->object;
  }
  coll_query_end();
  if (AiController* ai = aictl_of(warned)) aictl_raise_event(ai, AI_MSG_SHOT_AT, reinterpret_cast<uintptr_t>(p));
}

}  // namespace

// Returns the projectile only if it is still alive after being moved out; null can therefore mean
// that it already hit something. With no template the sound and the action still play, but a
// failed spawn returns before both.
GameObject* weapon_proj_launch(GameObject* shooter, GameObject* tmpl, SoundSample* sample, int32_t action_slot,
                               const Vec3* muzzle, const Vec3* direction, float scale, uint32_t flags, float charge) {
  if (!shooter || is_zero(direction)) return nullptr;
  GameObject* p = nullptr;
  if (tmpl) {
    Matrix34 placement = g3d_matrix_identity;
    g3d_matrix_from_direction(&placement, direction);
    placement.translation = Vec3{0, 0, 0};
    p = obj_spawn(tmpl, &shooter->position, &placement, shooter->sector, shooter);
    if (!p) return nullptr;
    bool body = p->motion_kind == OBJ_MOTION_PHYSICS;
    if ((flags & FIRE_SCALE_VELOCITY) && body) p->phys.velocity = coll_scale(p->phys.velocity, scale);
    if (flags & FIRE_SCALE_POWER) p->projectile.power *= scale;
    // With both power flags the scale applies twice: power 40 at scale 0.5 becomes 10.
    if (flags & FIRE_SCALE_POWER_AGAIN) p->projectile.power *= scale;
    if (flags & FIRE_SCALE_HEALTH) p->projectile.max_health *= scale;
    // Moving the projectile can trigger contacts that destroy it, after which its slot may hold
    // another object. Comparing the serial later tells whether p is still the one spawned here.
    uint32_t serial = p->serial;
    // A muzzle equal to the shooter's position would give a zero length and a division by zero
    // below.
    if (muzzle && !(muzzle->x == shooter->position.x && muzzle->y == shooter->position.y &&
                    muzzle->z == shooter->position.z)) {
      Vec3 d = coll_sub(*muzzle, shooter->position);
      float length = coll_length(d);
      d = coll_scale(d, 1.0f / length);
      // Sliding from the shooter to the muzzle, rather than spawning there, lets a wall in between
      // stop the projectile.
      obj_entries.move_and_slide(p, &d, length, 0);
    }
    if (charge > 0.0f && p->serial == serial && body) {
      // A charged shot is stepped ahead by that many seconds of physics, and the resulting move is
      // then swept like the muzzle move.
      obj_entries.motion[OBJ_MOTION_PHYSICS].step(p, charge);
      Vec3 d;
      float length = g3d_vec3_normalize_to(&d, &p->phys.step_move);
      if (length > 0.0f && p->serial == serial) obj_entries.move_and_slide(p, &d, length, 0);
    }
    if (p->serial != serial || p->klass == OBJ_CLASS_FREE) p = nullptr;
    if (p && eng_difficulty != 0 && world_current && shooter == world_current->player &&
        (p->projectile.class_flags & PROJ_WARNS))
      warn_ahead(p);
  }
  if (sample) sfx_play_on_object(sample, shooter, 1.0f, 1.0f, 4.0f, kShotSoundFlags);
  if (action_slot >= 0) aset_play_slot(shooter, action_slot, nullptr);
  return p;
}

GameObject* weapon_spawn_projectile(GameObject* shooter, GameObject* tmpl, SoundSample* sample, int32_t action_slot,
                                    const Vec3* muzzle, const Vec3* direction, float scale, uint32_t flags,
                                    float charge) {
  // The noise depends on the sample, so a shot passed without one alerts nobody here.
  if (sample && shooter) noise_emit(shooter->sector, &shooter->position, NOISE_ALARM, kShotLoudness, shooter);
  return weapon_proj_launch(shooter, tmpl, sample, action_slot, muzzle, direction, scale, flags, charge);
}

// Writes into aim either the plain aim p or a matrix looking from m at the best target. Candidates
// within the cone must be far enough from the shooter and in clear line; the one best aligned with
// the forward row wins, not the nearest.
void weapon_autoaim(Matrix34* aim, GameObject* shooter, const Matrix34* p, const Vec3* m, float h, float v) {
  *aim = *p;
  if (h == 0.0f && v == 0.0f) return;
  // The clamp keeps the index within the three difficulty entries when the setting is out of
  // range.
  int32_t difficulty = std::clamp(eng_difficulty, 0, 2);
  h *= weapon_options.cone_factor[difficulty];
  v *= weapon_options.cone_factor[difficulty];
  if (cam_current == &cam_slots[1]) {
    h *= weapon_options.camera1_cone_factor;
    v *= weapon_options.camera1_cone_factor;
  }
  // The muzzle point is put in only for the cone search and taken out again afterwards, so without
  // a target aim ends up equal to p.
  aim->translation = *m;
  GameObject* found[kAutoAimCapacity];
  int32_t n = ai_cone_search(shooter->sector, aim, h, v, kAutoAimCapacity, found, kAutoAimClasses,
                             weapon_options.autoaim_reach);
  aim->translation = p->translation;
  Vec3 forward = coll_unit(p->y_row);
  GameObject* best = nullptr;
  float best_score = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    GameObject* o = found[i];
    if (o == shooter || (actor(o) && (o->actor.actor_flags & kActorNotAimedAt))) continue;
    Vec3 d = coll_sub(o->position, shooter->position);
    if (!(coll_length(d) > weapon_options.autoaim_min_distance) || !coll_line_clear(shooter, o, 0)) continue;
    float score = std::fabs(coll_dot(coll_unit(d), forward));
    if (!best || score > best_score) {
      best = o;
      best_score = score;
    }
  }
  if (best) g3d_matrix_look_at(aim, m, &best->position, 0.0f);
}

// The muzzle argument works both ways: it comes in as an offset in the aim frame and leaves as a
// world position. A caller that fires again with the same variable must set the offset anew.
GameObject* weapon_fire(GameObject* shooter, GameObject* tmpl, SoundSample* sample, int32_t action_slot, Vec3* muzzle,
                        const Vec3* aim_angles, float scale, uint32_t flags, float h, float v) {
  if (!shooter) return nullptr;
  Matrix34 p = shooter->orientation;
  p.translation = Vec3{0, 0, 0};
  if (actor(shooter)) {
    // Actors aim apart from their body, so their aim angles are added to the orientation before
    // the muzzle offset is rotated by it.
    const Vec3 a{shooter->actor.aim_angles[0], shooter->actor.aim_angles[1], shooter->actor.aim_angles[2]};
    g3d_matrix_rotate_local(&p, &a);
  }
  Vec3 m = shooter->position;
  if (!is_zero(muzzle)) {
    Vec3 offset;
    g3d_matrix_rotate_vec(&offset, muzzle, &p);
    m = coll_add(shooter->position, offset);
  }
  if (muzzle) *muzzle = m;
  Matrix34 a = p;
  if ((weapon_options.option_word & 1) && (flags & FIRE_AUTOAIM)) weapon_autoaim(&a, shooter, &p, &m, h, v);
  // These angles are applied after auto-aim, so they turn the shot away from the target found
  // instead of being overwritten by it.
  if (!is_zero(aim_angles)) g3d_matrix_rotate_local(&a, aim_angles);
  Vec3 d = a.y_row;
  float charge = 0.0f;
  if (flags & FIRE_BURST) {
    float now = clock_game_s;
    float interval = weapon_state.repeat_interval;
    float b = 1.0f;
    if (weapon_state.last_burst_time != -1.0f && interval > 0.0f)
      b = (now - weapon_state.last_burst_time) / interval - kWeaponBurstUnit;
    weapon_state.last_burst_time = now;
    // A long gap catches up at most eight shots, the oldest dropped.
    if (b > kWeaponBurstMax + 1.0f) b = kWeaponBurstMax + (b - std::floor(b));
    while (b > kWeaponBurstUnit) {
      b -= kWeaponBurstUnit;
      charge = b * interval;
      // Catch-up shots pass no sample and slot -1, so only the final shot below makes noise and
      // plays the sound and action.
      weapon_spawn_projectile(shooter, tmpl, nullptr, -1, &m, &d, scale, flags, charge);
    }
  } else {
    // Without this reset, the next burst would count the time since the previous one as missed
    // shots.
    weapon_state.last_burst_time = -1.0f;
  }
  return weapon_spawn_projectile(shooter, tmpl, sample, action_slot, &m, &d, scale, flags, charge);
}
