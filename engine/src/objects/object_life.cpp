// Creating objects from templates, their set-up, removal, expiry and damage.
#include <cstring>

#include "engine/object_entries.h"
#include "engine/objects.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "g3d/anim_player.h"
#include "g3d/model.h"
#include "g3d/point_cloud.h"
#include "g3d/services.h"
#include "g3d/sprite.h"
#include "platform/runtime.h"
#include "../tuning.h"
#include "objects_private.h"

// obj_unlink raises this around its second obj_leave_sector call and lowers it straight after, so
// that it does not carry over to the next release.
bool obj_quiet_release = false;

namespace {

bool scripts_hear(const GameObject* object) {
  return (object->flags & OBJ_SCRIPTED) && !(object->flags & OBJ_INACTIVE_PLAYER);
}

// The visual's mount point: a model's extra values, a sprite's offset.
Vec3 mount_point(const SceneInstance& visual) {
  if (visual.type == G3D_INST_MODEL && visual.resource) {
    const float* e = static_cast<const Model*>(visual.resource)->extra;
    return Vec3{e[0], e[1], e[2]};
  }
  if (visual.type == G3D_INST_SPRITE && visual.resource) return static_cast<const SpriteDef*>(visual.resource)->offset;
  return Vec3{0, 0, 0};
}

const ObjMotionEntries* motion_entries(const GameObject* object) {
  // A kind outside the table, negative ones included, gives null, which callers have to test.
  return uint32_t(object->motion_kind) < OBJ_MOTION_COUNT ? &obj_entries.motion[object->motion_kind] : nullptr;
}

}  // namespace

// Replaces what the visual shows but keeps its animation player. The player is taken off before
// g3d_inst_free, so that it is not freed with the rest, and is put back with its owner set to this
// visual.
int obj_visual_bind(SceneInstance* visual, int32_t type, void* resource) {
  AnimPlayer* player = visual->player;
  visual->player = nullptr;
  g3d_inst_free(visual);
  visual->player = player;
  if (player) player->owner = visual;
  visual->node_matrices = nullptr;
  visual->extra_rotations = nullptr;
  visual->hidden = nullptr;
  switch (type) {
    case G3D_INST_MODEL:
      return g3d_inst_bind_model(visual, static_cast<Model*>(resource));
    case G3D_INST_SPRITE:
      return g3d_inst_bind_sprite(visual, static_cast<SpriteDef*>(resource));
    case G3D_INST_CLOUD:
      return g3d_inst_bind_cloud(visual, static_cast<PointCloud*>(resource));
    default:
      // Other types have nothing to build: the type and resource are just recorded, and the call
      // succeeds.
      visual->type = type;
      visual->resource = resource;
      return 1;
  }
}

void obj_waypoints_copy(GameObject* object, const GameObject* source, const Vec3* offset) {
  ObjMover& mover = object->mover;
  // The old pointer is dropped, not freed, because after a whole-record copy it may still be the
  // source's array. An object with waypoints of its own must have them freed before this call.
  mover.waypoints = nullptr;
  mover.waypoint_capacity = mover.waypoint_count = 0;
  const ObjMover& from = source->mover;
  if (source->motion_kind != OBJ_MOTION_MOVER || !from.waypoints || from.waypoint_count == 0) return;
  // The smaller number is used, so a count of 6 with a capacity of 4 copies 4 waypoints and never
  // reads past the array.
  uint32_t count = from.waypoint_count <= from.waypoint_capacity ? from.waypoint_count : from.waypoint_capacity;
  auto* copy = static_cast<Waypoint*>(sys_services()->Allocate(sizeof(Waypoint) * count));
  // Without memory the object simply has no waypoints; the caller is not told.
  if (!copy) return;
  for (uint32_t i = 0; i < count; ++i) {
    copy[i] = from.waypoints[i];
    if (offset) g3d_vec3_add(&copy[i].position, offset);
  }
  mover.waypoints = copy;
  mover.waypoint_capacity = mover.waypoint_count = count;
}

void obj_waypoints_free(GameObject* object) {
  // The mover block shares its storage with the physics block, so for another motion kind these
  // bytes are not a waypoint pointer.
  if (object->motion_kind != OBJ_MOTION_MOVER) return;
  if (object->mover.waypoints) sys_services()->Free(object->mover.waypoints);
  object->mover.waypoints = nullptr;
  object->mover.waypoint_capacity = object->mover.waypoint_count = 0;
}

// Overwrites the object with the source but keeps what ties it to its slot: index, handle, serial
// and the visual's user. Things the source owns are then made anew for the object. A null source
// gives a cleared object.
void obj_copy_template(GameObject* object, const GameObject* source) {
  int32_t index = object->index;
  int32_t handle = object->handle;
  uint32_t serial = object->serial;
  void* owner = object->visual.user;
  if (!source) {
    obj_clear(object);
    object->handle = handle;
    object->visual.user = owner;
    return;
  }
  *object = *source;
  object->index = index;
  object->handle = handle;
  object->serial = serial;
  // The template's visual arrays, player and waypoints stay the template's.
  SceneInstance& visual = object->visual;
  visual.user = owner;
  // These pointers must be null before obj_visual_bind, which calls g3d_inst_free and would
  // otherwise release arrays that belong to the template.
  visual.player = nullptr;
  visual.node_matrices = nullptr;
  visual.extra_rotations = nullptr;
  visual.hidden = nullptr;
  if (visual.type != G3D_INST_NONE && visual.resource) obj_visual_bind(&visual, visual.type, visual.resource);
  // The template's player is not shared. An object with an animset and a model gets its own, even
  // if the template had none.
  if (object->animset && visual.type == G3D_INST_MODEL && visual.resource) g3d_anim_create_player(&visual);
  if (object->motion_kind == OBJ_MOTION_MOVER) {
    object->mover.waypoints = nullptr;
    object->mover.waypoint_capacity = object->mover.waypoint_count = 0;
    obj_entries.motion[OBJ_MOTION_MOVER].copy_waypoints(object, source, nullptr);
  }
  object->template_ = const_cast<GameObject*>(source);
}

void obj_place(GameObject* object, const Vec3* position, const Matrix34* orientation) {
  object->position = *position;
  object->orientation = orientation ? *orientation : g3d_matrix_identity;
  // The position is kept in its own field, so the orientation holds rotation alone.
  object->orientation.translation = Vec3{0, 0, 0};
  if (object->motion_kind == OBJ_MOTION_MOVER) object->mover.anchor = *position;
}

int obj_set_model(GameObject* object, Model* model) {
  // The same model again is left alone and returns 0, which keeps the visual's present arrays.
  if (object->visual.type == G3D_INST_MODEL && object->visual.resource == model) return 0;
  obj_visual_bind(&object->visual, G3D_INST_MODEL, model);
  return 1;
}

void obj_setup_by_type(GameObject* object) {
  // Class setup runs first, so a player, controller kind or soundset that it fills in is still
  // seen by the tests below.
  if (uint32_t(object->klass) < OBJ_CLASS_COUNT) obj_entries.klass[object->klass].setup(object);
  if (object->visual.player) obj_entries.anim_state_create(object);
  if (uint32_t(object->controller_kind) < OBJ_CTL_COUNT && object->controller_kind != OBJ_CTL_NONE)
    obj_entries.controller[object->controller_kind].attach(object);
  if (object->soundset) obj_entries.sound_slot(object, 1);
  if (world_current && (world_current->flags & WORLD_LINKED) && object->motion_kind == OBJ_MOTION_PHYSICS &&
      (object->phys.physics_flags & (PHYS_DROP_TO_GROUND | PHYS_DROP_ALONG_DOWN)))
    obj_entries.drop_to_ground(object, 0);
}

// Makes an object from a template: copy, place, enter the sector, link to the parent, set up, then
// tell the script. Returns null if there is no source or no free object. A linked template that
// fails to spawn does not undo the first object.
GameObject* obj_spawn(const GameObject* source, const Vec3* position, const Matrix34* orientation,
                      Sector* sector, GameObject* parent) {
  if (!source) return nullptr;
  GameObject* object = obj_alloc(source->klass);
  if (!object) return nullptr;
  obj_copy_template(object, source);
  obj_place(object, position, orientation);
  // The template's own orientation first, then the given one.
  Matrix34 turned;
  g3d_matrix_multiply(&turned, &object->orientation, &source->orientation);
  turned.translation = Vec3{0, 0, 0};
  object->orientation = turned;
  // The sector is entered before the setup, because dropping to the ground happens there and needs
  // to know where the object is.
  if (sector) obj_enter_sector(object, sector, 1, 0);
  if (parent) {
    object->parent = parent;
    // The serial is kept with the pointer so that obj_root_parent can tell when the parent's
    // record has been released or used again.
    object->parent_serial = parent->serial;
  }
  obj_setup_by_type(object);
  // A template's velocity is relative to the object unless flagged as world, so it is turned by
  // the combined orientation.
  if (object->motion_kind == OBJ_MOTION_PHYSICS && !(object->phys.physics_flags & PHYS_VELOCITY_WORLD))
    g3d_matrix_rotate_vec_in_place(&object->phys.velocity, &object->orientation);
  if (object->flags & OBJ_SCRIPTED) script_hooks.object_event(object, nullptr, kEventObjectStart);
  if (source->linked_template) {
    // The linked object gets the same place, sector and parent, and its own linked template
    // follows in turn.
    GameObject* linked = obj_spawn(source->linked_template, position, orientation, sector, parent);
    if (linked && (object->flags & OBJ_INACTIVE_PLAYER)) linked->flags |= OBJ_INACTIVE_PLAYER;
  }
  return object;
}

GameObject* obj_spawn_at_mount(const GameObject* source, GameObject* object) {
  if (!source || !object) return nullptr;
  Vec3 from = mount_point(source->visual);
  Vec3 to = mount_point(object->visual);
  // The shift that brings the new object's mount onto this one's, before turning. With mounts at
  // (0,0,1) on the template and (0,0,3) on the object it is (0,0,2), which is then turned by the
  // object's orientation and added to its position.
  Vec3 offset{to.x - from.x, to.y - from.y, to.z - from.z};
  Vec3 turned;
  g3d_matrix_rotate_vec(&turned, &offset, &object->orientation);
  Vec3 at = object->position;
  g3d_vec3_add(&at, &turned);
  Sector* sector = obj_entries.sector_of_point(object->sector, &at);
  GameObject* spawned = obj_spawn(source, &at, &object->orientation, sector, nullptr);
  // A mover spawned without waypoints takes over this object's path, each point shifted by the
  // same turned offset, so the two run side by side.
  if (spawned && spawned->motion_kind == OBJ_MOTION_MOVER && spawned->mover.waypoint_count == 0 &&
      object->motion_kind == OBJ_MOTION_MOVER)
    obj_entries.motion[OBJ_MOTION_MOVER].copy_waypoints(spawned, object, &turned);
  return spawned;
}

// Only marks the object; its record is released later, for example by obj_reclaim. The flag is set
// before the event, so a script that damages the object from its handler gets 0 from obj_damage.
void obj_destroy(GameObject* object) {
  if (!object) return;
  object->flags |= OBJ_DYING;
  if (scripts_hear(object)) script_hooks.object_event(object, nullptr, kEventDestroyed);
}

void obj_release(GameObject* object) {
  // A serial of 0 marks a record already released, so a second release does nothing.
  if (!object || object->serial == 0) return;
  obj_unlink(object);
  obj_free_slot(object->index);
}

void obj_unlink(GameObject* object) {
  obj_detach(object);
  // Riders would keep naming a released carrier.
  obj_detach_riders(object);
  // The sector is left while the controller, animation state and visual are still in place, as
  // leaving can raise an event that looks at the object.
  obj_leave_sector(object);
  if (object->sector) {
    // A leave event moved it into another sector: it goes all the same.
    obj_quiet_release = true;
    obj_leave_sector(object);
    obj_quiet_release = false;
  }
  if (const ObjMotionEntries* motion = motion_entries(object)) motion->free_waypoints(object);
  if (uint32_t(object->controller_kind) < OBJ_CTL_COUNT && object->controller_kind != OBJ_CTL_NONE)
    obj_entries.controller[object->controller_kind].detach(object);
  if (object->animstate) obj_entries.anim_state_free(object);
  object->animstate = nullptr;
  g3d_inst_free(&object->visual);
  g3d_inst_init(&object->visual, object);
  obj_entries.sound_object_gone(object);
  object->klass = OBJ_CLASS_FREE;
  // With the serial at 0, children that saved the old one no longer follow their parent link to
  // this record.
  object->serial = 0;
  object->handle = -1;
}

void obj_reclaim(World* world) {
  if (!world || !world->objects) return;
  int32_t n = world->object_capacity < kObjReclaimRecords ? world->object_capacity : kObjReclaimRecords;
  for (int32_t i = 0; i < n; ++i) {
    GameObject* object = &world->objects[i];
    if (object->klass == OBJ_CLASS_FREE) continue;
    // Temporary objects and clouds with a lifetime are given up early, even if not dying. Those
    // with a lifetime of 0 are kept.
    bool short_lived = (object->klass == OBJ_CLASS_TEMPORARY || object->klass == OBJ_CLASS_CLOUD) && object->lifetime;
    if ((object->flags & OBJ_DYING) || short_lived) obj_release(object);
  }
}

void obj_expire(GameObject* object) {
  if (uint32_t(object->klass) < OBJ_CLASS_COUNT) obj_entries.klass[object->klass].expire(object);
}

// Climbs while the saved serial matches. If the parent was saved with serial 7 and its record now
// has serial 9, the link is stale and the climb stops at the child.
GameObject* obj_root_parent(GameObject* object) {
  while (object && object->parent && object->parent->serial == object->parent_serial) object = object->parent;
  return object;
}

float obj_damage(GameObject* object, GameObject* source, float amount, int32_t kind) {
  // Written as a negated test so that a NaN amount is refused along with zero and negative ones.
  if (!object || !(amount > 0.0f) || (object->flags & (OBJ_DYING | OBJ_DEAD | OBJ_HIDDEN))) return 0.0f;
  if (scripts_hear(object))
    amount = script_hooks.object_event_real(object, source, kEventDamage, amount, float(kind), 0.0f, 0.0f);
  // The script may have changed the amount. If nothing positive is left, it is returned without
  // asking the class.
  if (!(amount > 0.0f) || uint32_t(object->klass) >= OBJ_CLASS_COUNT) return amount;
  return obj_entries.klass[object->klass].damage(object, source, amount, kind);
}
