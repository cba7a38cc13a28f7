// Start-up, acquisition and the per-frame update with its handler chain.
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/world.h"
#include "platform/input_devices.h"

uint32_t input_idle_ms;

namespace {

bool initialised;
bool acquired;
// Kept in the order they were added, which is the order input_update offers them the frame.
InputHandler handlers[INPUT_MAX_HANDLERS];
int32_t handler_count;

// A player that can play: not dying or dead, not held by class flag 0x800000.
bool player_in_play(const GameObject* player) {
  return player && !(player->flags & (OBJ_DYING | OBJ_DEAD)) && !(player->class_flags & 0x800000u);
}

void reapply_framing_camera() {
  if (cam_current == &cam_slots[CAM_SLOT_FRAMING]) cam_reapply();
}

}  // namespace

bool input_init() {
  // A second call returns false without opening the devices again, and a failed open leaves
  // everything as it was.
  if (initialised || !input_dev_open()) return false;
  for (int32_t action = 0; action < INPUT_ACTION_COUNT; ++action) {
    bool analog = action == 0 || action == 1 || action == 2 || action == 8;
    // Actions above 43 get mode 0 and so take no bindings until one of the mode setters is called
    // for them.
    input_action_modes[action] = analog ? INPUT_MODE_ANALOG : action <= 43 ? INPUT_MODE_DIGITAL : 0;
  }
  input_clear_bindings();
  initialised = true;
  return true;
}

bool input_shutdown() {
  if (!initialised) return false;
  // The devices are released before they are closed; when they were not acquired this does
  // nothing.
  input_release();
  input_dev_close();
  initialised = false;
  return true;
}

void input_acquire() {
  if (!input_dev_acquire()) return;
  input_idle_ms = 0;
  acquired = true;
}

bool input_release() {
  if (!acquired) return false;
  // Cleared before the device call, so input_update stops even if the release reports failure.
  acquired = false;
  return input_dev_release();
}

void input_add_handler(InputHandler handler) {
  if (handler && handler_count < INPUT_MAX_HANDLERS) handlers[handler_count++] = handler;
}

void input_clear_handlers() { handler_count = 0; }

void input_poll() { input_dev_poll(); }

void input_update(float seconds, uint32_t milliseconds) {
  if (!acquired) return;
  GameObject* player = world_current ? world_current->player : nullptr;
  // Idle time grows only while the player is in play and bit 0 of cam_option_word is clear.
  // Otherwise the count is held, not reset, and the framing camera is reapplied each frame.
  if (player_in_play(player) && !(cam_option_word & 1u)) {
    if (input_dev_no_input()) {
      input_idle_ms += milliseconds;
    } else {
      input_idle_ms = 0;
      reapply_framing_camera();
    }
  } else {
    reapply_framing_camera();
  }
  if (!player || handler_count == 0) return;
  input_poll();
  // The first handler to return true ends the chain, so an earlier one can keep the frame from
  // those after it.
  for (int32_t i = 0; i < handler_count; ++i)
    if (handlers[i](player, seconds)) break;
}
