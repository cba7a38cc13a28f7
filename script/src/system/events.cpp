// Delivering events to instances, and the object, sector and face events that
// reach instances through objects' scripts and the hook tables.
#include "script/events.h"

#include <initializer_list>

#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine/game_object.h"
#include "script/program.h"
#include "script/vm.h"
#include "src/system/hook_tables.h"
#include "src/system/script_print.h"
#include "src/system/system_state.h"

namespace {

// The comparison is exact, so a handler that answers with this very value counts as silent.
bool is_answer(float value) { return value != kScriptNoAnswer; }

struct Sender {
  int32_t kind;
  int32_t id;
  int32_t class_bit;
};

// The class becomes one bit to test against a hook's mask: class 3 gives 8, and class 33 wraps to
// bit 1 and gives 2. No sender gives bit 0, the same as class 0, so a mask needs that bit to
// receive events without a sender.
Sender sender_of(GameObject* sender) {
  if (!sender) return {kScriptPartyNone, -1, 1};
  return {kScriptPartyObject, sender->index, 1 << (sender->klass & 31)};
}

}  // namespace

// The single path by which the functions here reach an instance. A null or disabled instance, a
// missing handler and a refusal all return kScriptNoAnswer without running script code, so callers
// can tell silence from an answer.
float script_send_real(ScriptInstance* in, int32_t event, int32_t receiver_kind, int32_t receiver_id,
                       int32_t sender_kind, int32_t sender_id, int32_t hook, float r1, float r2, float r3,
                       float r4) {
  if (!in) return kScriptNoAnswer;
  bool trace = in->flags & kScriptTrace;
  if (trace) {
    script_printf("script %s: event %d to %d:%d from %d:%d hook %d (%g %g %g %g)", in->name, event, receiver_kind,
                  receiver_id, sender_kind, sender_id, hook, static_cast<double>(r1), static_cast<double>(r2),
                  static_cast<double>(r3), static_cast<double>(r4));
  }
  if (in->flags & kScriptDisabled) {
    if (trace) script_printf("script %s: disabled, event ignored", in->name);
    return kScriptNoAnswer;
  }
  // The first handler listed for the event wins; the loop ends as soon as an entry is found.
  int32_t entry = -1;
  for (int32_t i = 0; i < in->program->handler_count && entry < 0; ++i) {
    if (in->program->handlers[i].event == event) entry = i;
  }
  if (entry < 0) {
    if (trace) script_printf("script %s: no handler for event %d", in->name, event);
    return kScriptNoAnswer;
  }
  if (in->flags & kScriptRefusesEvents) {
    if (trace) script_printf("script %s: refuses event %d", in->name, event);
    return kScriptNoAnswer;
  }
  ScriptEventArgs args{hook, receiver_id, receiver_kind, sender_id, sender_kind, {r1, r2, r3, r4}};
  vm_run_event(in, entry, args);
  // The answer is left in the instance by the run, so it must be read before another event runs on
  // the same instance.
  return in->answer;
}

void script_send(ScriptInstance* in, int32_t event, int32_t receiver_kind, int32_t receiver_id, int32_t sender_kind,
                 int32_t sender_id, int32_t hook) {
  script_send_real(in, event, receiver_kind, receiver_id, sender_kind, sender_id, hook, 0.0f, 0.0f, 0.0f, 0.0f);
}

// Broadcasts carry hook id 0 and ignore the answers, so they cannot change an amount or give a
// sum.
void script_broadcast_args(int32_t event, int32_t receiver_kind, int32_t receiver_id, int32_t sender_kind,
                           int32_t sender_id, float r1, float r2, float r3, float r4) {
  script_for_each_instance(false, [&](ScriptInstance* in) {
    script_send_real(in, event, receiver_kind, receiver_id, sender_kind, sender_id, 0, r1, r2, r3, r4);
  });
}

void script_broadcast(int32_t event, int32_t receiver_kind, int32_t receiver_id, int32_t sender_kind,
                      int32_t sender_id) {
  script_broadcast_args(event, receiver_kind, receiver_id, sender_kind, sender_id, 0.0f, 0.0f, 0.0f, 0.0f);
}

float script_object_event_real(GameObject* object, GameObject* sender_object, int32_t event, float r1, float r2,
                               float r3, float r4) {
  if (!object) return event == kEventDamage ? r1 : 0.0f;
  Sender sender = sender_of(sender_object);
  int32_t index = object->index;
  // Damage starts from the full amount, so an object whose handlers stay silent takes all of it.
  // Other events start from 0 and collect a sum.
  float result = event == kEventDamage ? r1 : 0.0f;
  // The lambda captures r1 by reference, which is what chains damage: for 10, a first answer of 8
  // is what the next handler receives, and its answer of 4 is the final result. For other events,
  // answers of 2 and 3 return 5.
  auto deliver = [&](ScriptInstance* in, int32_t hook) {
    float answer = script_send_real(in, event, kScriptPartyObject, index, sender.kind, sender.id, hook, r1, r2, r3, r4);
    if (!is_answer(answer)) return;
    if (event == kEventDamage) {
      result = r1 = answer;  // the next handler sees the changed amount
    } else {
      result += answer;
    }
  };
  // The object's own scripts come before the hooks and are not filtered by sender class.
  for (ScriptInstance* in : {object->script, object->script2}) {
    if (in) deliver(in, 0);
  }
  uint32_t serial = object->serial;
  // The count is read on each pass, so a hook that a handler adds to this object during the walk
  // is reached in the same walk.
  for (int32_t i = 0; i < hook_tables.object_count; ++i) {
    const ObjectHook& h = hook_tables.objects[i];
    if (h.object == object && h.serial == serial && (h.mask & sender.class_bit)) {
      // Damage is delivered with hook id 0, so a handler cannot tell from the id which object hook
      // brought it.
      deliver(h.instance, event == kEventDamage ? 0 : h.hook_id);
    }
  }
  return result;
}

void script_object_event(GameObject* object, GameObject* sender, int32_t event) {
  script_object_event_real(object, sender, event, 0.0f, 0.0f, 0.0f, 0.0f);
}

namespace {

// Sector and face hooks: an answer to damage replaces the amount (the result
// is the amount after the last matching hook, 0 when none matched); other
// answers are summed.
float place_event(const PlaceHook* hooks, int32_t count, const void* place, int32_t kind, int32_t index,
                  GameObject* sender_object, int32_t event, float r1, float r2, float r3, float r4) {
  Sender sender = sender_of(sender_object);
  float result = 0.0f;
  // Needed to tell no hook from silent hooks: damage of 10 returns 10 when a matching hook gives
  // no answer, but 0 when nothing matches.
  bool matched = false;
  for (int32_t i = 0; i < count; ++i) {
    const PlaceHook& h = hooks[i];
    // Places are compared by address alone; the table passed in decides whether they are sectors
    // or faces.
    if (h.place != place || !(h.mask & sender.class_bit)) continue;
    matched = true;
    float answer = script_send_real(h.instance, event, kind, index, sender.kind, sender.id, h.hook_id, r1, r2, r3, r4);
    if (!is_answer(answer)) continue;
    if (event == kEventDamage) {
      // The changed amount goes to the next matching hook, as in script_object_event_real.
      r1 = answer;
    } else {
      result += answer;
    }
  }
  if (event == kEventDamage) return matched ? r1 : 0.0f;
  return result;
}

}  // namespace

float script_sector_event_real(Sector* sector, GameObject* sender, int32_t event, float r1, float r2, float r3,
                               float r4) {
  if (!sector) return 0.0f;
  return place_event(hook_tables.sectors, hook_tables.sector_count, sector, kScriptPartySector, sector->index, sender,
                     event, r1, r2, r3, r4);
}

void script_sector_event(Sector* sector, GameObject* sender, int32_t event) {
  script_sector_event_real(sector, sender, event, 0.0f, 0.0f, 0.0f, 0.0f);
}

float script_face_event_real(Face* face, GameObject* sender, int32_t event, float r1, float r2, float r3, float r4) {
  if (!face) return 0.0f;
  return place_event(hook_tables.faces, hook_tables.face_count, face, kScriptPartyFace, face->index, sender, event, r1,
                     r2, r3, r4);
}

void script_face_event(Face* face, GameObject* sender, int32_t event) {
  script_face_event_real(face, sender, event, 0.0f, 0.0f, 0.0f, 0.0f);
}

void script_object_timers(GameObject* object) {
  if (!object) return;
  const int32_t now = script_now();
  // The next firing is counted from now, not from the missed time, so a late call sends one event
  // and no backlog. With a period of 500 due at 1000 and a call at 1800, the next is due at 2300.
  if ((object->flags & OBJ_TIMER_PERIODIC) && now >= object->timer_next) {
    object->timer_next = now + object->timer_period;
    script_object_event(object, nullptr, kEventPeriodicTimer);
  }
  if ((object->flags & OBJ_TIMER_ONESHOT) && now >= object->oneshot_time) {
    // Disarmed before the event is sent, so a handler that arms the timer again does not have its
    // new setting wiped.
    object->flags &= ~OBJ_TIMER_ONESHOT;
    object->oneshot_time = 0;
    script_object_event(object, nullptr, kEventTimer);
  }
}
