// Animation sets: an object's actions mapped to clips played on its model's
// animation player. Each set has two modes (on ground, in liquid) of 24
// action slots; each frame a moving object's motion is classified into a slot,
// the motion clip follows the slot, speed-matched clips advance with the
// distance travelled, clip events become footsteps, landings, jumps and flags,
// and objects moving by animation are carried by the clip's root node. Sets
// (docs/formats/animation-set.md) and clips are world assets. Main thread only.
#pragma once
#include <cstdint>

struct AnimPlayer;
struct GameObject;
struct KeyframeAnimation;
struct World;

constexpr int32_t ASET_SLOTS = 24;
constexpr int32_t ASET_MODES = 2;
constexpr int32_t ASET_NODE_MARKS = 10;
constexpr int32_t ASET_SLOT_NAME_COUNT = 23;  // slots 1..23

// Start flags of a slot.
constexpr uint32_t ASET_SPEED_MATCHED = 0x1;
constexpr uint32_t ASET_STOP_AT_END = 0x2;
constexpr uint32_t ASET_HOLD_LAST = 0x4;
constexpr uint32_t ASET_REUSE = 0x8;
constexpr uint32_t ASET_FULL_WEIGHT = 0x10;
constexpr uint32_t ASET_HOLD_FADE = 0x20;
constexpr uint32_t ASET_NO_REWIND = 0x40;

// Action slots with a fixed meaning.
enum AsetSlot : int32_t {
  ASET_STILL = 1,
  ASET_WALK = 2,
  ASET_RUN = 3,
  ASET_BACKWARDS = 4,
  ASET_SIDEWAYS_LEFT = 5,
  ASET_SIDEWAYS_RIGHT = 6,
  ASET_TURN_LEFT = 7,
  ASET_TURN_RIGHT = 8,
  ASET_RISING_FORWARD = 11,
  ASET_RISING = 12,
  ASET_FALLING = 13,
  ASET_FALLING_FAST = 14,
  ASET_IDLE_A = 15,
  ASET_IDLE_B = 16,
  ASET_DEATH = 23,
};

struct ActionSlot {
  KeyframeAnimation* clip;  // null: no clip
  uint32_t flags;           // start flags
  int32_t priority;         // outside the clip's node group
  int32_t priority2;        // inside it
};

struct AnimSet {
  char name[32];
  ActionSlot modes[ASET_MODES][ASET_SLOTS];  // 0 on ground, 1 in liquid
  int32_t node_marks[ASET_NODE_MARKS];       // model node numbers, -1 unset
};

struct AnimState {
  int32_t mode;
  int32_t sub_mode;   // 0 on ground, 1 in liquid
  int32_t slot_base;  // mode + sub_mode; the slots are read from modes[slot_base clamped to 0..1]
  int32_t idle_word;  // 1 allows idle variations
  ActionSlot* motion_slot;
  int32_t motion_channel;  // -1 none
  int32_t extra_channel;
  int32_t idle_channel;
  uint32_t idle_since;  // game milliseconds
};

// The action-slot names, slot n at [n - 1].
extern const char* const aset_slot_names[ASET_SLOT_NAME_COUNT];
// The slot of a name (1..23), or 0.
int32_t aset_slot_number(const char* name);
// The name of slot 0, which no set or part line names: the name of the
// composite animations a design's model plays in that slot.
extern const char* const aset_slot_zero_name;

// The AI controller's state flags 8 (turning) and 1 (jumped) pass through
// these; until controllers exist an object has none: 0 and nothing.
extern uint32_t (*aset_controller_state)(const GameObject* object);
extern void (*aset_controller_state_add)(GameObject* object, uint32_t flags);
// Events 11 and 12 jump with strength 1.0 and 2.0 through this; it does
// nothing until the actors are installed (obj_jump).
extern void (*aset_jump)(GameObject* object, float strength);

int aset_init();
void aset_shutdown();

int aset_state_create(GameObject* object);
void aset_state_free(GameObject* object);
void aset_stop_all(GameObject* object);
void aset_update(GameObject* object, float seconds);
void aset_set_submode(GameObject* object, int32_t sub_mode);
void aset_set_mode(GameObject* object, int32_t mode);
int32_t aset_play_slot(GameObject* object, int32_t slot, void (*callback)(void*, int32_t, int32_t));
int32_t aset_start_clip(AnimPlayer* player, KeyframeAnimation* clip, int32_t priority, int32_t priority2,
                        uint32_t flags, void (*callback)(void*, int32_t, int32_t));
int aset_stop_channel(AnimPlayer* player, int32_t layer, float seconds);
void aset_set_motion_clip(GameObject* object, ActionSlot* slot);
// The default event callback; `user` is the owning GameObject.
void aset_clip_event(void* user, int32_t layer, int32_t event);
void aset_idle_cancel(GameObject* object);
// When the current mode has a clip in the death slot: every channel stops and
// the slot plays, its layer kept in extra_channel. The layer, or -1.
int32_t aset_play_death(GameObject* object);
// Stops the death slot's layer, if any.
void aset_stop_death(GameObject* object);
// The slot of the object's motion this frame (classification only) and its speed value.
int32_t aset_pick_motion_slot(GameObject* object, float* speed);

// World sections: `begin animsets <count>` / `begin clips <count>`, lines `<index> <name>`, `end`.
int aset_parse_sets_section(World* world, int reload);
int aset_parse_clips_section(World* world, int reload);
int aset_alloc(World* world, int32_t n);
int aset_clips_alloc(World* world, int32_t n);
void aset_free_all(World* world);
void aset_clips_free_all(World* world);
AnimSet* aset_get(const char* name);
int aset_load_file(AnimSet* set, const char* file_name);
// The clip of that name, loaded into the loading world when new; also the 3D
// library's clip load hook.
KeyframeAnimation* aset_clip_get(const char* name);
AnimSet* aset_lookup(const char* name);
int aset_insert(AnimSet* set);
void aset_remove(AnimSet* set);
KeyframeAnimation* aset_clip_lookup(const char* name);
int aset_clip_insert(KeyframeAnimation* clip);
void aset_clip_remove(KeyframeAnimation* clip);
