/*
 * Holds the table of functions through which object code reaches classes, motions, controllers,
 * animation, sound and movement. The defaults mostly do nothing or return a neutral value, so
 * callers can call an entry without testing it for null. A constant copy is kept beside the live
 * table, which lets a replaced entry be put back singly or the whole table be reset.
 */
#include "engine/object_entries.h"

#include <initializer_list>

#include "engine/objects.h"
#include "objects_private.h"

namespace {

void no_object(GameObject*) {}
void no_update(GameObject*, float, uint32_t) {}
void no_step(GameObject*, float) {}
float deals_nothing(GameObject*, GameObject*, float amount, int32_t) { return amount; }
int no_keys(const char*, GameObject*, int32_t) { return 0; }
void no_waypoint_copy(GameObject*, const GameObject*, const Vec3*) {}
// Zero means no distance was covered, so leg_step in the mover code counts the frame as blocked
// and takes nothing off the leg's time.
float moves_nothing(GameObject*, const Vec3*, float, int32_t) { return 0.0f; }
void no_drop(GameObject*, int32_t) {}
Sector* keeps_sector(Sector* from, const Vec3*) { return from; }
void no_fall(GameObject*, float) {}
void no_mode(GameObject*, int32_t) {}
AnimSet* no_animset(const char*) { return nullptr; }
SoundSet* no_soundset(const char*) { return nullptr; }
PointCloud* no_cloud(const char*) { return nullptr; }
void still_face(const Face*, Vec3* velocity) { *velocity = Vec3{0, 0, 0}; }

ObjEntries make_defaults() {
  ObjEntries e{};
  // The braces fill the fields by position, so their order must follow the declaration of
  // ObjClassEntries.
  for (ObjClassEntries& c : e.klass) c = {no_object, no_update, obj_destroy, deals_nothing, no_keys};
  // Classes whose expiry belongs to their own module wait for it.
  for (int32_t k : {OBJ_CLASS_CREATURE, OBJ_CLASS_PROJECTILE, OBJ_CLASS_PICKUP, OBJ_CLASS_CORPSE,
                    OBJ_CLASS_PLAYER, OBJ_CLASS_CLOUD})
    e.klass[k].expire = no_object;
  for (ObjMotionEntries& m : e.motion) m = {no_step, no_keys, no_waypoint_copy, no_object};
  // A mover's waypoints are its own from the start.
  e.motion[OBJ_MOTION_MOVER].copy_waypoints = obj_waypoints_copy;
  e.motion[OBJ_MOTION_MOVER].free_waypoints = obj_waypoints_free;
  for (ObjControllerEntries& c : e.controller) c = {no_object, no_step, no_object, no_keys};
  e.move_and_slide = moves_nothing;
  e.drop_to_ground = no_drop;
  e.sector_of_point = keeps_sector;
  e.falling_damage = no_fall;
  e.anim_state_create = no_object;
  e.anim_state_free = no_object;
  e.anim_update = no_step;
  e.anim_liquid_mode = no_mode;
  e.animset_get = no_animset;
  e.sound_slot = no_mode;
  e.soundset_get = no_soundset;
  e.sound_object_gone = no_object;
  e.cloud_def_get = no_cloud;
  e.face_scroll_get = still_face;
  e.controller_take_profile = no_object;
  return e;
}

const ObjEntries defaults = make_defaults();

}  // namespace

// Copied from defaults during start-up, which works because defaults is defined earlier in the
// same source file.
ObjEntries obj_entries = defaults;

const ObjEntries& obj_entries_defaults() { return defaults; }

void obj_entries_reset() { obj_entries = defaults; }
