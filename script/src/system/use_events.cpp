// The use-event bits of objects and faces for the use probe: the events their
// scripts and hooks handle, each use event as its bit.
#include <initializer_list>

#include "engine/game_object.h"
#include "engine/probe.h"
#include "script/events.h"
#include "script/program.h"
#include "src/system/hook_tables.h"

namespace {

// Events outside the list give 0, so callers can OR the result in without a test.
uint32_t use_bit(int32_t event) {
  switch (event) {
    case 1: return PROBE_BIT_USE;
    case 26: return PROBE_BIT_TAKE;
    case 42: return PROBE_BIT_EVENT42;
    case 43: return PROBE_BIT_EVENT43;
    case 44: return PROBE_BIT_EVENT44;
    case 45: return PROBE_BIT_EVENT45;
    case 46: return PROBE_BIT_EVENT46;
    case 47: return PROBE_BIT_EVENT47;
    case 48: return PROBE_BIT_WITH_VALUE;
    default: return 0;
  }
}

}  // namespace

// Collects the bits from the program's handler table, so they depend on what the program handles,
// not on the instance's present state.
uint32_t script_program_use_bits(const ScriptInstance* in) {
  if (!in || !in->program) return 0;
  uint32_t bits = 0;
  for (int32_t i = 0; i < in->program->handler_count; ++i) bits |= use_bit(in->program->handlers[i].event);
  return bits;
}

// The face is looked at only when object is null. An object adds up its two attached scripts and
// all hooks on it; a face has hooks only.
uint32_t script_use_event_bits(const GameObject* object, const Face* face) {
  uint32_t bits = 0;
  if (object) {
    for (const ScriptInstance* in : {object->script, object->script2}) bits |= script_program_use_bits(in);
    for (int32_t i = 0; i < hook_tables.object_count; ++i) {
      const ObjectHook& h = hook_tables.objects[i];
      // Object slots are reused, so the address alone could match a hook made for an earlier
      // object. The serial tells the two apart.
      if (h.object == object && h.serial == object->serial) bits |= script_program_use_bits(h.instance);
    }
  } else if (face) {
    for (int32_t i = 0; i < hook_tables.face_count; ++i) {
      const PlaceHook& h = hook_tables.faces[i];
      if (h.place == face) bits |= script_program_use_bits(h.instance);
    }
  }
  return bits;
}
