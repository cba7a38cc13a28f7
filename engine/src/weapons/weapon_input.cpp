// The fire buttons: input actions 10 and 11 are fire buttons 0 and 1 of the
// current player's weapon. A button that goes down tells the weapon's script
// (event 1, receiver id the button) once no switch is pending and the
// cool-down is over, so a press during either waits while it is held; a told
// button that comes up tells the script it was released (event 21). The
// script presses, repeats, fires and releases through its natives.
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/items.h"
#include "engine/player.h"
#include "engine/script_hooks.h"
#include "engine/weapons.h"
#include "weapon_private.h"

namespace {

// Left and right Ctrl.
constexpr uint32_t kFireKeys[2] = {29, 157};

bool told[2] = {false, false};

bool can_fire(const GameObject* player) {
  return player == player_current_object && !(player->flags & (OBJ_DYING | OBJ_DEAD)) &&
         weapon_state.pending_kind == -1 && clock_game_s >= weapon_state.cooldown_end;
}

}  // namespace

void weapon_input_reset() { told[0] = told[1] = false; }

void weapon_bind_fire_keys() {
  for (int32_t button = 0; button < 2; ++button) input_bind_key(WEAPON_FIRE_ACTIONS[button], kFireKeys[button], 0);
}

int32_t weapon_input_handler(GameObject* player, float) {
  if (!player) return 0;
  int32_t kind = attr_get_weapon(player);
  ScriptInstance* script = attr_get(player, kind) > 0.0f ? weapon_script(kind) : nullptr;
  for (int32_t button = 0; button < 2; ++button) {
    bool down = input_action_pressed(WEAPON_FIRE_ACTIONS[button], nullptr);
    if (!down) {
      if (told[button] && script) weapon_send(script, kEventWeaponReleased, button, player);
      told[button] = false;
    } else if (!told[button] && script && can_fire(player)) {
      told[button] = true;
      weapon_send(script, kEventUse, button, player);
    }
  }
  return 0;
}
