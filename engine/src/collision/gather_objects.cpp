// One sector's objects into the innermost query level, in list order. An
// object is passed over when the flags single out others, when it cannot be
// collided with, and, with a self, when the class-pair matrix has no handler
// for the two, one of them is dead, a projectile meets its own shooter's
// family, or one stands on or rides the other in a carried move or held.
#include "coll_math.h"
#include "coll_private.h"
#include "engine/collision.h"
#include "engine/game_object.h"
#include "engine/world_geometry.h"

namespace {

// The projectile's shooter while its serial still matches.
bool shot_by(const GameObject* shot, const GameObject* other) {
  return shot->parent == other && shot->parent_serial == other->serial;
}

bool same_family(const GameObject* shot, const GameObject* other) {
  if (shot->klass != OBJ_CLASS_PROJECTILE || !(shot->class_flags & 0x1)) return false;
  if (shot_by(shot, other)) return true;
  return shot->parent && shot->parent == other->parent && shot->parent_serial == other->parent_serial;
}

bool carried_by(const GameObject* rider, const GameObject* carrier, uint32_t flags) {
  return (rider->contact_kind & (OBJ_ON_OBJECT | OBJ_RIDES)) && rider->carrier == carrier &&
         ((rider->contact_kind & OBJ_HELD) || (flags & COLL_CARRIED));
}

bool skipped(const GameObject* self, const GameObject* o, uint32_t flags) {
  if ((flags & COLL_OBJECTS_80) && !(o->flags & 0x80)) return true;
  if ((flags & COLL_FLOORS) && !(o->flags & 0x40)) return true;
  if (o->group == 0 || (o->flags & (OBJ_DYING | OBJ_HIDDEN))) return true;
  if ((flags & COLL_BLOCKERS) && o->klass != OBJ_CLASS_BLOCKER) return true;
  if (!self) return false;
  if (o == self || !coll_pairs[self->klass][o->klass].handler) return true;
  if ((self->flags | o->flags) & OBJ_DEAD) return true;
  if (same_family(self, o) || same_family(o, self)) return true;
  return carried_by(self, o, flags) || carried_by(o, self, flags);
}

}  // namespace

float coll_gather_objects(Sector* sector, GameObject* self, const Vec3* start, const Vec3* direction,
                          float length, float radius, uint32_t flags) {
  for (GameObject* o = sector->first_object; o; o = o->sector_next) {
    if (skipped(self, o, flags)) continue;
    float t;
    Mesh* mesh = nullptr;
    MeshFace* polygon = nullptr;
    Vec3 normal;
    int kind = coll_sweep_mesh_object(self, start, direction, length, radius, o, flags, &t, &mesh, &polygon, &normal);
    if (!kind) continue;
    coll_add_object_contact(o, t, uint32_t(kind) | CONTACT_OBJECT, mesh, polygon, &normal);
    if (!self) continue;
    CollStopTest stop = coll_pairs[self->klass][o->klass].stop_test;
    if (stop && stop(self, o)) length = t;
  }
  return length;
}
