// Uses, timers, broadcasts and the per-object and per-level resets.
#include "engine/clock.h"
#include "engine/script_hooks.h"
#include "src/items/item_private.h"

namespace {

// Makes the next attr_level_reset of an object with a player slot also run attr_init_object.
bool first_level_reset_pending = true;

void send_timer(ScriptInstance* script, GameObject* object, int32_t n) {
  script_hooks.send_real(script, kEventItemTimer, kScriptPartyItem, n, kScriptPartyObject, object->index, -1,
                         0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

void attr_clear_kinds() {
  for (ItemKind& k : item_kinds) k = {};
  first_level_reset_pending = true;
}

bool attr_use(GameObject* object, int32_t n) {
  ItemState* s = item_state(object, n);
  // timer_next doubles as a cooldown: an item cannot be used until the game clock reaches it. The
  // -1 of a stopped timer never blocks a use.
  if (!s || clock_game_s < s->timer_next || !(s->state_flags & ITEM_ENABLED) || !item_kinds[n].kind_script)
    return false;
  script_hooks.send(item_kinds[n].kind_script, kEventUse, kScriptPartyItem, n, kScriptPartyObject, object->index,
                    -1);
  return true;
}

bool attr_start_timer(GameObject* object, ScriptInstance* script, float period, int32_t n) {
  ItemState* s = item_state(object, n);
  if (!s) return false;
  s->timer_period = period;
  s->timer_start = clock_game_s;
  // A period of zero or less sends nothing here, and attr_update_timers skips it as well.
  if (period <= 0.0f) s->timer_next = -1.0f;
  // With timer_next at -1 nothing is sent from here; the first event is left to
  // attr_update_timers, which sees -1 as already due. A deadline still ahead is kept, so
  // restarting a timer does not bring its event forward.
  if (s->timer_next != -1.0f && clock_game_s >= s->timer_next) {
    if (script) send_timer(script, object, n);
    s->timer_next = clock_game_s + period;
  }
  return true;
}

float attr_stop_timer(GameObject* object, ScriptInstance*, int32_t n) {
  ItemState* s = item_state(object, n);
  if (!s) return 0.0f;
  // A negative start marks a stopped timer, so stopping it twice returns 0 the second time.
  float ran = s->timer_start >= 0.0f ? clock_game_s - s->timer_start : 0.0f;
  s->timer_start = s->timer_period = s->timer_next = -1.0f;
  return ran;
}

void attr_update_timers(GameObject* object, float) {
  for (int32_t n = 0; n < ITEM_KIND_COUNT; ++n) {
    ItemState* s = item_state(object, n);
    if (!s || s->timer_period <= 0.0f || clock_game_s < s->timer_next) continue;
    const ItemKind& k = item_kinds[n];
    if (!(k.kind_flags & ITEM_TIMER_EVENTS) || !k.kind_script) continue;
    // The next time counts from now, not from the missed deadline, so a long frame yields one
    // event and no burst. With period 2, a deadline of 10 noticed at 10.5 moves to 12.5.
    s->timer_next = clock_game_s + s->timer_period;
    send_timer(k.kind_script, object, n);
  }
}

float attr_broadcast_event(GameObject* object, int32_t sender_kind, int32_t sender_id, int32_t event,
                           uint32_t kind_mask, float value, int32_t integer_value, float r3, float r4) {
  for (int32_t n = 0; n < ITEM_KIND_COUNT; ++n) {
    ItemState* s = item_state(object, n);
    const ItemKind& k = item_kinds[n];
    if (!s || !(s->state_flags & ITEM_ENABLED) || !(k.kind_flags & kind_mask) || !k.kind_script) continue;
    float answer = script_hooks.send_real(k.kind_script, event, kScriptPartyObject, object->index, sender_kind,
                                          sender_id, -1, value, static_cast<float>(integer_value), r3, r4);
    // Each answer becomes the value the next kind receives, so kind order matters. Starting from
    // 10, if the first script answers 6 and the second gives no answer, the second was sent 6 and
    // the result is 6.
    if (answer != kScriptNoAnswer) value = answer;
  }
  return value;
}

// Tells the script of each enabled kind about the death event; a null other is sent as index -1.
void attr_notify_all(GameObject* object, GameObject* other) {
  for (int32_t n = 0; n < ITEM_KIND_COUNT; ++n) {
    ItemState* s = item_state(object, n);
    if (!s || !(s->state_flags & ITEM_ENABLED) || !item_kinds[n].kind_script) continue;
    script_hooks.send(item_kinds[n].kind_script, kEventDeath, kScriptPartyObject, object->index, kScriptPartyObject,
                      other ? other->index : -1, -1);
  }
}

void attr_init_object(GameObject* object) {
  for (int32_t n = 0; n < ITEM_KIND_COUNT; ++n) {
    ItemState* s = item_state(object, n);
    if (!s) continue;
    // The count is clamped, so a kind with a minimum above 0 starts at that minimum. Its script
    // hears of the change before the flags below are set.
    attr_set(object, n, 0.0f);
    bool enabled = (item_kinds[n].kind_flags & ITEM_ENABLED_AT_INIT) != 0;
    s->state_flags = (s->state_flags & ~(ITEM_ENABLED | ITEM_MARKED | ITEM_HELD)) | (enabled ? ITEM_ENABLED : 0);
  }
}

void attr_level_reset(GameObject* object) {
  if (!object || !object->player_slot) return;
  if (first_level_reset_pending) {
    first_level_reset_pending = false;
    attr_init_object(object);
  }
  for (int32_t n = 0; n < ITEM_KIND_COUNT; ++n) {
    ItemState* s = item_state(object, n);
    if (!s) continue;
    if (item_kinds[n].kind_flags & ITEM_LEVEL_RESET) {
      // Switched off before the count changes, so a script told of the new count already finds the
      // item disabled.
      s->state_flags &= ~ITEM_ENABLED;
      attr_set(object, n, 0.0f);
    }
    s->timer_next = -1.0f;
    s->state_flags &= ~ITEM_MARKED;
  }
  // This also clears the word attr_get_weapon reads, so the weapon number is 0 after a reset.
  for (int32_t& w : object->player_slot->level_words) w = 0;
}
