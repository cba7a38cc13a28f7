// What a flying projectile does when it meets an object or a face: arm, bounce,
// hit, stick or explode.
#include "../collision/coll_math.h"
#include "engine/collision.h"
#include "engine/console.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/move_slide.h"
#include "engine/objects.h"
#include "engine/sound_sets.h"
#include "engine/weapons.h"
#include "engine/world_geometry.h"
#include "g3d/texture_set.h"
#include "weapon_private.h"

namespace {

// Decides what a projectile does on touching an object or a world face, working from its class
// flags and the state kept in ObjProjectile. Both contact handlers try a bounce first, then deal
// damage, then spawn an impact or stick; otherwise a face or non-actor touch is left to the
// collision response. The order matters because the branches return early: a bounce deals no
// damage here, and an impact destroys the projectile. Object and face contacts share one
// bounce_count, so bounces off either use up the same allowance.
constexpr int32_t kSoundArmed = 2;
constexpr int32_t kSoundFlight = 1;
constexpr int32_t kSoundStuck = 46;
constexpr int32_t kSoundBounce = 49;
constexpr uint32_t kFuseMs = 550;
constexpr uint32_t kObjectBouncy = 0x4;
constexpr uint32_t kFaceBouncy = 0x4000;
constexpr uint32_t kFaceSky = FACE_SKY_LAYER | FACE_SKY_PLANE;
constexpr uint32_t kActorFirstImpact = 0x100;
constexpr uint32_t kPhysStuck = 0x1;
constexpr uint32_t kPhysBouncy = 0x20;
constexpr uint32_t kPhysStuckOnFace = 0x400000;
constexpr uint32_t kMaxBounces = 6;
constexpr uint32_t kMaxBouncesTwice = 2;

bool actor(const GameObject* o) { return o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER; }

// The bounce count goes up only when the bounce applies; below 6 it bounces.
bool bounces(GameObject* p, bool applies) {
  // The comparison uses the old count: at 5 it bounces and stores 6, at 6 it refuses yet stores 7.
  return applies && p->projectile.bounce_count++ < kMaxBounces;
}

// Turns the projectile along its new velocity after a bounce. A zero velocity gives no direction
// to build a matrix from, so the orientation, the class flag and the sound are then left alone.
void follow_velocity(GameObject* p) {
  Vec3 v = p->phys.velocity;
  if (coll_is_zero(v)) return;
  g3d_matrix_from_direction(&p->orientation, &v);
  p->orientation.translation = Vec3{0, 0, 0};
  p->projectile.class_flags &= ~PROJ_PASSES_SHOOTER;
  sfx_set_play(p, kSoundBounce);
}

void stop(GameObject* p) {
  p->phys.velocity = Vec3{0, 0, 0};
  p->phys.angular_velocity = Vec3{0, 0, 0};
}

// The up row along n, the others kept orthonormal.
void snap_up(GameObject* p, const Vec3& n) {
  // A zero normal has no unit vector, so the orientation stays as it was.
  if (coll_is_zero(n)) return;
  Matrix34& m = p->orientation;
  Vec3 up = coll_unit(n);
  Vec3 forward = coll_sub(m.y_row, coll_scale(up, coll_dot(m.y_row, up)));
  // When the old forward row is parallel to the new up, nothing is left after the projection. The
  // x row is then perpendicular to up, so the cross product still yields a usable forward.
  if (coll_length(forward) < kCollSnapEpsilon) forward = coll_cross(up, m.x_row);
  forward = coll_unit(forward);
  m.z_row = up;
  m.y_row = forward;
  // The operand order keeps the handedness: forward (0,1,0) and up (0,0,1) give x (1,0,0).
  m.x_row = coll_cross(forward, up);
}

void report_face(const Face* face) {
  const TextureSet* set = face->mesh_face.texture_set;
  con_printf("projectile hit face %d texture %s", face->index, set ? set->name : "none");
}

}  // namespace

void weapon_proj_hit_object(GameObject* p, GameObject* other, float power) {
  if (power != 0.0f) obj_damage(other, p, power, p->projectile.damage_kind);
}

int weapon_proj_object_contact(GameObject* p, GameObject* x, Contact* contact, int32_t swapped) {
  ObjProjectile& pr = p->projectile;
  if (pr.class_flags & PROJ_PROXIMITY) {
    // The first touch only arms. Swapping the flags lets the next contact reach the cases below,
    // while the shortened lifetime leads to weapon_proj_expire, which spawns the impact for an
    // armed projectile.
    pr.class_flags = (pr.class_flags & ~PROJ_PROXIMITY) | PROJ_ARMED;
    p->height = 0.0f;
    p->lifetime = kFuseMs;
    sfx_set_play_first(p, kSoundArmed);
    return 0;
  }
  bool bounce_applies = ((pr.class_flags & PROJ_BOUNCES) && (x->flags & kObjectBouncy)) ||
                        (x->klass == OBJ_CLASS_BLOCKER && (pr.class_flags & PROJ_BOUNCES_TWICE) &&
                         pr.bounce_count < kMaxBouncesTwice);
  // The motion test comes first so that a projectile without physics does not use up its bounce
  // count.
  if (p->motion_kind == OBJ_MOTION_PHYSICS && bounces(p, bounce_applies)) {
    if (!coll_object_response(p, x, contact, swapped)) return 0;
    Vec3& v = p->phys.velocity;
    float k = swapped ? -kWeaponBounceFactor : kWeaponBounceFactor;
    v = coll_madd(v, contact->normal, k * coll_dot(contact->normal, v));
    follow_velocity(p);
    return 1;
  }
  if (actor(x)) {
    // With no power and neither actor flag the projectile ignores actors, and it must leave before
    // the collision response runs.
    if (pr.power == 0.0f && !(pr.class_flags & (PROJ_IMPACT_ON_ACTOR | PROJ_STICKS_IN_ACTORS))) return 0;
    if (!coll_object_response(p, x, contact, swapped)) return 0;
    weapon_proj_hit_object(p, x, pr.power);
    if (pr.class_flags & PROJ_IMPACT_ON_ACTOR) {
      weapon_proj_impact(p, (x->actor.actor_flags & kActorFirstImpact) ? pr.impact_template : pr.impact_template2);
      return 1;
    }
    if ((pr.class_flags & PROJ_STICKS_IN_ACTORS) && p->motion_kind == OBJ_MOTION_PHYSICS) {
      stop(p);
      obj_ride(p, x);
      p->contact_kind |= OBJ_HELD;
      p->phys.physics_flags |= kPhysStuck;
    }
    return 1;
  }
  weapon_proj_hit_object(p, x, pr.power);
  if (pr.class_flags & PROJ_IMPACT_ON_OTHER) {
    weapon_proj_impact(p, pr.impact_template);
    return 1;
  }
  if ((pr.class_flags & PROJ_STICKS) && p->motion_kind == OBJ_MOTION_PHYSICS) {
    stop(p);
    sfx_set_stop(p, kSoundFlight);
    sfx_set_play_first(p, kSoundStuck);
    p->radius = 0.0f;
    obj_ride(p, x);
    snap_up(p, contact->normal);
    p->contact_kind |= OBJ_HELD;
    p->phys.physics_flags |= kPhysStuck;
    return 1;
  }
  return coll_object_response(p, x, contact, swapped);
}

int weapon_proj_face_contact(GameObject* p, Face* face, Contact* contact) {
  if (p->motion_kind != OBJ_MOTION_PHYSICS) return 0;
  ObjProjectile& pr = p->projectile;
  if (eng_option_word & ENG_OPTION_REPORT_PROJECTILE_FACES) report_face(face);
  // Sky ends the projectile before the bounce, damage and impact cases, so even an armed one
  // vanishes without an impact object.
  if (face->face_flags & kFaceSky) {
    obj_destroy(p);
    return 1;
  }
  // PROJ_BOUNCES needs a bouncy face, whereas PROJ_BOUNCES_TWICE takes whatever face it meets, but
  // only while the count is 0 or 1.
  bool bounce_applies = ((pr.class_flags & PROJ_BOUNCES) && (face->face_flags & kFaceBouncy)) ||
                        ((pr.class_flags & PROJ_BOUNCES_TWICE) && pr.bounce_count < kMaxBouncesTwice);
  if (bounces(p, bounce_applies)) {
    uint32_t kept = p->phys.physics_flags;
    p->phys.physics_flags |= kPhysBouncy;
    coll_surface_contact(p, face, contact);
    // The bouncy bit is lent for this one response. Only that bit is restored from the saved word,
    // so other flag changes made during the contact survive.
    p->phys.physics_flags = (p->phys.physics_flags & ~kPhysBouncy) | (kept & kPhysBouncy);
    follow_velocity(p);
    return 1;
  }
  if (pr.power != 0.0f) world_face_damage(face, p, pr.power, pr.damage_kind);
  if (pr.class_flags & PROJ_IMPACT_ON_OTHER) {
    weapon_proj_impact(p, pr.impact_template);
    return 1;
  }
  if (pr.class_flags & PROJ_STICKS) {
    coll_surface_contact(p, face, contact);
    stop(p);
    sfx_set_stop(p, kSoundFlight);
    p->radius = 0.0f;
    obj_stand_on_face(p, face, 1);
    snap_up(p, face->mesh_face.normal);
    p->phys.physics_flags |= kPhysStuckOnFace;
    return 1;
  }
  return coll_surface_contact(p, face, contact);
}
