// The ground drop: what lies under a body (a floor face, or a model polygon
// of a class-7 object that is level enough) becomes what it stands on.
#include "../collision/coll_math.h"
#include "engine/collision.h"
#include "engine/objects.h"
#include "engine/world_geometry.h"
#include "g3d/model.h"
#include "phys_private.h"

namespace {

// Finds what lies under an object and makes it the contact. phys_drop_to_ground chooses direction,
// reach and flags, and drop_along takes the first contact of a collision query that can carry the
// object. The first try has radius 0; creatures and players that find nothing try again with their
// own radius. If nothing is found at all, an existing contact is let go.
constexpr uint32_t kDropFlags = COLL_BLOCKERS | COLL_NEIGHBOURS | COLL_NO_CROSSINGS;

// kRefused means the query did not start. Unlike kNothing, it causes neither a second try nor a
// detach.
enum class Drop { kNothing, kFound, kRefused };

Drop drop_along(GameObject* o, const Vec3& down, float reach, float radius, uint32_t flags, int32_t quiet) {
  // Along the object's own down axis a polygon may face any way, so the levelness test below
  // applies only to straight drops.
  bool own_axis = !(flags & COLL_FLOORS);
  if (coll_query_begin(o->sector, nullptr, &o->position, &down, reach, radius, flags) < 0.0f) {
    // The query is ended even when its start was refused.
    coll_query_end();
    return Drop::kRefused;
  }
  Drop result = Drop::kNothing;
  while (Contact* c = coll_query_next()) {
    if (c->kind & CONTACT_SOLID) {
      obj_stand_on_face(o, c->face, quiet);
      result = Drop::kFound;
      break;
    }
    if (!(c->kind & CONTACT_OBJECT) || c->object == o) continue;
    if (c->kind == CONTACT_OBJECT) {
      result = Drop::kFound;  // a sphere: the contact stays as it is
      break;
    }
    Vec3 n;
    g3d_matrix_rotate_vec(&n, &c->polygon->normal, &c->object->orientation);
    if (own_axis || coll_dot(n, kPhysUp) >= kPhysUphillLimit) {
      obj_stand_on_object(o, c->object, c->polygon, c->mesh->positions, quiet);
      result = Drop::kFound;
      break;
    }
  }
  coll_query_end();
  return result;
}

}  // namespace

void phys_drop_to_ground(GameObject* o, int32_t quiet) {
  if (!o->sector) return;
  // In a liquid sector only players look for ground.
  if (o->klass != OBJ_CLASS_PLAYER && phys_in_liquid_sector(o)) return;
  uint32_t pf = phys_is_body(o) ? o->phys.physics_flags : 0;
  Vec3 down{0.0f, 0.0f, -1.0f};
  uint32_t flags = kDropFlags;
  if (pf & PHYS_DROP_ALONG_DOWN) down = coll_scale(o->orientation.z_row, -1.0f);
  else flags |= COLL_FLOORS;
  float reach;
  // An object without contact in a drop that is not quiet reaches only to its reduced radius.
  // Otherwise the drop flags double the reach: a radius of 0.5 looks 1.0 down.
  if (quiet == 0 && o->contact_kind == 0) reach = o->radius - kPhysGroundReachOffset;
  else reach = phys_radius(o) * ((pf & (PHYS_DROP_TO_GROUND | PHYS_DROP_ALONG_DOWN)) ? 2.0f : kPhysGroundReachFactor);
  if (!(reach > 0.0f)) return;
  Drop found = drop_along(o, down, reach, 0.0f, flags, quiet);
  if (found == Drop::kNothing && (o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER) && o->radius != 0.0f)
    found = drop_along(o, down, reach, o->radius, flags, quiet);
  if (found == Drop::kNothing && o->contact_kind) obj_detach(o);
}
