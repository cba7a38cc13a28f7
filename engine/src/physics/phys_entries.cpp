// The physics and collision calls that the object module and the world loader
// reach through their entries.
#include "engine/collision.h"
#include "engine/entries.h"
#include "engine/move_slide.h"
#include "engine/object_entries.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "phys_private.h"

namespace {

float move(GameObject* o, const Vec3* direction, float length, int32_t mode) {
  return coll_move_and_slide(o, direction, length, uint32_t(mode));
}

// Walked from the sector's centre; where a wall stops the walk, the sector reached.
Sector* sector_of_point(Sector* from, const Vec3* point) {
  if (!from) return nullptr;
  Vec3 b = *point;
  return coll_find_sector(from, &from->centre, &b, 0.0f);
}

void drop_objects(World* world) {
  for (int32_t i = 0; i <= world->object_highest && i < world->object_capacity; ++i) {
    GameObject* o = &world->objects[i];
    if (o->klass == OBJ_CLASS_FREE || !phys_is_body(o)) continue;
    if (o->phys.physics_flags & (PHYS_DROP_TO_GROUND | PHYS_DROP_ALONG_DOWN)) phys_drop_to_ground(o, 1);
  }
}

}  // namespace

void phys_install_entries() {
  obj_entries.motion[OBJ_MOTION_PHYSICS].step = phys_update;
  obj_entries.motion[OBJ_MOTION_PHYSICS].keys = phys_parse_property;
  obj_entries.move_and_slide = move;
  obj_entries.drop_to_ground = phys_drop_to_ground;
  obj_entries.sector_of_point = sector_of_point;
  obj_entries.falling_damage = coll_falling_damage;
  eng_entries.drop_objects = drop_objects;
}
