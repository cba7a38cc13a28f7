// Move-and-slide: riders first, then up to four passes of one query each,
// handing every contact to its handler until one ends the pass and sliding on
// along what the handler left of the frame displacement.
#include "coll_math.h"
#include "coll_private.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/move_slide.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/script_hooks.h"
#include "engine/world_geometry.h"
#include "g3d/matrix.h"
#include "g3d/mesh_face.h"

CollFirstPlane coll_first_plane;
// Set when coll_query_begin refuses, since the 0 returned then would otherwise look like a blocked
// move.
bool coll_move_refused = false;

namespace {

constexpr int kPasses = 4;
constexpr int32_t kDamageCrush = 1;

bool is_body(const GameObject* o) { return o->motion_kind == OBJ_MOTION_PHYSICS; }

// The world normal of the polygon the object stands on; false when it stands on none.
bool stood_normal(const GameObject* o, Vec3* n) {
  if (!o->contact_face_or_link) return false;
  if (o->contact_kind & OBJ_ON_FACE) {
    *n = o->contact_face_or_link->normal;
    return true;
  }
  if (o->contact_kind & OBJ_ON_OBJECT) {
    // A mesh polygon's normal is in the carrier's model space, so it is turned by the carrier's
    // orientation; the face normal above is used as it is.
    g3d_matrix_rotate_vec(n, &o->contact_face_or_link->normal, &static_cast<GameObject*>(o->carrier)->orientation);
    return true;
  }
  return false;
}

// Riders move first; one held back limits the carrier unless it stands on
// the carrier and the carrier moves away from under it.
float move_riders(GameObject* o, const Vec3& d, float length) {
  // When the chain can't be entered the riders stay put and the length stands. The loop below has
  // no early return, so a successful enter is matched by the leave.
  if (!o->first_rider || !coll_chain_enter(o)) return length;
  GameObject* following;
  for (GameObject* rider = o->first_rider; rider; rider = following) {
    // Read before the move, because coll_move_and_slide can destroy the rider.
    following = rider->rider_next;
    if (rider->contact_kind & OBJ_HELD) continue;
    // COLL_CARRIED keeps rider and carrier from colliding with each other and leaves out the
    // regrounding at the end of the rider's move.
    float travelled = coll_move_and_slide(rider, &d, length, COLL_CARRIED);
    if (travelled >= length) continue;
    Vec3 n;
    if ((rider->contact_kind & OBJ_ON_OBJECT) && rider->carrier == o && stood_normal(rider, &n) &&
        coll_snap(coll_dot(d, n)) <= 0.0f)
      continue;
    // With length 2 and a rider stopped at 1.5, the damage comes from the shortfall of 0.5, and
    // both the later riders and the carrier get only 1.5.
    float shortfall = length - travelled;
    length = travelled;
    if (!(o->flags & 0x800)) obj_damage(rider, o, shortfall * kCollCrushFactor, kDamageCrush);
  }
  coll_chain_leave();
  return length;
}

// A nonzero result ends the pass at this contact; 0 lets the sweep go on to the next one. For a
// swapped cell the objects change places and the last argument is 1, so the handler sees them in
// the order it expects.
int handle(GameObject* o, Contact* c) {
  if (c->kind & CONTACT_OBJECT) {
    const ClassPairHandler& cell = coll_pairs[o->klass][c->object->klass];
    if (!cell.handler) return 0;
    return cell.swapped ? cell.handler(c->object, o, c, 1) : cell.handler(o, c->object, c, 0);
  }
  if (c->kind == CONTACT_CROSSING) {
    Face* face = c->face;
    Vec3 before = o->position;
    if (face->face_flags & FACE_HOOKED) script_hooks.face_event(face, o, kEventFaceCrossed);
    // A handler that placed the object elsewhere has set its sector too.
    if (before.x != o->position.x || before.y != o->position.y || before.z != o->position.z) return 1;
    // Returning 0 keeps the pass running, so the object goes on through the portal with its sector
    // already changed.
    obj_set_sector(o, face->link->destination, 0);
    return 0;
  }
  return coll_face_handler(o->klass)(o, c->face, c);
}

// Held riders were passed over by move_riders. They are set from their offset in the carrier's
// space without any sweep, so this must run once the carrier's position is final.
void place_held_riders(GameObject* o) {
  for (GameObject* rider = o->first_rider; rider; rider = rider->rider_next) {
    if (!(rider->contact_kind & OBJ_HELD)) continue;
    Vec3 offset;
    g3d_matrix_rotate_vec(&offset, &rider->carrier_local, &o->orientation);
    rider->position = coll_add(o->position, offset);
    if (rider->sector != o->sector) obj_set_sector(rider, o->sector, 0);
  }
}

bool wants_regrounding(const GameObject* o) {
  uint32_t kind = o->contact_kind;
  if (kind != 0 && !(kind & OBJ_HELD)) return true;
  float vz = o->phys.velocity.z;
  return (o->phys.physics_flags & PHYS_DROP_TO_GROUND) && vz >= kCollRegroundMinVz && vz <= kCollRegroundMaxVz;
}

}  // namespace

// Returns the distance covered, summed over the passes. The direction must have unit length, since
// distances along it are used directly as multiples of it.
float coll_move_and_slide(GameObject* o, const Vec3* direction, float length, uint32_t flags) {
  coll_move_refused = false;
  // Written as a negation so that a NaN length is turned away along with zero and negative ones.
  if (!(length > 0.0f)) return 0.0f;
  // An object in group 0 meets no walls or objects; its query yields only portals and crossings,
  // which keep its sector up to date.
  if (o->group == 0) flags |= COLL_NO_OBJECTS | COLL_PORTALS_ONLY;
  if (o->motion_kind == OBJ_MOTION_MOVER) flags |= COLL_PORTALS_ONLY;
  if (o->klass == OBJ_CLASS_PLAYER) flags |= COLL_PLAYER;
  if (!(flags & COLL_NO_OBJECTS)) flags |= COLL_NEIGHBOURS;
  Vec3 d = *direction;
  length = move_riders(o, d, length);

  // Cleared after the riders have moved, because their nested calls share this global.
  coll_first_plane.set = 0;
  int passes = 0;
  float total = 0.0f;
  Vec3 pass_position = o->position;
  Sector* pass_sector = o->sector;
  while (length != 0.0f) {
    if (passes == kPasses) break;
    pass_position = o->position;
    pass_sector = o->sector;
    float reach = coll_query_begin(o->sector, o, &o->position, &d, length, o->radius, flags);
    if (reach < 0.0f) {
      // A refused begin must be ended too, or the store would go on refusing.
      coll_query_end();
      coll_move_refused = true;
      return 0.0f;
    }
    length = reach;
    Vec3 start = o->position;
    bool ended = false;
    float ended_at = 0.0f;
    Vec3 stood;
    // Taken before any handler runs, so the seam test below uses the surface stood on at the start
    // of the pass.
    bool standing = stood_normal(o, &stood);
    while (Contact* c = coll_query_next()) {
      // Where neighbouring polygons are nearly level with the surface stood on, their shared edge
      // is no obstacle; without this the object would catch on seams while sliding.
      if ((c->kind & CONTACT_EDGE) && (c->kind & CONTACT_SOLID) && standing &&
          coll_dot(stood, c->face->mesh_face.normal) > kCollSeamCosine)
        continue;
      float at = c->distance;
      if (at != 0.0f) o->position = coll_madd(start, d, at);
      float bounce_share = 0.0f;
      if (length <= at) {
        o->frame_move = Vec3{0, 0, 0};
      } else {
        // The handler receives the untravelled rest here and may bend or clear it; what it leaves
        // sets the next pass's direction and length.
        o->frame_move = coll_scale(d, length - at);
        if (is_body(o) && (o->phys.physics_flags & PHYS_BOUNCY) && !coll_is_zero(o->phys.gravity_step)) {
          // Takes back the gravity step for the part of the move not made. Stopped at 0.5 of 2,
          // the share is 0.75, so three quarters of the step is removed before the bounce, and the
          // rest is then rebuilt from the new velocity over that share of the frame.
          bounce_share = 1.0f - at / length;
          o->phys.velocity = coll_madd(o->phys.velocity, o->phys.gravity_step, -bounce_share);
        }
      }
      int result = handle(o, c);
      if (bounce_share != 0.0f) o->frame_move = coll_scale(o->phys.velocity, bounce_share * clock_delta_s);
      if (result) {
        ended = true;
        ended_at = at;
        break;
      }
    }
    coll_query_end();
    if (!ended) {
      o->position = coll_madd(start, d, length);
      o->frame_move = Vec3{0, 0, 0};
      total += length;
      length = 0.0f;
    } else {
      total += ended_at;
      ++passes;
      float rest = coll_snap(coll_length(o->frame_move));
      length = rest;
      // Skipped for a zero rest, which would divide by zero; the loop then ends on the zero
      // length.
      if (rest != 0.0f) d = coll_scale(o->frame_move, 1.0f / coll_length(o->frame_move));
    }
    if (o->flags & OBJ_DYING) return total;
  }
  // A body whose passes all ended on a contact is stopped.
  if (passes == kPasses && is_body(o)) phys_stop(o);
  total = coll_snap(total);
  // A body whose centre has left its sector goes back to where its last pass began. Position and
  // sector are restored together so that they still agree.
  if (o->group != 0 && is_body(o) && o->sector && !coll_point_in_sector(&o->position, 0.0f, o->sector)) {
    o->position = pass_position;
    obj_set_sector(o, pass_sector, 0);
    if (o->lifetime != 0) {
      obj_destroy(o);
      return total;
    }
  }
  place_held_riders(o);
  if (!is_body(o)) return total;
  if (total == 0.0f) return 0.0f;
  if (!(flags & COLL_CARRIED) && wants_regrounding(o)) phys_drop_to_ground(o, 0);
  return total;
}
