// AI controllers: the 16 slots that drive creatures with an AI profile. Each
// holds the creature's state word, one rule state per behaviour entry of its
// profile, its goal, what it watches and fights, its home and an optional point
// list. Rules run by polling (each at most once per 1000 ms while the state
// word fits its masks) and by messages that any module raises. Also the moving
// primitives that behaviours and the object-AI natives steer with. Main thread
// only.
#pragma once
#include <cstdint>

#include "engine/defs_aiprof.h"
#include "g3d/vec3.h"

struct AiProfile;
struct ConsoleCommand;
struct GameObject;

constexpr int AI_CONTROLLER_SLOTS = 16;

// AiController::state
constexpr uint32_t AI_MOVING = 0x1;
constexpr uint32_t AI_ENGAGED = 0x2;
constexpr uint32_t AI_CALM = 0x4;
constexpr uint32_t AI_TURNING = 0x8;
constexpr uint32_t AI_ENGAGE_A = 0x10;
constexpr uint32_t AI_ENGAGE_B = 0x20;  // also set and cleared by scripts
constexpr uint32_t AI_NO_PROBE = 0x40;
constexpr uint32_t AI_ALERT = 0x200;
constexpr uint32_t AI_SCRIPT_MOOD = 0x400;
constexpr uint32_t AI_EVADING = 0x800;
constexpr uint32_t AI_DORMANT = 0x1000;
constexpr uint32_t AI_SUSPENDED = 0x2000;
constexpr uint32_t AI_STATE_AT_ATTACH = AI_DORMANT | AI_CALM;
// What engaging sets besides the enemy (calm goes).
constexpr uint32_t AI_ENGAGE_BITS = AI_ENGAGED | AI_ENGAGE_A | AI_ENGAGE_B | AI_ALERT;

// Messages: the poll is 0, the others are bits.
constexpr uint32_t AI_MSG_POLL = 0;
constexpr uint32_t AI_MSG_HURT = 1;        // [the attacker]
constexpr uint32_t AI_MSG_HEARD = 2;       // a noise reached its sector
constexpr uint32_t AI_MSG_TOUCHED = 4;     // [the object touched]
constexpr uint32_t AI_MSG_STATE = 256;     // [the state word before]
constexpr uint32_t AI_MSG_BUMPED = 512;    // into a face
constexpr uint32_t AI_MSG_BLOCKED = 1024;  // the ground probe found no way
constexpr uint32_t AI_MSG_ARRIVED = 2048;
constexpr uint32_t AI_MSG_SHOT_AT = 4096;  // [the player's projectile]

// AiRuleState::flags
constexpr uint32_t AI_RULE_OFF = 0x1;

// Sight codes of the senses.
constexpr int32_t AI_SEEN = 0;
constexpr int32_t AI_TOO_FAR = 1;
constexpr int32_t AI_OUTSIDE_CONE = 2;
constexpr int32_t AI_BLOCKED = 3;

struct AiRuleState {
  uint32_t flags;
  uint32_t next_due;  // game ms before which a poll skips the rule
  float values[4];    // the behaviour's own; zero at attach
};

struct AiController {
  GameObject* object;  // null: a free slot
  AiProfile* profile;
  uint32_t state;
  AiRuleState rules[AI_PROFILE_ENTRIES];
  uint32_t rule_count;
  uint32_t next_poll;
  Vec3 wanted_facing;  // unit, horizontal
  Vec3 goal;
  Vec3 goal_direction;  // renewed every moving step
  float goal_distance;
  float speed;  // factor of the current move
  GameObject* quarry;
  Vec3 noise_point;
  GameObject* watched;
  Vec3 watched_point;
  int32_t sense_frame;  // frame counter + 1 of the last sense update; 0 never
  Vec3 watched_direction;
  float watched_distance;
  int32_t watched_sight;
  Vec3 watched_seen_at;
  uint32_t watched_seen_time;
  Vec3 eye;
  GameObject* enemy;
  Vec3 enemy_point;
  int32_t look_frame;  // as sense_frame, for the enemy look
  Vec3 enemy_direction;
  float enemy_distance;
  int32_t enemy_sight;
  Vec3 enemy_seen_at;
  uint32_t enemy_seen_time;
  Vec3 home;
  Vec3 home_facing;
  uint32_t host_timer;  // the front end's behaviour kind only
  uint32_t hold_until;  // go-to requests while moving wait for this game ms
  Vec3* waypoints;      // owned by the slot
  uint32_t waypoint_count;
  uint32_t waypoint_capacity;
};

extern AiController aictl_slots[AI_CONTROLLER_SLOTS];
extern int32_t aictl_highest;  // -1 when no slot may be in use
extern bool aictl_enabled;     // from level start to level end

// Engine start: registers the 14 behaviours, clears the slots; 0 when already
// started. Also fills the controller entries of the object module.
int aictl_init();
void aictl_shutdown();
// 0 when not started or already enabled.
int aictl_level_start();
void aictl_level_end();

void aictl_attach(GameObject* object);
void aictl_detach(GameObject* object);
// Once a frame, not with the AI-off option: polls each due controller.
void aictl_update_all();
void aictl_poll_rules(AiController* controller);
void aictl_raise_event(AiController* controller, uint32_t message, uintptr_t argument);
// Keys 34 (point count) and 33 (a point x,y,z) of an AI object's line.
int aictl_parse_waypoint(const char* value, GameObject* object, int32_t key);

// Slots: index or -1; free; all free with 0 handed out first.
int32_t aictl_slot_alloc();
void aictl_slot_free(int32_t index);
void aictl_reset_slots();

// The controller of an object with controller kind AI, else null.
AiController* aictl_of(const GameObject* object);
// Sets and clears state bits; a change raises message 256. Returns the new word.
uint32_t aictl_change_state(AiController* controller, uint32_t set, uint32_t clear);

// Developer console commands.
int con_cmd_list_controllers(ConsoleCommand* command, const char* text);
int con_cmd_dump_controller(ConsoleCommand* command, const char* text);

// Moving: the controller update of AI objects, and its primitives.
void ai_update(GameObject* object, float seconds);
void ai_face_point(AiController* controller, const Vec3* point);
void ai_go_to(AiController* controller, const Vec3* point, float speed);
void ai_jump_to(AiController* controller, const Vec3* point, float strength);
void ai_turn_step(AiController* controller, float seconds);
void ai_move_step(AiController* controller, float seconds);
