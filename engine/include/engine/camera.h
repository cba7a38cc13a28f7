// The eight camera slots, one per kind of view, and the current one. Each frame
// the current camera is solved from the objects it follows, handed to the 3D
// library and drawn by the portal renderer. Main thread only.
#pragma once
#include <cstdint>

#include "g3d/camera.h"
#include "g3d/matrix.h"
#include "g3d/vec3.h"

struct GameObject;
struct Sector;

// CameraSlot::type
constexpr int32_t CAM_FIRST_PERSON = 1;
constexpr int32_t CAM_FOLLOW = 4;
constexpr int32_t CAM_FIXED = 8;
constexpr int32_t CAM_FRAMING = 32;
constexpr int32_t CAM_ORBIT = 64;
constexpr int32_t CAM_DEBUG_ORBIT = 128;
constexpr int32_t CAM_CHASE = 256;
// Types that are not first person.
constexpr int32_t CAM_NOT_FIRST_PERSON = 0x1FC;

constexpr int CAM_SLOT_COUNT = 8;
// Slot indices.
enum : int32_t {
  CAM_SLOT_FIRST_PERSON = 0,
  CAM_SLOT_FOLLOW = 1,
  CAM_SLOT_FIXED = 2,
  CAM_SLOT_UNUSED = 3,
  CAM_SLOT_FRAMING = 4,
  CAM_SLOT_ORBIT = 5,
  CAM_SLOT_DEBUG_ORBIT = 6,
  CAM_SLOT_CHASE = 7,
};

struct CameraSlot {
  int32_t type;       // CAM_*; 0 for a slot never set up
  uint32_t priority;  // compared unsigned when switching
  float fov;          // degrees
  float aspect;
  GameObject* target;
  GameObject* second;  // the fixed camera's eye, the framing camera's second object
  Sector* sector;      // holds the camera point; updated by every solve
  Vec3 offset;         // the follow camera's offset in its look frame
  Matrix34 placement;
  Vec3 position;  // the placement's translation after each solve
  Vec3 angles;    // its Euler angles after each solve
  Camera camera;
};

extern CameraSlot cam_slots[CAM_SLOT_COUNT];
extern CameraSlot* cam_current;  // null when no camera is current

// Offsets added to the current player's first-person view, decaying toward 0.
struct CameraShake {
  Vec3 position;       // in the view's own frame
  Vec3 angles;         // degrees
  float position_rate;  // per second
  float angle_rate;
};

extern CameraShake cam_shake_state;
extern uint32_t cam_option_word;
extern int32_t cam_cycle_index;  // 0 or 1
extern const int32_t cam_cycle_table[2];
extern Matrix34 cam_framing_base;
extern Vec3 cam_framing_offset;
extern Vec3 cam_orbit_direction;
extern Matrix34 cam_debug_placement;

// Clears the eight slots and sets up all but slot 3 (priority 0, 90 degrees,
// aspect 1, no viewport, no objects); returns 1.
int cam_init();
// Stores the values and initialises the slot's 3D camera (no far plane, near
// 1/64, far 64, fall-off rates 0.4 and 0.8); placement identity.
void cam_setup_slot(int32_t slot, uint32_t priority, int32_t type, float fov, float aspect,
                    Viewport* viewport, GameObject* target, GameObject* second);
void cam_shutdown();
// 0 when a display is attached already; else every set-up slot takes the
// viewport and aspect, the current camera is solved, and 1.
int cam_attach_display(Viewport* viewport, float aspect);
void cam_slot_attach_display(int32_t slot, float aspect, Viewport* viewport);
void cam_detach_display();
// Targets from the world's camera target, no camera current, then the switch
// to the chase slot, whose result it returns.
int cam_level_start();
// 0 when refused: an index outside 0..7, a slot never set up, or a priority
// below the current camera's. Else the slot becomes current and is solved.
int cam_switch_to(int32_t slot);
int cam_cycle();
int cam_reapply();
void cam_set_targets(int32_t slot, GameObject* target, GameObject* second);
GameObject* cam_get_target(int32_t slot);
GameObject* cam_get_second_target(int32_t slot);
// Solves the slot's placement and sector from the objects it follows. A kind
// that needs a missing target leaves both unchanged.
void cam_update(int32_t slot);
// Faces along -direction (a unit vector) with the world's up, placed at
// direction x distance from the origin.
void cam_orbit_matrix(Matrix34* m, const Vec3* direction, float distance);
// Draws the frame through the current camera.
void cam_render();
void cam_shake(const Vec3* position, const Vec3* angles, float position_rate, float angle_rate);
// Pulls `wanted` back to the first blocking hit on the way from `from`; returns
// the sector that holds the result, starting from `sector`.
Sector* cam_clip_to_walls(GameObject* self, Sector* sector, const Vec3* from, Vec3* wanted,
                          float radius, uint32_t query_flags);
uint32_t cam_set_flags(uint32_t word);
uint32_t cam_get_flags();
