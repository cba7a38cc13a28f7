// Natives that send events to other instances.
#include "engine/script_hooks.h"
#include "script/events.h"
#include "script/program.h"
#include "script/system.h"
#include "script/vm.h"
#include "src/natives/natives_private.h"

namespace {

// Sends an event from the running script to the instance named by a popped handle, handing on the
// sender recorded in the running instance as a second party; a handle that resolves to nothing or
// an event outside 0 to 48 sends nothing.
bool valid_event(int32_t event) { return event >= 0 && event <= 48; }

}  // namespace

void nat_script_send_event(ScriptInstance* in) {
  int32_t event = vm_pop_int(in);
  ScriptInstance* to = script_instance_from_handle(vm_pop_int(in));
  if (!to || !valid_event(event)) return;
  script_send(to, event, kScriptPartyInstance, in->handle, in->ev_sender_kind, in->ev_sender_id, 0);
}

void nat_script_send_event_real(ScriptInstance* in) {
  float r4 = vm_pop_real(in);
  float r3 = vm_pop_real(in);
  float r2 = vm_pop_real(in);
  float r1 = vm_pop_real(in);
  int32_t event = vm_pop_int(in);
  ScriptInstance* to = script_instance_from_handle(vm_pop_int(in));
  if (!to || !valid_event(event)) return;
  float answer = script_send_real(to, event, kScriptPartyInstance, in->handle, in->ev_sender_kind,
                                  in->ev_sender_id, 0, r1, r2, r3, r4);
  // The answer is pushed only when the event went out, so after the early return the stack holds
  // no result for this call.
  vm_push_real(in, answer);
}
