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
