// The per-frame pass over the current world's objects, in the modules' order.
#include "engine/object_entries.h"
#include "engine/objects.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"

namespace {

// The object is still the one the step began with.
bool still(const GameObject* object, uint32_t serial) {
  // The class alone is not enough: a slot released during a call may already hold a new object,
  // which then has another serial.
  return object->klass != OBJ_CLASS_FREE && object->serial == serial;
}

bool rides_mover(const GameObject* object) {
  // The carrier may also be a face, so the contact kind is tested before the cast.
  if (!(object->contact_kind & (OBJ_ON_OBJECT | OBJ_RIDES)) || !object->carrier) return false;
  return static_cast<const GameObject*>(object->carrier)->motion_kind == OBJ_MOTION_MOVER;
}

void update_one(GameObject* object, float seconds, uint32_t milliseconds) {
  // A dying object is released when the pass reaches it, and none of its steps run any more.
  if (object->flags & OBJ_DYING) {
    obj_release(object);
    return;
  }
  uint32_t serial = object->serial;
  if (object->lifetime) {
    // A lifetime of 0 means no limit. With 40 ms left, a frame of 50 ms expires the object;
    // comparing first keeps the subtraction from passing below zero.
    if (object->lifetime <= milliseconds) {
      obj_expire(object);
      if (!still(object, serial)) return;
    } else {
      object->lifetime -= milliseconds;
    }
  }
  // Hidden objects still die and expire above, but get no timers, control or motion.
  if (object->flags & OBJ_HIDDEN) return;
  if (object->flags & (OBJ_TIMER_PERIODIC | OBJ_TIMER_ONESHOT)) {
    script_hooks.object_timers(object);
    if (!still(object, serial)) return;
  }
  // The unsigned cast makes a negative kind large, so it fails the range check as well.
  if (object->controller_kind != OBJ_CTL_NONE && uint32_t(object->controller_kind) < OBJ_CTL_COUNT) {
    obj_entries.controller[object->controller_kind].update(object, seconds);
    if (!still(object, serial)) return;
  }
  if (uint32_t(object->klass) < OBJ_CLASS_COUNT) {
    obj_entries.klass[object->klass].update(object, seconds, milliseconds);
    if (!still(object, serial)) return;
  }
  if (obj_host_hook && object->host_data) {
    obj_host_hook(object, seconds);
    if (!still(object, serial)) return;
  }
  // The step comes before obj_apply_motion, which reads the step_move of a physics body.
  if (object->motion_kind != OBJ_MOTION_NONE && uint32_t(object->motion_kind) < OBJ_MOTION_COUNT) {
    obj_entries.motion[object->motion_kind].step(object, seconds);
    if (!still(object, serial)) return;
  }
  obj_apply_motion(object, seconds, milliseconds);
  if (!still(object, serial)) return;
  obj_entries.anim_update(object, seconds);
}

}  // namespace

void obj_apply_motion(GameObject* object, float seconds, uint32_t) {
  if (object->contact_kind & OBJ_HELD) return;
  bool body = object->motion_kind == OBJ_MOTION_PHYSICS;
  Vec3 move = body ? object->phys.step_move : Vec3{0, 0, 0};
  if ((object->contact_kind & OBJ_ON_FACE) && object->carrier) {
    const Face* face = static_cast<const Face*>(object->carrier);
    if (face->face_flags & FACE_MOVING) {
      Vec3 scroll;
      obj_entries.face_scroll_get(face, &scroll);
      // The scroll is a velocity: 2 units per second over 0.05 s adds 0.1. It is added here
      // because a body's own velocity is kept relative to the face.
      move.x += scroll.x * seconds;
      move.y += scroll.y * seconds;
      move.z += scroll.z * seconds;
    }
  }
  object->frame_move = move;
  // A zero move has no direction to normalize. A resting body on a mover instead looks for its
  // ground again, quietly.
  if (move.x == 0.0f && move.y == 0.0f && move.z == 0.0f) {
    if (body && rides_mover(object)) obj_entries.drop_to_ground(object, 1);
    return;
  }
  Vec3 direction;
  float length = g3d_vec3_normalize_to(&direction, &move);
  object->moved = obj_entries.move_and_slide(object, &direction, length, body ? 0 : 4);
}

void obj_update_all(float seconds, uint32_t milliseconds) {
  World* world = world_current;
  if (!world || !world->objects) return;
  // Read once, so an object created above this index during the pass waits for the next frame.
  int32_t last = world->object_highest;
  for (int32_t i = 0; i <= last && i < world->object_capacity; ++i) {
    GameObject* object = &world->objects[i];
    if (object->klass != OBJ_CLASS_FREE) update_one(object, seconds, milliseconds);
  }
}
