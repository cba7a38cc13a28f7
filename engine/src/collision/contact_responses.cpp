// The default contact responses: a physics body's velocity against a plane
// (bounce, creases, falling damage), the face handler, the impulse exchange of
// two bodies, pushing and crushing, and the heavy impact of temporary objects.
#include "coll_math.h"
#include "coll_private.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/move_slide.h"
#include "engine/object_entries.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/script_hooks.h"
#include "engine/world_geometry.h"

namespace {

// Works out how moving objects react when they meet a face or each other. coll_impact_velocity is
// the core: it turns a body's velocity and frame_move away from a plane and keeps that plane in
// coll_first_plane, so that a following contact can slide along both. coll_surface_contact and
// coll_object_response build on it with sounds, script events, impulses and pushing, and
// coll_heavy_impact adds damage to the latter. Impact speeds are read before the response, because
// the response changes the velocity.
constexpr float kBouncyRestitution = 1.9f;
// A factor of 1 would just cancel the motion into the plane. A body hitting at 10 leaves at 9 with
// the bouncy factor and at about 0.001 with this one, just enough to part from the plane.
constexpr float kPlainRestitution = 1.0001f;
constexpr uint32_t kTouchRepeatMs = 500;
constexpr int32_t kSlotImpact = 46;
constexpr int32_t kSlotImpactAlt = 47;
constexpr int32_t kSlotFallDamage = 53;
constexpr int32_t kDamageCrush = 1;
constexpr int32_t kDamageFall = 64;
constexpr uint32_t kObjHitSound47 = 0x400000;
constexpr uint32_t kObjNoCrush = 0x800;

bool is_body(const GameObject* o) { return o->motion_kind == OBJ_MOTION_PHYSICS; }
bool is_massive_body(const GameObject* o) { return is_body(o) && o->phys.mass != 0.0f; }

// v + (-(v . n)) n when v points into the plane: what is left along it.
void cut_along(Vec3* v, const Vec3& n, float factor) {
  float into = -coll_dot(*v, n);
  if (into > 0.0f) *v = coll_madd(*v, n, factor * into);
}

}  // namespace

void coll_falling_damage(GameObject* object, float speed) {
  // The excess is squared, so a speed below the threshold would count as well; callers have to
  // test for that first, as coll_impact_velocity does.
  float over = speed - kCollFallThreshold;
  float amount = over * over * kCollFallFactor;
  if (!(amount > 1.0f)) return;
  obj_entries.sound_slot(object, kSlotFallDamage);
  obj_damage(object, object, amount, kDamageFall);
}

int coll_impact_velocity(GameObject* object, const Vec3* normal, float distance, int32_t no_fall_damage) {
  if (!is_body(object)) return 0;
  const Vec3& n = *normal;
  ObjPhysics& p = object->phys;
  // The test uses this frame's movement, not the velocity. A body moving away from the plane, or
  // hardly toward it, is left unchanged.
  float approach = coll_snap(-coll_dot(object->frame_move, n));
  if (approach <= 0.0f) return 0;
  float k = (p.physics_flags & PHYS_BOUNCY) ? kBouncyRestitution : kPlainRestitution;
  // Having travelled before the hit, or having no plane on record, makes this a first plane.
  // Bouncing and falling damage happen only in this branch.
  if (distance != 0.0f || !coll_first_plane.set) {
    coll_first_plane.set = 1;
    coll_first_plane.normal = n;
    float v = -coll_dot(p.velocity, n);
    if (v > 0.0f) {
      p.velocity = coll_madd(p.velocity, n, k * v);
      if (!no_fall_damage && v > kCollFallThreshold) coll_falling_damage(object, v);
    }
    object->frame_move = coll_madd(object->frame_move, n, k * approach);
    return 1;
  }
  // A second plane met without travelling: slide along the crease of the two.
  object->frame_move = coll_madd(object->frame_move, n, approach);
  cut_along(&p.velocity, n, 1.0f);
  Vec3 m = coll_first_plane.normal;
  // Takes from the first normal its part along the second. With n (0,0,1) and m (0.6,0,0.8) this
  // leaves (0.6,0,0), or (1,0,0) at unit length. Being at right angles to n, it lets the cuts
  // below remove motion into the first plane without bringing back motion into the second.
  Vec3 crease = coll_madd(m, n, -coll_dot(n, m));
  float len = coll_length(crease);
  if (coll_snap(len) == 0.0f) {
    // Opposite (or equal) planes: no crease to slide along; nothing moves along n.
    p.velocity = coll_madd(p.velocity, n, -coll_dot(p.velocity, n));
    object->frame_move = coll_madd(object->frame_move, n, -coll_dot(object->frame_move, n));
    return 1;
  }
  m = coll_scale(crease, 1.0f / len);
  coll_first_plane.normal = m;
  cut_along(&p.velocity, m, 1.0f);
  cut_along(&object->frame_move, m, 1.0f);
  return 1;
}

int coll_surface_contact(GameObject* mover, Face* face, Contact* contact) {
  if (!is_body(mover)) return 0;
  float v = -coll_dot(mover->phys.velocity, contact->normal);
  if (!coll_impact_velocity(mover, &contact->normal, contact->distance, face->face_flags & FACE_NO_FALL_DAMAGE))
    return 0;
  // A hooked face reports a touch at most once per 500 ms, whichever object touches it. The sum is
  // made in 64 bits so that it cannot wrap near the top of the 32-bit clock.
  if ((face->face_flags & FACE_HOOKED) && !(mover->flags & OBJ_INACTIVE_PLAYER) &&
      uint64_t(clock_last_ms) >= uint64_t(face->touch_time) + kTouchRepeatMs) {
    face->touch_time = clock_last_ms;
    script_hooks.face_event(face, mover, kEventTouched);
  }
  if (v > kCollImpactSoundSpeed)
    obj_entries.sound_slot(mover, (face->face_flags & FACE_HIT_SOUND_47) ? kSlotImpactAlt : kSlotImpact);
  return 1;
}

int coll_object_response(GameObject* a, GameObject* b, Contact* contact, int32_t swapped) {
  // Undoes the swap, so that m is the object whose motion is measured against the normal.
  GameObject* m = swapped ? b : a;
  GameObject* x = swapped ? a : b;
  const Vec3& n = contact->normal;
  // The events go out before any physics, so scripts hear of the contact even when the function
  // then returns 0.
  if ((m->flags & OBJ_SCRIPTED) && !(m->flags & OBJ_INACTIVE_PLAYER)) script_hooks.object_event(m, x, kEventTouched);
  if ((x->flags & OBJ_SCRIPTED) && !(m->flags & OBJ_INACTIVE_PLAYER)) script_hooks.object_event(x, m, kEventTouched);
  if (is_massive_body(m)) {
    if (is_massive_body(x)) {
      // The closing speed: m moving at 4 against the normal and x at 1 along it give 5. Bodies
      // already parting are left alone.
      float r = coll_snap(-coll_dot(m->phys.velocity, n) + coll_dot(x->phys.velocity, n));
      if (r <= 0.0f) return 0;
      if (!(m->phys.physics_flags & PHYS_BOUNCY)) r *= kCollSoftContact;
      if (!(x->phys.physics_flags & PHYS_BOUNCY)) r *= kCollSoftContact;
      float mm = m->phys.mass, mx = x->phys.mass;
      // This is the exchange of a fully elastic hit: two masses of 2 closing at 5 give 5 * (2 * 2
      // * 2 / 4) = 10. Each body that is not bouncy has already lowered the speed by
      // kCollSoftContact.
      Vec3 j = coll_scale(n, r * (2.0f * mm * mx / (mm + mx)));
      Vec3 back = coll_scale(j, -1.0f);
      phys_apply_impulse(m, &j);
      phys_apply_impulse(x, &back);
      return coll_impact_velocity(m, &n, contact->distance, 0);
    }
    float v = -coll_dot(m->phys.velocity, n);
    if (!coll_impact_velocity(m, &n, contact->distance, 0)) return 0;
    if (v > kCollImpactSoundSpeed) obj_entries.sound_slot(m, (x->flags & kObjHitSound47) ? kSlotImpactAlt : kSlotImpact);
    return 1;
  }
  if (is_massive_body(x)) {
    // Here m has no mass to trade, so it shoves x by a distance taken from its own movement into
    // it.
    float s = coll_snap(coll_dot(m->frame_move, n));
    if (s >= 0.0f) return 0;
    float push = -s * kCollPushFactor;
    Vec3 away = coll_scale(n, -1.0f);
    float travelled = coll_move_and_slide(x, &away, push, 0);
    // A refused move says nothing about x being stuck, so m stops without crushing it.
    if (coll_move_refused) {
      m->frame_move = Vec3{0, 0, 0};
    } else if (travelled < push) {
      // The distance x could not give way becomes damage: a push of 5 with 2 travelled counts 3.
      if (!(m->flags & kObjNoCrush)) obj_damage(x, m, (push - travelled) * kCollCrushFactor, kDamageCrush);
      m->frame_move = Vec3{0, 0, 0};
    }
    return 1;
  }
  return 1;
}

int coll_heavy_impact(GameObject* a, GameObject* b, Contact* contact, int32_t swapped) {
  // Only the unswapped order has the heavy object as a, so the mirrored call gets the plain
  // response without damage.
  if (swapped) return coll_object_response(a, b, contact, 1);
  float v = is_body(a) ? -coll_dot(a->phys.velocity, contact->normal) : 0.0f;
  if (!coll_object_response(a, b, contact, 0)) return 0;
  if (is_body(a) && v > kCollHeavyImpactSpeed) obj_damage(b, a, v * a->phys.mass * kCollHeavyFactor, kDamageCrush);
  return 1;
}
