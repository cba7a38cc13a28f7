/*
 * Turns an object index into a live object of a world, and reads the mover bits by which the tick
 * decides whether a waiting script may go on.
 */
#include "src/system/object_access.h"

#include "engine/game_object.h"
#include "engine/world.h"

GameObject* script_object_at(World* world, int32_t index) {
  if (!world || !world->objects || index < 0 || index > world->object_highest || index >= world->object_capacity) {
    return nullptr;
  }
  GameObject* object = &world->objects[index];
  return object->klass != OBJ_CLASS_FREE ? object : nullptr;
}

int32_t script_object_mover_bits(const GameObject* object) {
  return object->motion_kind == OBJ_MOTION_MOVER ? static_cast<int32_t>(object->mover.mover_mode & 3) : 0;
}
