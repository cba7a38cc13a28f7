// Calls of the object module into the modules that drive objects: per class,
// per motion kind and per controller kind, and a few single entries. Each
// starts as a default that leaves the object inert (a stand-in damage deals
// nothing: the whole amount comes back); the owning module sets its entries
// when it starts, tests set recorders. Entries are never null: to drop one,
// set the default back from obj_entries_defaults().
#pragma once
#include <cstdint>

#include "engine/game_object.h"

struct Face;
struct PointCloud;

struct ObjClassEntries {
  void (*setup)(GameObject* object);
  // Once a frame for a live, visible object (step 6 of the update).
  void (*update)(GameObject* object, float seconds, uint32_t milliseconds);
  // The lifetime ran out.
  void (*expire)(GameObject* object);
  // The part of the amount not dealt.
  float (*damage)(GameObject* object, GameObject* source, float amount, int32_t kind);
  // A property of the class: 1 when the key is the class's and its value was accepted.
  int (*keys)(const char* value, GameObject* object, int32_t key);
};

struct ObjMotionEntries {
  void (*step)(GameObject* object, float seconds);
  int (*keys)(const char* value, GameObject* object, int32_t key);
  // Gives the object its own copy of the source's waypoints moved by offset.
  void (*copy_waypoints)(GameObject* object, const GameObject* source, const Vec3* offset);
  void (*free_waypoints)(GameObject* object);
};

struct ObjControllerEntries {
  void (*attach)(GameObject* object);
  void (*update)(GameObject* object, float seconds);
  void (*detach)(GameObject* object);
  int (*keys)(const char* value, GameObject* object, int32_t key);
};

struct ObjEntries {
  ObjClassEntries klass[OBJ_CLASS_COUNT];
  ObjMotionEntries motion[OBJ_MOTION_COUNT];
  ObjControllerEntries controller[OBJ_CTL_COUNT];

  // Collision and physics. Move-and-slide returns the distance travelled.
  float (*move_and_slide)(GameObject* object, const Vec3* direction, float length, int32_t mode);
  void (*drop_to_ground)(GameObject* object, int32_t quiet);
  // The sector holding the point, searched from `from`; null when none.
  Sector* (*sector_of_point)(Sector* from, const Vec3* point);
  void (*falling_damage)(GameObject* object, float impact_speed);

  // Animation: state, per-frame update, the liquid sub-mode (0 dry, 1 in
  // liquid) and the animation set of key 35.
  void (*anim_state_create)(GameObject* object);
  void (*anim_state_free)(GameObject* object);
  void (*anim_update)(GameObject* object, float seconds);
  void (*anim_liquid_mode)(GameObject* object, int32_t sub_mode);
  AnimSet* (*animset_get)(const char* name);

  // Sound: play a slot of the object's sound set, the set of key 9, and
  // the voices told that the object is gone.
  void (*sound_slot)(GameObject* object, int32_t slot);
  SoundSet* (*soundset_get)(const char* name);
  void (*sound_object_gone)(GameObject* object);

  // The point-cloud definition of key 48; a moving face's scroll velocity.
  PointCloud* (*cloud_def_get)(const char* name);
  void (*face_scroll_get)(const Face* face, Vec3* velocity);

  // An attached AI controller takes the object's new profile (key 41).
  void (*controller_take_profile)(GameObject* object);
};

extern ObjEntries obj_entries;

// The inert table.
const ObjEntries& obj_entries_defaults();
// Every entry back to its default.
void obj_entries_reset();
