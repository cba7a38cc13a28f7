// The object array of the current world, its free-index stack, and the
// handle and serial counters.
#include <cstring>

#include "engine/objects.h"
#include "engine/world.h"
#include "../tuning.h"
#include "../world/world_private.h"
#include "objects_private.h"

// Keeps a world's objects in one array of fixed size and the unused indices in a stack. Allocation
// pops an index, freeing pushes it back, and after loading the stack is rebuilt from the records,
// since loaded objects take their slots without it. The stack and the counters are shared by the
// whole module, and the stack describes only the current world. object_highest moves along with
// it: the highest index in use, or -1, which bounds the per-frame pass.
void (*obj_host_hook)(GameObject* object, float seconds) = nullptr;

namespace {

int32_t free_stack[OBJ_MAX_OBJECTS];
int32_t free_depth = 0;
uint16_t handle_counter = 1;
uint32_t serial_counter = 1;

void push_free(int32_t index) {
  if (free_depth < OBJ_MAX_OBJECTS) free_stack[free_depth++] = index;
}

// Every record cleared with its index and no handle; indices handed out lowest first.
void init_free_list(World* world) {
  free_depth = 0;
  // Counting down leaves index 0 on top: a capacity of 3 pushes 2, 1, 0, and 0 is taken first.
  for (int32_t i = world->object_capacity - 1; i >= 0; --i) {
    GameObject* object = &world->objects[i];
    object->index = i;
    // obj_clear keeps index and serial, so both are set before it; the handle is wiped by it and
    // is set after.
    object->serial = 0;
    obj_clear(object);
    object->handle = -1;
    push_free(i);
  }
  world->object_highest = -1;
}

}  // namespace

uint32_t obj_next_serial() {
  uint32_t serial = serial_counter++;
  // After the largest value the counter would wrap to 0, which marks a record without a serial, so
  // it goes on at 1.
  if (serial_counter == 0) serial_counter = 1;
  return serial;
}

void obj_reset_serials() { serial_counter = 1; }

uint16_t obj_handle_counter() { return handle_counter; }

void obj_set_handle_counter(uint16_t next) { handle_counter = next ? next : 1; }

int obj_alloc_array(int32_t capacity) {
  World* world = world_current;
  // An existing array is refused, not replaced; obj_free_array has to come first.
  if (!world || world->objects || capacity < 0 || capacity > OBJ_MAX_OBJECTS) return 0;
  world->objects = static_cast<GameObject*>(world_calloc(capacity, sizeof(GameObject)));
  // With capacity 0 a null array is no failure.
  if (capacity && !world->objects) return 0;
  world->object_capacity = capacity;
  init_free_list(world);
  return 1;
}

void obj_unlink_all(World* world) {
  if (!world->objects) return;
  obj_quiet_release = true;
  // A record with a serial is unlinked even if its class is free, as a loaded line may give no
  // class.
  for (int32_t i = 0; i < world->object_capacity; ++i)
    if (world->objects[i].klass != OBJ_CLASS_FREE || world->objects[i].serial) obj_unlink(&world->objects[i]);
  obj_quiet_release = false;
}

void obj_free_array(World* world) {
  if (!world) return;
  // Objects are unlinked while their memory still exists, because other lists may point into the
  // array.
  obj_unlink_all(world);
  world_release(world->objects);
  world->objects = nullptr;
  world->object_capacity = 0;
  world->object_highest = -1;
  // Freeing another world must not empty the current world's stack.
  if (world == world_current) free_depth = 0;
}

void obj_release_all(World* world) {
  if (!world || !world->objects) return;
  for (int32_t i = 0; i < world->object_capacity; ++i)
    if (world->objects[i].klass != OBJ_CLASS_FREE) obj_release(&world->objects[i]);
}

int32_t obj_take_free_slot() {
  World* world = world_current;
  if (!world || !world->objects || free_depth == 0) return -1;
  int32_t index = free_stack[--free_depth];
  if (index > world->object_highest) world->object_highest = index;
  return index;
}

void obj_free_slot(int32_t index) {
  World* world = world_current;
  if (!world || !world->objects || index < 0 || index >= world->object_capacity) return;
  push_free(index);
  if (index == world->object_highest) {
    // Walks down to the next record in use: if 9 is freed while 8 and 7 are free and 6 is in use,
    // the result is 6. With none left it is -1.
    int32_t highest = index - 1;
    while (highest >= 0 && world->objects[highest].klass == OBJ_CLASS_FREE) --highest;
    world->object_highest = highest;
  }
}

void obj_rebuild_free_list() {
  World* world = world_current;
  if (!world || !world->objects) return;
  free_depth = 0;
  world->object_highest = -1;
  // Going down, the first record in use is the highest, and the lowest free index ends on top of
  // the stack.
  for (int32_t i = world->object_capacity - 1; i >= 0; --i) {
    if (world->objects[i].klass != OBJ_CLASS_FREE) {
      if (world->object_highest < 0) world->object_highest = i;
    } else {
      push_free(i);
    }
  }
}

bool obj_is_valid(const GameObject* object) {
  const World* world = world_current;
  if (!object || !world || !world->objects) return false;
  uintptr_t base = reinterpret_cast<uintptr_t>(world->objects);
  uintptr_t at = reinterpret_cast<uintptr_t>(object);
  // Plain address arithmetic: the pointer is not read until it is known to fall on the start of a
  // record inside the array.
  if (at < base || (at - base) % sizeof(GameObject)) return false;
  uintptr_t slot = (at - base) / sizeof(GameObject);
  return slot < uintptr_t(world->object_capacity) && slot < uintptr_t(OBJ_MAX_OBJECTS) &&
         object->index == int32_t(slot);
}

void obj_clear(GameObject* object) {
  int32_t index = object->index;
  uint32_t serial = object->serial;
  std::memset(object, 0, sizeof(GameObject));
  object->index = index;
  object->serial = serial;
  // Zeroed memory is no valid rotation, so the identity has to be set.
  object->orientation = g3d_matrix_identity;
  g3d_inst_init(&object->visual, object);
}

GameObject* obj_alloc(int32_t klass) {
  int32_t slot = obj_take_free_slot();
  // When the array is full, only classes other than these three may reclaim slots; these go
  // without and get null.
  if (slot < 0 && klass != OBJ_CLASS_TEMPORARY && klass != OBJ_CLASS_EXPLOSION && klass != OBJ_CLASS_CLOUD) {
    obj_reclaim(world_current);
    slot = obj_take_free_slot();
  }
  if (slot < 0) return nullptr;
  GameObject* object = &world_current->objects[slot];
  object->index = slot;
  obj_clear(object);
  object->klass = klass;
  // Player slot 0 is current until player slots exist.
  object->handle = int32_t((0 + 1) << 16 | handle_counter);
  // The handle's low 16 bits come from this counter: 7 gives 0x10007. After 65535 it goes on at 1,
  // so the low part is not 0.
  obj_set_handle_counter(uint16_t(handle_counter + 1));
  object->serial = obj_next_serial();
  return object;
}
