// Weapons and projectiles. A weapon is an item kind with a script; the engine
// drives the script through its events (query 19, put away 18, taken up 17,
// ready 1, fire 36, released 21) and the script acts through natives that
// call these functions. Firing spawns class-3 objects: instant rays that hit
// along their line at once, or flying physics bodies, with their contact
// handlers in the class-pair matrix. Times are game seconds. Main thread only.
#pragma once
#include <cstdint>

#include "g3d/matrix.h"
#include "g3d/vec3.h"

struct Contact;
struct Face;
struct GameObject;
struct ScriptInstance;
struct SoundSample;

// Projectile class_flags.
constexpr uint32_t PROJ_PASSES_SHOOTER = 0x1;
constexpr uint32_t PROJ_IMPACT_ON_OTHER = 0x4;
constexpr uint32_t PROJ_IMPACT_ON_ACTOR = 0x8;
constexpr uint32_t PROJ_STICKS = 0x80;
constexpr uint32_t PROJ_ARMED = 0x100;
constexpr uint32_t PROJ_SHOOTABLE = 0x200;
constexpr uint32_t PROJ_BOUNCES = 0x400;
constexpr uint32_t PROJ_STICKS_IN_ACTORS = 0x800;
constexpr uint32_t PROJ_PROXIMITY = 0x1000;
constexpr uint32_t PROJ_RAY = 0x2000;
constexpr uint32_t PROJ_DECAYS = 0x4000;
constexpr uint32_t PROJ_TRAIL = 0x8000;
constexpr uint32_t PROJ_JAGGED_RAY = 0x10000;
constexpr uint32_t PROJ_NOISY = 0x40000;
constexpr uint32_t PROJ_BOUNCES_TWICE = 0x80000;
constexpr uint32_t PROJ_WARNS = 0x200000;

// Fire flags of weapon_fire (the launch flags are the low four).
constexpr uint32_t FIRE_SCALE_VELOCITY = 0x1;
constexpr uint32_t FIRE_SCALE_POWER = 0x2;
constexpr uint32_t FIRE_SCALE_POWER_AGAIN = 0x4;
constexpr uint32_t FIRE_SCALE_HEALTH = 0x8;
constexpr uint32_t FIRE_BURST = 0x10;
constexpr uint32_t FIRE_AUTOAIM = 0x20;

// The value of a repeat time that is not set.
constexpr float WEAPON_NONE = -1.0f;

struct WeaponState {
  int32_t pending_kind;  // -1 none
  int32_t pending_flag;
  int32_t fire_button;  // 0 or 1, -1 none
  float press_time[2];  // -1 while up
  float cooldown_end;
  int32_t ready;
  float repeat_interval;  // not positive: no auto-repeat
  float next_repeat;      // -1 none
  float last_burst_time;  // -1 none
};

// Game options of firing.
struct WeaponOptions {
  uint32_t option_word;  // bit 0 auto-aim
  float autoaim_reach;
  float autoaim_min_distance;
  float cone_factor[3];  // by difficulty
  float camera1_cone_factor;
};

extern WeaponState weapon_state;
extern WeaponOptions weapon_options;

// Engine start: option defaults and the projectile entries of the object
// module and the class-pair matrix. Level start: the state.
void weapon_init();
void weapon_reset();

// The input actions of fire buttons 0 and 1.
constexpr int32_t WEAPON_FIRE_ACTIONS[2] = {10, 11};

// An input handler (after the player's): the fire buttons to the current
// weapon's script, event 1 when one goes down and may act, event 21 when a
// told one comes up; a weapon the player does not hold hears nothing. 0.
int32_t weapon_input_handler(GameObject* player, float seconds);
// Forgets which buttons were told (level start, with the state).
void weapon_input_reset();
// Binds the fire buttons' keys, left and right Ctrl, after the default
// bindings (which give the fire buttons only pad buttons).
void weapon_bind_fire_keys();

int32_t weapon_select(GameObject* player, int32_t kind, int32_t flag);
void weapon_update(GameObject* player);
void weapon_button_press(GameObject* player, ScriptInstance* script, float interval, int32_t button);
float weapon_button_release(GameObject* player, ScriptInstance* script, int32_t button);
void weapon_set_cooldown(GameObject* object, float seconds);
void weapon_set_repeat(GameObject* object, float seconds);
float weapon_set_repeat_interval(GameObject* object, float seconds);
int32_t weapon_current_button();
void weapon_release_held(GameObject* player);
float weapon_query(GameObject* object, int32_t kind, float value);
int32_t weapon_pick_best(GameObject* object, float value);

// muzzle: in the offset from the shooter, out the muzzle point. Null when no
// projectile was made.
GameObject* weapon_fire(GameObject* shooter, GameObject* projectile_template, SoundSample* sample,
                        int32_t action_slot, Vec3* muzzle, const Vec3* aim_angles, float scale,
                        uint32_t fire_flags, float h_angle, float v_angle);
void weapon_autoaim(Matrix34* aim, GameObject* shooter, const Matrix34* muzzle_placement, const Vec3* muzzle,
                    float h_angle, float v_angle);
GameObject* weapon_spawn_projectile(GameObject* shooter, GameObject* projectile_template, SoundSample* sample,
                                    int32_t action_slot, const Vec3* muzzle, const Vec3* direction, float scale,
                                    uint32_t fire_flags, float charge);
GameObject* weapon_proj_launch(GameObject* shooter, GameObject* projectile_template, SoundSample* sample,
                               int32_t action_slot, const Vec3* muzzle, const Vec3* direction, float scale,
                               uint32_t fire_flags, float charge);

// Projectiles.
void weapon_proj_update(GameObject* projectile, float seconds);
void weapon_proj_expire(GameObject* projectile);
void weapon_proj_damaged(GameObject* projectile, GameObject* source, float amount);
int weapon_proj_object_contact(GameObject* projectile, GameObject* other, Contact* contact, int32_t swapped);
int weapon_proj_face_contact(GameObject* projectile, Face* face, Contact* contact);
void weapon_proj_impact(GameObject* projectile, GameObject* impact_template);
int weapon_proj_parse_keys(const char* value, GameObject* object, int32_t key);
