// The player's weapon: switching, fire buttons, cool-down and auto-repeat,
// all told to the weapon's script through its events.
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/script_hooks.h"
#include "engine/weapons.h"
#include "weapon_private.h"

// -1 stands for "none" in pending_kind, fire_button, press_time and next_repeat, so a reset must
// write -1 there and not zero: kind 0, button 0 and time 0 are real values.
WeaponState weapon_state;
WeaponOptions weapon_options;

namespace {

WeaponState& ws = weapon_state;

// Only the exact mark -1.0f means up, so a press at game time 0 still counts as held.
bool button_down(int32_t b) { return ws.press_time[b] != -1.0f; }

}  // namespace

// A listed kind may still have no script, so callers test the result even for a kind they know to
// be a weapon.
ScriptInstance* weapon_script(int32_t kind) {
  const ItemKind* k = attr_kind(kind);
  if (!k || !(k->kind_flags & ITEM_DEFINED) || !(k->kind_flags & kItemWeapon)) return nullptr;
  return k->kind_script;
}

float weapon_send(ScriptInstance* script, int32_t event, int32_t receiver_id, const GameObject* sender) {
  return script_hooks.send_real(script, event, kScriptPartyItem, receiver_id, kScriptPartyObject,
                                sender ? sender->index : -1, -1, 0.0f, 0.0f, 0.0f, 0.0f);
}

void weapon_init() {
  weapon_options = WeaponOptions{1u, 5.0f, 0.0f, {1.5f, 1.0f, 0.5f}, 2.0f};
  weapon_proj_install();
  weapon_reset();
}

void weapon_reset() {
  ws = WeaponState{-1, 0, -1, {-1.0f, -1.0f}, 0.0f, 0, -1.0f, -1.0f, -1.0f};
  weapon_input_reset();
}

// Only queues the switch: weapon_update completes it once the cool-down is over. It refuses with 0
// while another switch is pending, and for a kind the player lacks, has disabled or already holds.
int32_t weapon_select(GameObject* player, int32_t n, int32_t flag) {
  if (!player || n == attr_get_weapon(player) || ws.pending_kind != -1) return 0;
  if (!(attr_get(player, n) > 0.0f) || !attr_is_enabled(player, n)) return 0;
  if (ScriptInstance* s = weapon_script(n)) {
    // A negative answer from the new weapon's script vetoes the switch before the old weapon hears
    // anything. A kind without a script is not asked and can still be queued.
    if (weapon_send(s, kEventWeaponQuery, -1, player) < 0.0f) return 0;
  }
  if (ScriptInstance* old = weapon_script(attr_get_weapon(player))) {
    weapon_send(old, kEventWeaponPutAway, -1, player);
    // The old script is told of each button still held, but press_time stays set, so a later
    // weapon_button_release still measures from the real press.
    for (int32_t b = 0; b < 2; ++b)
      if (button_down(b)) weapon_send(old, kEventWeaponReleased, b, player);
  }
  ws.pending_kind = n;
  ws.pending_flag = flag;
  return 1;
}

// Takes at most one step per call, in this order: finish a pending switch, hand the held button to
// the ready weapon, then auto-repeat. The early returns put the first kEventUse at least one
// update after kEventWeaponSelected.
void weapon_update(GameObject* player) {
  if (!player) return;
  float now = clock_game_s;
  if (ws.pending_kind != -1 && now >= ws.cooldown_end) {
    int32_t n = ws.pending_kind;
    if (ScriptInstance* s = weapon_script(n)) {
      ws.last_burst_time = -1.0f;
      weapon_send(s, kEventWeaponSelected, ws.pending_flag, player);
      ws.ready = 1;
    }
    // Cleared after the event, so a weapon_select made from inside the script's handler is
    // refused. It is cleared for a kind without a script too, or that switch would block later
    // ones.
    ws.pending_kind = -1;
    return;
  }
  ScriptInstance* current = weapon_script(attr_get_weapon(player));
  if (ws.ready && now >= ws.cooldown_end) {
    if (current && ws.fire_button != -1) weapon_send(current, kEventUse, ws.fire_button, player);
    // Spent even when no button is held: a weapon gets this kEventUse once per switch, not at the
    // next press.
    ws.ready = 0;
    return;
  }
  if (ws.fire_button != -1 && ws.repeat_interval > 0.0f && now >= ws.next_repeat) {
    // Set before the event, so that a weapon_set_repeat made by the handler stands. It counts from
    // now, not from the missed deadline: with an interval of 0.2, a deadline of 5.0 met at 5.07
    // gives 5.27, and a slow frame causes no burst.
    ws.next_repeat = now + ws.repeat_interval;
    if (current) weapon_send(current, kEventItemTimer, ws.fire_button, player);
  }
}

// With next_repeat at -1 nothing is sent here. weapon_update then finds the deadline passed and
// sends the first timer event itself.
void weapon_button_press(GameObject* player, ScriptInstance* script, float interval, int32_t button) {
  if (button < 0 || button > 1) return;
  float now = clock_game_s;
  ws.repeat_interval = interval;
  ws.fire_button = button;
  ws.press_time[button] = now;
  if (!(interval > 0.0f)) ws.next_repeat = -1.0f;
  // A deadline left by an earlier press still holds, so fast clicking cannot outrun the interval.
  // After an event at 3.0 with interval 0.5, a press at 3.2 sends nothing and the next event waits
  // for 3.5.
  if (ws.next_repeat != -1.0f && now >= ws.next_repeat) {
    if (script) weapon_send(script, kEventItemTimer, button, player);
    ws.next_repeat = now + interval;
  }
}

// Returns the seconds held, or 0 for a bad button number or one that was not down.
float weapon_button_release(GameObject*, ScriptInstance*, int32_t button) {
  if (button < 0 || button > 1) return 0.0f;
  float now = clock_game_s;
  float held = button_down(button) ? now - ws.press_time[button] : 0.0f;
  ws.press_time[button] = -1.0f;
  // Needs repeat_interval before it is zeroed below. Weapons without auto-repeat keep the
  // cool-down they had.
  if (ws.repeat_interval > 0.0f) ws.cooldown_end = now + ws.repeat_interval;
  ws.last_burst_time = -1.0f;
  ws.repeat_interval = 0.0f;
  ws.fire_button = -1;
  return held;
}

void weapon_set_cooldown(GameObject*, float seconds) { ws.cooldown_end = clock_game_s + seconds; }

void weapon_set_repeat(GameObject*, float seconds) {
  // An interval of -1 fails the "> 0" test in weapon_update, which stops the repeat. Any other
  // value puts the first event a full interval away.
  if (seconds == WEAPON_NONE) {
    ws.next_repeat = ws.repeat_interval = -1.0f;
    return;
  }
  ws.repeat_interval = seconds;
  ws.next_repeat = clock_game_s + seconds;
}

float weapon_set_repeat_interval(GameObject*, float seconds) {
  ws.repeat_interval = seconds;
  return seconds;
}

int32_t weapon_current_button() { return ws.fire_button; }

// Tells the script only; the button state stays as it is until weapon_button_release.
void weapon_release_held(GameObject* player) {
  if (!player || ws.fire_button == -1) return;
  if (ScriptInstance* s = weapon_script(attr_get_weapon(player)))
    weapon_send(s, kEventWeaponReleased, ws.fire_button, player);
}

float weapon_query(GameObject* object, int32_t n, float value) {
  ScriptInstance* s = weapon_script(n);
  if (!s) return WEAPON_NONE;
  return weapon_send(s, kEventWeaponQuery, int32_t(value), object);
}

// Answers of -1 or less drop out, as does NaN, which is why the test is negated. The first answer
// that passes is taken even below best_answer's starting 0, such as -0.5. A tie keeps the lower
// kind, and -1 means no weapon qualified.
int32_t weapon_pick_best(GameObject* object, float value) {
  int32_t best = -1;
  float best_answer = 0.0f;
  for (int32_t n = 0; n < ITEM_KIND_COUNT; ++n) {
    ScriptInstance* s = weapon_script(n);
    if (!s) continue;
    float answer = weapon_send(s, kEventWeaponQuery, int32_t(value), object);
    if (!(answer > -1.0f)) continue;
    if (best == -1 || answer > best_answer) {
      best = n;
      best_answer = answer;
    }
  }
  return best;
}
