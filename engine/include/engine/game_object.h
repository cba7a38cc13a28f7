// The game object record: everything that moves, acts or can be picked up in a
// level, and the templates objects are copied from. A plain record copied by
// assignment; the class area and the physics block hold one view each, chosen
// by `klass` and `motion_kind`. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "g3d/matrix.h"
#include "g3d/scene_instance.h"
#include "g3d/vec3.h"

struct AiController;
struct AiProfile;
struct AnimSet;
struct AnimState;
struct MeshFace;
struct PlayerSlot;
struct ScriptInstance;
struct Sector;
struct SoundSet;
struct TextureSet;
struct GameObject;

// Classes (`klass`).
enum ObjClass : int32_t {
  OBJ_CLASS_FREE = 0,
  OBJ_CLASS_PROP = 1,
  OBJ_CLASS_CREATURE = 2,
  OBJ_CLASS_PROJECTILE = 3,
  OBJ_CLASS_TEMPORARY = 4,
  OBJ_CLASS_PICKUP = 5,
  OBJ_CLASS_EXPLOSION = 6,
  OBJ_CLASS_BLOCKER = 7,
  OBJ_CLASS_SCENERY = 8,
  OBJ_CLASS_CORPSE = 9,
  OBJ_CLASS_PLAYER = 10,
  OBJ_CLASS_CLOUD = 11,
  OBJ_CLASS_COUNT = 12,
};

enum ObjMotion : int32_t {
  OBJ_MOTION_NONE = 0,
  OBJ_MOTION_PHYSICS = 1,
  OBJ_MOTION_MOVER = 2,
  OBJ_MOTION_COUNT = 3,
};

enum ObjController : int32_t {
  OBJ_CTL_NONE = 0,
  OBJ_CTL_AI = 2,
  OBJ_CTL_FUSE = 6,
  OBJ_CTL_CLOUD = 7,
  OBJ_CTL_COUNT = 8,
};

// `flags`
constexpr uint32_t OBJ_LIGHT = 0x1;
constexpr uint32_t OBJ_DYING = 0x2;
constexpr uint32_t OBJ_DRAWN_WITH_SECTOR = 0x8;
constexpr uint32_t OBJ_NOT_DRAWN = 0x10;
constexpr uint32_t OBJ_INACTIVE_PLAYER = 0x100;
constexpr uint32_t OBJ_DEAD = 0x200;
constexpr uint32_t OBJ_SCRIPTED = 0x400;
// Option bits the instance made by an object's `script` key carries.
constexpr int32_t OBJ_SCRIPT_MARKS = 0x60;
constexpr uint32_t OBJ_OUT_DIFFICULTY0 = 0x1000;  // << eng_difficulty for the others
constexpr uint32_t OBJ_OUT_WITH_MODE = 0x8000;
constexpr uint32_t OBJ_OUT_WITHOUT_MODE = 0x10000;
constexpr uint32_t OBJ_TIMER_PERIODIC = 0x20000;
constexpr uint32_t OBJ_TIMER_ONESHOT = 0x40000;
constexpr uint32_t OBJ_HIDDEN = 0x80000;
constexpr uint32_t OBJ_SEEN = 0x100000;
constexpr uint32_t OBJ_DRAW_HOOK = 0x200000;
constexpr uint32_t OBJ_IN_LIQUID = 0x2000000;
constexpr uint32_t OBJ_GOURAUD = 0x4000000;
constexpr uint32_t OBJ_DIES_IN_LIQUID = 0x8000000;
constexpr uint32_t OBJ_DIES_OUT_OF_LIQUID = 0x10000000;
constexpr uint32_t OBJ_REPORTS_LIQUID = 0x20000000;

// `contact_kind` bits.
constexpr uint32_t OBJ_ON_FACE = 0x1;
constexpr uint32_t OBJ_ON_OBJECT = 0x2;
constexpr uint32_t OBJ_RIDES = 0x4;
constexpr uint32_t OBJ_HELD = 0x8;

// `physics_flags` bits read outside the physics module.
constexpr uint32_t PHYS_DROP_TO_GROUND = 0x40;
constexpr uint32_t PHYS_DROP_ALONG_DOWN = 0x80;
constexpr uint32_t PHYS_ALIGNED = 0x100;
constexpr uint32_t PHYS_VELOCITY_WORLD = 0x20000;  // velocity of a template is in world axes

// A mover's stop: position and Euler angles in degrees.
struct Waypoint {
  Vec3 position;
  Vec3 angles;
};

// Creatures and players.
struct ObjActor {
  uint32_t actor_flags;
  float health;
  float max_health;
  uint32_t air_time;  // milliseconds under liquid
  float jump_strength;
  uint32_t actor_spare;  // keeps speed_bonus on the pick-up's respawn_time
  float speed_bonus;
  float actor_move_speed;
  float actor_turn_rate;
  GameObject* actor_template_a;
  GameObject* actor_template_b;
  GameObject* death_template;
  float aim_angles[3];
  Vec3 use_offset;
  float actor_aim_pitch_min;
  float actor_aim_pitch_max;
  Vec3 actor_eye_offset;
  Vec3 lamp_offset;
  float lamp_intensity;
  Vec3 lamp2_point;  // world point of the second lamp
  float lamp2_intensity;
  uint32_t flash_color[3];
  float actor_host_real_a;
  float actor_host_real_b;
  float actor_host_real_c;
  uint32_t actor_next_sound_ms;
};

struct ObjProjectile {
  uint32_t class_flags;
  int32_t damage_kind;
  float max_health;  // the actor's word: scaled at launch
  float power;
  GameObject* impact_template;
  GameObject* impact_template2;
  uint32_t bounce_count;
  float power_decay;
  float power_floor;
  GameObject* trail_template;
  float trail_spacing;
  float jag_tolerance;
  float jag_angle;
  float range;
  float push;
};

struct ObjPickup {
  uint32_t class_flags;
  Vec3 spawn_position;
  Sector* spawn_sector;
  float respawn_time;
  uint32_t rearm_time;
};

struct ObjExplosion {
  uint32_t class_flags;
  uint32_t fuse_length;
  float blast_radius;
  float blast_push;
  uint32_t fuse_point;
  float glow_amount;
  uint32_t blast_spare;
  float blast_damage;
  int32_t damage_kind;
  float blast_values[3];
  GameObject* debris_templates[4];
};

struct ObjCloud {
  uint32_t class_flags;
  int32_t point_count;
  TextureSet* texset;
  float point_size;
  float growth_rate;
  float min_distance;
  float max_distance;
  float spread_h;  // half-angles in degrees; 0 every direction
  float spread_v;
  float thinning;
  float scale;
  float age;  // seconds since spawn
};

// Physics bodies (motion kind 1).
struct ObjPhysics {
  uint32_t physics_flags;
  Vec3 velocity;
  Vec3 angular_velocity;  // degrees per second: pitch, heading, roll
  Vec3 thrust;
  Vec3 angular_acceleration;
  float mass;
  float radius_override;
  float friction;
  float ground_friction;
  float rest_speed;
  float max_turn_rate;
  float reference_speed;
  float align_rate;
  float liquid_gravity;
  Vec3 gravity_step;
  Vec3 step_move;
  float substep_time;
};

// Movers (motion kind 2): they use the physics block's room.
struct ObjMover {
  uint32_t waypoint_capacity;
  uint32_t waypoint_count;
  Waypoint* waypoints;  // owned by the object
  uint32_t mover_mode;
  Vec3 leg_direction;
  float leg_time;
  float leg_speed;
  Matrix34 swing_start;
  float swing_rate;
  Vec3 swing_pivot;
  Vec3 swing_angles;
  Vec3 final_angles;
  float swing_progress;
  uint32_t blocked_frames;
  int32_t current_waypoint;
  int32_t next_waypoint;
  int32_t target_waypoint;
  Vec3 anchor;  // root motion carries the object to this plus the clip's root node; set by obj_place
};

struct GameObject {
  uint32_t flags;
  int32_t index;
  int32_t handle;
  int32_t klass;
  int32_t motion_kind;
  int32_t controller_kind;
  uint32_t lifetime;  // milliseconds left; 0 unlimited
  int32_t group;
  float radius;
  float height;
  // The contact block, cleared as a whole when a contact ends.
  uint32_t contact_kind;
  Vec3 contact_point;
  MeshFace* contact_face_or_link;
  Vec3 carrier_local;
  uint32_t contact_spare[2];
  void* carrier;  // the Face or GameObject of the contact
  Sector* sector;
  GameObject* sector_next;
  GameObject* sector_prev;
  GameObject* first_rider;
  GameObject* rider_next;
  GameObject* rider_prev;
  uint32_t serial;
  GameObject* template_;
  GameObject* linked_template;
  GameObject* parent;
  uint32_t parent_serial;
  Matrix34 orientation;  // translation stays zero
  Vec3 position;
  SceneInstance visual;
  Vec3 view_position;
  float light_radius;
  float light_radius_base;
  uint32_t last_drawn_frame;
  SoundSet* soundset;
  AnimSet* animset;
  AnimState* animstate;
  union {
    uint32_t class_flags;
    ObjActor actor;
    ObjProjectile projectile;
    ObjPickup pickup;
    ObjExplosion explosion;
    ObjCloud cloud;
  };
  PlayerSlot* player_slot;
  union {
    ObjPhysics phys;
    ObjMover mover;
  };
  float moved;
  Vec3 frame_move;
  AiProfile* aiprofile;
  AiController* controller;
  char name[32];
  ScriptInstance* script;
  ScriptInstance* script2;
  // The object's own script timers (flags 0x20000 and 0x40000), in game ms.
  int32_t timer_period;
  int32_t timer_next;
  int32_t oneshot_time;
  uintptr_t host_data;
  float user_real;  // read and written only by scripts
};

static_assert(std::is_trivially_copyable_v<GameObject>);
static_assert(std::is_standard_layout_v<GameObject>);
// Words the class views share.
static_assert(offsetof(ObjActor, actor_flags) == 0 && offsetof(ObjProjectile, class_flags) == 0 &&
              offsetof(ObjPickup, class_flags) == 0 && offsetof(ObjExplosion, class_flags) == 0 &&
              offsetof(ObjCloud, class_flags) == 0);
static_assert(offsetof(ObjActor, speed_bonus) == offsetof(ObjPickup, respawn_time));
static_assert(offsetof(ObjActor, max_health) == offsetof(ObjProjectile, max_health));
