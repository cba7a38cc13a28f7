// The wall pull-in shared by the camera kinds: a point query from where the
// camera may stand toward where it wants to be, stopped at the first wall or
// solid object, following the portals it crosses.
#include "engine/collision.h"
#include "engine/world_geometry.h"
#include "src/camera/cam_private.h"

Sector* cam_clip_to_walls(GameObject* self, Sector* sector, const Vec3* from, Vec3* wanted, float radius,
                          uint32_t query_flags) {
  Vec3 direction = {wanted->x - from->x, wanted->y - from->y, wanted->z - from->z};
  float length = g3d_vec3_normalize(&direction);
  if (!(length > 0.0f)) return sector;
  coll_query_begin(sector, self, from, &direction, length, radius, query_flags | COLL_NEIGHBOURS);
  for (Contact* c = coll_query_next(); c; c = coll_query_next()) {
    if (c->kind & CONTACT_OBJECT) {
      const GameObject* o = c->object;
      if (o->klass == OBJ_CLASS_PICKUP || o->klass == OBJ_CLASS_PROJECTILE || c->distance == 0.0f) continue;
    } else if (c->kind & CONTACT_CROSSING) {
      if (c->face && c->face->link && c->face->link->destination) sector = c->face->link->destination;
      continue;
    } else if (!(c->kind & CONTACT_SOLID)) {
      continue;
    }
    *wanted = {from->x + c->distance * direction.x, from->y + c->distance * direction.y,
               from->z + c->distance * direction.z};
    break;
  }
  coll_query_end();
  return sector;
}
