// The controller slots, their attach and detach, and the two ways rules run:
// the poll and messages.
#include <cstring>

#include "ai_private.h"
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/anim_sets.h"
#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/script_hooks.h"
#include "platform/runtime.h"
#include "../tuning.h"

// A fixed pool of controllers, each tied to one object, runs the rules of that object's profile.
// Free slots come from a stack, and aictl_highest bounds the loops over the pool. aictl_init must
// come first, then aictl_level_start, with aictl_level_end emptying the slots. aictl_update_all
// polls rules whose time has come, and aictl_raise_event delivers messages; a state change in
// either leads to AI_MSG_STATE. Callbacks may detach the object, so both check after each one that
// the slot still drives it.
AiController aictl_slots[AI_CONTROLLER_SLOTS];
int32_t aictl_highest = -1;
bool aictl_enabled = false;

namespace {

bool initialised = false;
int32_t free_stack[AI_CONTROLLER_SLOTS];
int32_t free_top = 0;

// Health is tested only for creatures and players; other classes rest only through the dying and
// dead flags.
bool resting(const GameObject* o) {
  if (o->flags & (OBJ_DYING | OBJ_DEAD)) return true;
  bool actor = o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER;
  return actor && !(o->actor.health > kAiAliveHealth);
}

// The slot still drives the object it drove when a callback began.
bool still_drives(const AiController* c, const GameObject* object, uint32_t serial) {
  // The pointer alone is not enough, since the same record may be in use again for another object;
  // the serial tells the two apart.
  return c->object == object && c->profile && object->serial == serial;
}

uint32_t controller_state(const GameObject* o) {
  const AiController* c = aictl_of(o);
  return c ? c->state : 0;
}

// Bits are added silently, without the AI_MSG_STATE that aictl_change_state raises.
void controller_state_add(GameObject* o, uint32_t bits) {
  if (AiController* c = aictl_of(o)) c->state |= bits;
}

void take_profile(GameObject* o) {
  AiController* c = aictl_of(o);
  if (!c) return;
  if (!o->aiprofile) {
    aictl_detach(o);
    o->controller_kind = OBJ_CTL_NONE;
    return;
  }
  c->profile = o->aiprofile;
  c->rule_count = uint32_t(o->aiprofile->entry_count);
  // The values and due times belonged to the old profile's entries. Zeroed, each new rule is due
  // at its first poll and switched-off rules are on again.
  std::memset(c->rules, 0, sizeof(c->rules));
}

void install_entries() {
  obj_entries.controller[OBJ_CTL_AI] = {aictl_attach, ai_update, aictl_detach, aictl_parse_waypoint};
  obj_entries.controller_take_profile = take_profile;
  aset_controller_state = controller_state;
  aset_controller_state_add = controller_state_add;
}

}  // namespace

int aictl_init() {
  if (initialised) return 0;
  aictl_kinds_clear();
  ai_register_behaviours();
  aictl_reset_slots();
  install_entries();
  aictl_enabled = false;
  initialised = true;
  return 1;
}

void aictl_shutdown() {
  if (!initialised) return;
  aictl_kinds_clear();
  initialised = false;
  aictl_enabled = false;
}

// Returns 0 when the module is not initialised or a level is already running.
int aictl_level_start() {
  if (!initialised || aictl_enabled) return 0;
  aictl_enabled = true;
  return 1;
}

void aictl_level_end() {
  if (!aictl_enabled) return;
  aictl_reset_slots();
  aictl_enabled = false;
}

int32_t aictl_slot_alloc() {
  if (free_top <= 0) return -1;
  int32_t index = free_stack[--free_top];
  // The mark must rise with each new slot, as the update loop stops at aictl_highest.
  if (index > aictl_highest) aictl_highest = index;
  return index;
}

void aictl_slot_free(int32_t index) {
  if (index < 0 || index >= AI_CONTROLLER_SLOTS || free_top >= AI_CONTROLLER_SLOTS) return;
  AiController& c = aictl_slots[index];
  if (c.waypoints) sys_services()->Free(c.waypoints);
  c = AiController{};
  // The slot was cleared just before, so the walk passes it and any empty ones below: with 0, 1
  // and 4 in use, freeing 4 lowers the mark to 1.
  if (index == aictl_highest) {
    while (aictl_highest >= 0 && !aictl_slots[aictl_highest].object) --aictl_highest;
  }
  free_stack[free_top++] = index;
}

void aictl_reset_slots() {
  for (AiController& c : aictl_slots) {
    if (c.waypoints) sys_services()->Free(c.waypoints);
    c = AiController{};
  }
  free_top = 0;
  aictl_highest = -1;
  // Pushed from the top index down, so slot 0 is handed out first and the slots in use stay low.
  for (int32_t i = AI_CONTROLLER_SLOTS - 1; i >= 0; --i) free_stack[free_top++] = i;
}

AiController* aictl_of(const GameObject* object) {
  if (!object || object->controller_kind != OBJ_CTL_AI || !object->controller) return nullptr;
  // A controller pointer left from before a slot reset fails this test, because the slot no longer
  // names the object.
  return object->controller->object == object ? object->controller : nullptr;
}

void aictl_attach(GameObject* object) {
  // Without initialisation, a profile or a free slot the object ends up with no controller at all.
  int32_t index = initialised && object->aiprofile ? aictl_slot_alloc() : -1;
  if (index < 0) {
    object->controller_kind = OBJ_CTL_NONE;
    object->controller = nullptr;
    return;
  }
  AiController& c = aictl_slots[index];
  c.object = object;
  c.profile = object->aiprofile;
  c.state = AI_STATE_AT_ATTACH;
  c.rule_count = uint32_t(object->aiprofile->entry_count);
  c.speed = kAiSpeedAtAttach;
  c.home = object->position;
  c.home_facing = object->orientation.y_row;
  object->controller = &c;
}

void aictl_detach(GameObject* object) {
  AiController* c = object->controller;
  object->controller = nullptr;
  // The pointer must lie in the pool and the slot must name this object, or another object's slot
  // would be freed.
  if (!c || c < aictl_slots || c >= aictl_slots + AI_CONTROLLER_SLOTS || c->object != object) return;
  aictl_slot_free(int32_t(c - aictl_slots));
}

void aictl_update_all() {
  if (eng_option_word & ENG_OPTION_NO_AI) return;
  for (int32_t i = 0; i <= aictl_highest && i < AI_CONTROLLER_SLOTS; ++i) {
    AiController& c = aictl_slots[i];
    if (!c.profile || !c.object || resting(c.object)) continue;
    if (c.state & (AI_DORMANT | AI_SUSPENDED)) continue;
    if (clock_game_ms < c.next_poll) continue;
    aictl_poll_rules(&c);
  }
}

void aictl_poll_rules(AiController* c) {
  GameObject* object = c->object;
  if (!object || !c->profile) return;
  uint32_t serial = object->serial;
  uint32_t now = clock_game_ms;
  // The next poll is never put off beyond this horizon, even if each rule is due later.
  uint32_t earliest = now + kAiPollHorizonMs;
  // Zero delays and rules that keep changing the state would restart for ever.
  for (int restarts = 0; restarts <= kAiStateChainMax; ++restarts) {
    uint32_t before = c->state;
    bool changed = false;
    for (uint32_t i = 0; i < c->rule_count && i < AI_PROFILE_ENTRIES; ++i) {
      AiRuleState& rule = c->rules[i];
      AiBehaviourEntry& entry = c->profile->entries[i];
      // One shared bit is enough for required: 0x6 passes with state 0x2. An entry with required 0
      // is not polled. Any forbidden bit blocks the rule.
      if ((rule.flags & AI_RULE_OFF) || !(c->state & entry.required) || (c->state & entry.forbidden)) continue;
      if (now >= rule.next_due) {
        // Written before the callback, so that a rule can replace the standard period with its
        // own.
        rule.next_due = now + kAiRulePeriodMs;
        int32_t handled = entry.callback ? entry.callback(c, &entry, &rule, AI_MSG_POLL, 0) : 0;
        if (!still_drives(c, object, serial)) return;
        // The remaining rules were chosen under the old state, so the pass stops and starts again
        // from the first rule after the state message.
        if (handled && c->state != before) {
          changed = true;
          break;
        }
        now = clock_game_ms;
      }
      if (rule.next_due < earliest) earliest = rule.next_due;
    }
    if (!changed) break;
    aictl_raise_event(c, AI_MSG_STATE, before);
    if (!still_drives(c, object, serial)) return;
    now = clock_game_ms;
  }
  c->next_poll = earliest;
}

void aictl_raise_event(AiController* c, uint32_t message, uintptr_t argument) {
  if (!c) return;
  for (int chain = 0; chain <= kAiStateChainMax; ++chain) {
    GameObject* object = c->object;
    if (!c->profile || !object || resting(object) || (eng_option_word & ENG_OPTION_NO_AI)) return;
    if (c->state & AI_SUSPENDED) return;
    uint32_t serial = object->serial;
    // Taken before the dormant bit is cleared, so waking up counts as a state change and brings
    // its own AI_MSG_STATE.
    uint32_t before = c->state;
    if (c->state & AI_DORMANT) {
      if (message != AI_MSG_HEARD) return;
      c->state &= ~AI_DORMANT;
    }
    if (message == AI_MSG_STATE) {
      script_hooks.object_event_real(object, object, kEventAiStateChanged, float(AI_MSG_STATE), 0.0f, 0.0f, 0.0f);
      if (!still_drives(c, object, serial)) return;
    }
    for (uint32_t i = 0; i < c->rule_count && i < AI_PROFILE_ENTRIES; ++i) {
      AiRuleState& rule = c->rules[i];
      AiBehaviourEntry& entry = c->profile->entries[i];
      // Unlike the poll, messages ignore required, forbidden and next_due, so behaviours must
      // check the state bits themselves.
      if ((rule.flags & AI_RULE_OFF) || !(entry.messages & message) || !entry.callback) continue;
      int32_t handled = entry.callback(c, &entry, &rule, message, argument);
      if (!still_drives(c, object, serial)) return;
      if (handled) break;
    }
    // A change is sent round as a new message in this same loop, not by recursion, and
    // kAiStateChainMax ends a chain that does not settle.
    if (c->state == before) return;
    message = AI_MSG_STATE;
    argument = before;
  }
}

uint32_t aictl_change_state(AiController* c, uint32_t set, uint32_t clear) {
  if (!c) return 0;
  uint32_t before = c->state;
  // Clear is applied before set, so a bit in both ends up set: 0x2 with set 0x1 and clear 0x3
  // gives 0x1.
  c->state = (c->state & ~clear) | set;
  if (c->state != before) aictl_raise_event(c, AI_MSG_STATE, before);
  // The rules run by the message may have changed the state further, so this can differ from the
  // value just stored.
  return c->state;
}
