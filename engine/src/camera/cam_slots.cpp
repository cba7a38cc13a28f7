// The eight camera slots: set-up, display attach, level start, switching,
// targets, the shake and the render call.
#include <initializer_list>

#include "engine/camera.h"
#include "engine/portal.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "src/camera/cam_private.h"
#include "src/tuning.h"

// Holds the camera slots, each with its own camera, targets and placement, and a pointer to the
// one that is current. cam_init gives the slots their kinds, cam_attach_display fits their cameras
// to a viewport, and cam_level_start hands out the targets and switches to the chase slot. A
// switch picks the slot, runs the start step of its kind and solves it through cam_update, so
// cam_render only passes on a finished placement. cam_init has to come first, because
// cam_switch_to refuses a slot whose type is 0.
CameraSlot cam_slots[CAM_SLOT_COUNT];
CameraSlot* cam_current = nullptr;
CameraShake cam_shake_state{};
uint32_t cam_option_word = 0;
int32_t cam_cycle_index = 0;
const int32_t cam_cycle_table[2] = {CAM_SLOT_CHASE, CAM_SLOT_FIRST_PERSON};
Matrix34 cam_framing_base = g3d_matrix_identity;
Vec3 cam_framing_offset{};
Vec3 cam_orbit_direction = kCamOrbitDirection;
Matrix34 cam_debug_placement = g3d_matrix_identity;

namespace {

bool display_attached = false;

// Indexed by slot number. The 0 leaves its slot blank in cam_init, and attaching and switching
// pass over it until cam_setup_slot gives it a kind.
constexpr int32_t kSlotTypes[CAM_SLOT_COUNT] = {CAM_FIRST_PERSON, CAM_FOLLOW,      CAM_FIXED,
                                                0,                CAM_FRAMING,     CAM_ORBIT,
                                                CAM_DEBUG_ORBIT,  CAM_CHASE};

bool valid_slot(int32_t slot) { return slot >= 0 && slot < CAM_SLOT_COUNT; }

void framing_start(CameraSlot* k) {
  const GameObject* t = k->target;
  if (!t) return;
  cam_framing_base = t->orientation;
  const Vec3 turn = {0.0f, -45.0f, 0.0f};
  g3d_matrix_rotate_parent(&cam_framing_base, &turn);
  const GameObject* s = k->second;
  float distance = t->height;
  // cam_level_start passes one object as both targets, which counts as a single target framed by
  // its height alone. Two objects 10 apart with heights 2 and 3 give 10 * kCamHalfDistance + 3.
  if (s && s != t) {
    Vec3 d = {s->position.x - t->position.x, s->position.y - t->position.y, s->position.z - t->position.z};
    distance = g3d_vec3_length(&d) * kCamHalfDistance + (s->height > t->height ? s->height : t->height);
  }
  cam_framing_offset = {0.0f, distance - kCamFramingMargin, 0.0f};
}

}  // namespace

int cam_init() {
  for (CameraSlot& slot : cam_slots) {
    // The camera is freed before the slot is overwritten, since the blank slot would wipe out what
    // is needed to free it.
    g3d_camera_free(&slot.camera);
    slot = CameraSlot{};
  }
  for (int32_t i = 0; i < CAM_SLOT_COUNT; ++i)
    if (kSlotTypes[i] != 0) cam_setup_slot(i, 0, kSlotTypes[i], 90.0f, 1.0f, nullptr, nullptr, nullptr);
  // This has to follow the loop, because cam_setup_slot zeroes the offset.
  cam_slots[CAM_SLOT_FOLLOW].offset = kCamFollowOffset;
  cam_current = nullptr;
  cam_cycle_index = 0;
  display_attached = false;
  return 1;
}

// Leaves the slot at an identity placement, and nothing is solved until cam_update runs. A null
// viewport skips that step, as in cam_init, where the display comes later.
void cam_setup_slot(int32_t slot, uint32_t priority, int32_t type, float fov, float aspect,
                    Viewport* viewport, GameObject* target, GameObject* second) {
  if (!valid_slot(slot)) return;
  CameraSlot* k = &cam_slots[slot];
  k->priority = priority;
  k->type = type;
  k->fov = fov;
  k->aspect = aspect;
  k->target = target;
  k->second = second;
  g3d_camera_init(&k->camera, fov, 0, kCamNearDepth, kCamFarDepth, aspect);
  g3d_camera_set_falloff(&k->camera, kCamModelFalloff, kCamWorldFalloff);
  if (viewport) g3d_camera_set_viewport(&k->camera, viewport);
  k->position = {};
  k->angles = {};
  k->placement = g3d_matrix_identity;
  k->offset = {};
}

void cam_shutdown() {
  // Cleared before the cameras are freed, so that the global does not keep pointing at one of
  // them. A camera that other code has made current is left alone.
  if (cam_current && g3d_current_camera == &cam_current->camera) g3d_current_camera = nullptr;
  for (CameraSlot& slot : cam_slots) g3d_camera_free(&slot.camera);
  cam_current = nullptr;
}

void cam_slot_attach_display(int32_t slot, float aspect, Viewport* viewport) {
  if (!valid_slot(slot)) return;
  CameraSlot* k = &cam_slots[slot];
  k->aspect = aspect;
  // The field of view is taken from the existing camera, so the slot needs an earlier
  // cam_setup_slot. Targets, offset and priority are kept.
  g3d_camera_init(&k->camera, k->camera.fov, 0, kCamNearDepth, kCamFarDepth, aspect);
  g3d_camera_set_falloff(&k->camera, kCamModelFalloff, kCamWorldFalloff);
  g3d_camera_set_viewport(&k->camera, viewport);
}

int cam_attach_display(Viewport* viewport, float aspect) {
  // A repeated call does nothing until cam_detach_display or cam_init clears the flag.
  if (display_attached) return 0;
  for (int32_t i = 0; i < CAM_SLOT_COUNT; ++i)
    if (cam_slots[i].type != 0) cam_slot_attach_display(i, aspect, viewport);
  if (cam_current) cam_update(int32_t(cam_current - cam_slots));
  display_attached = true;
  return 1;
}

void cam_detach_display() { display_attached = false; }

int cam_level_start() {
  cam_option_word &= ~1u;
  GameObject* target = world_current ? world_current->camera_target : nullptr;
  for (int32_t i : {CAM_SLOT_FIRST_PERSON, CAM_SLOT_FOLLOW, CAM_SLOT_CHASE}) cam_set_targets(i, target, nullptr);
  for (int32_t i : {CAM_SLOT_FIXED, CAM_SLOT_FRAMING, CAM_SLOT_ORBIT, CAM_SLOT_DEBUG_ORBIT})
    cam_set_targets(i, target, target);
  // With no current slot there is no priority to compare, so a high-priority camera from the last
  // level cannot block the switch. The chase camera also starts without a previous slot.
  cam_current = nullptr;
  cam_cycle_index = 0;
  return cam_switch_to(CAM_SLOT_CHASE);
}

int cam_switch_to(int32_t slot) {
  if (!valid_slot(slot) || cam_slots[slot].type == 0) return 0;
  CameraSlot* next = &cam_slots[slot];
  CameraSlot* previous = cam_current;
  // Equal priority is enough to take over; with priority 1 current, a slot of priority 0 is
  // refused. cam_init sets every priority to 0, so refusals start only once cam_setup_slot has
  // raised one.
  if (previous && next->priority < previous->priority) return 0;
  cam_current = next;
  g3d_camera_make_current(&next->camera);
  // A fixed camera starts where the last view stood. solve_fixed reads this position again when
  // the slot has no second object.
  if (next->type == CAM_FIXED && previous && previous != next) {
    next->position = previous->position;
    next->angles = previous->angles;
    next->sector = previous->sector;
    g3d_matrix_from_euler_pos(&next->placement, &next->angles, &next->position);
  } else if (next->type == CAM_FRAMING) {
    framing_start(next);
  } else if (next->type == CAM_CHASE) {
    cam_chase_follow(previous, next);
  }
  // Solved at once so that the next cam_render does not show an old placement. This also takes the
  // shake one decay step further.
  cam_update(slot);
  return 1;
}

int cam_cycle() {
  // The index changes before the switch is tried and stays changed if it is refused, so
  // cam_reapply asks for the newly chosen slot.
  cam_cycle_index = cam_cycle_index == 0 ? 1 : 0;
  return cam_switch_to(cam_cycle_table[cam_cycle_index]);
}

int cam_reapply() { return cam_switch_to(cam_cycle_table[cam_cycle_index]); }

void cam_set_targets(int32_t slot, GameObject* target, GameObject* second) {
  if (!valid_slot(slot)) return;
  cam_slots[slot].target = target;
  cam_slots[slot].second = second;
}

GameObject* cam_get_target(int32_t slot) { return valid_slot(slot) ? cam_slots[slot].target : nullptr; }
GameObject* cam_get_second_target(int32_t slot) { return valid_slot(slot) ? cam_slots[slot].second : nullptr; }

void cam_render() {
  if (!cam_current) return;
  g3d_camera_make_current(&cam_current->camera);
  g3d_camera_set_view(&cam_current->placement);
  portal_draw_frame();
}

void cam_shake(const Vec3* position, const Vec3* angles, float position_rate, float angle_rate) {
  // A new shake replaces the running one; the two are not added.
  cam_shake_state = {*position, *angles, position_rate, angle_rate};
}

uint32_t cam_set_flags(uint32_t word) { return cam_option_word = word; }
uint32_t cam_get_flags() { return cam_option_word; }
