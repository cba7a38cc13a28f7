// The general natives that the script machinery itself needs: the event's
// integers and reals, answers, printing, and sending events to other scripts.
#include "g3d/vec3.h"
#include "script/natives.h"
#include "script/program.h"
#include "script/vm.h"
#include "src/natives/natives_private.h"
#include "src/system/script_print.h"

namespace {

void nat_event_receiver_id(ScriptInstance* in) { vm_push_int(in, in->ev_receiver_id); }
void nat_event_receiver_kind(ScriptInstance* in) { vm_push_int(in, in->ev_receiver_kind); }
void nat_event_hook(ScriptInstance* in) { vm_push_int(in, in->ev_hook); }
void nat_event_sender_kind(ScriptInstance* in) { vm_push_int(in, in->ev_sender_kind); }
void nat_event_sender_id(ScriptInstance* in) { vm_push_int(in, in->ev_sender_id); }

// Pending call returns and nested runs are forgotten: the next op 29 ends the instance.
void nat_script_reset_calls(ScriptInstance* in) {
  in->frame_count = 0;
  in->stack_floor = 0;
}

void nat_print_string(ScriptInstance* in) {
  if (const char* text = vm_pop_string(in)) script_printf("%s", text);
}

void nat_print_int(ScriptInstance* in) { script_printf("%d", vm_pop_int(in)); }
void nat_print_real(ScriptInstance* in) { script_printf("%g", static_cast<double>(vm_pop_real(in))); }

void nat_print_vector(ScriptInstance* in) {
  Vec3 v;
  if (vm_pop_vector(in, &v)) {
    script_printf("(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
  } else {
    script_printf("not a vector");
  }
}

void nat_event_set_result(ScriptInstance* in) { in->ev_result = vm_pop_real(in); }

void nat_event_get_real(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  vm_push_real(in, n >= 0 && n < 4 ? in->ev_real[n] : -9999.0f);
}

void nat_event_set_real(ScriptInstance* in) {
  float value = vm_pop_real(in);
  int32_t n = vm_pop_int(in);
  if (n >= 0 && n < 4) in->ev_real[n] = value;
}

void nat_script_self(ScriptInstance* in) { vm_push_int(in, in->handle); }

}  // namespace

void script_register_general_natives(ScriptSymbolTable* table) {
  script_register_native(table, nat_script_wait, "script_wait");
  script_register_native(table, nat_event_receiver_id, "event_receiver_id");
  script_register_native(table, nat_event_receiver_kind, "event_receiver_kind");
  script_register_native(table, nat_event_hook, "event_hook");
  script_register_native(table, nat_event_sender_kind, "event_sender_kind");
  script_register_native(table, nat_event_sender_id, "event_sender_id");
  script_register_native(table, nat_time_ms, "time_ms");
  script_register_native(table, nat_timer_periodic, "timer_periodic");
  script_register_native(table, nat_timer_oneshot, "timer_oneshot");
  script_register_native(table, nat_timer_start, "timer_start");
  script_register_native(table, nat_timer_cancel, "timer_cancel");
  script_register_native(table, nat_script_reset_calls, "script_reset_calls");
  script_register_native(table, nat_print_string, "print_string");
  script_register_native(table, nat_print_int, "print_int");
  script_register_native(table, nat_print_real, "print_real");
  script_register_native(table, nat_print_vector, "print_vector");
  script_register_native(table, nat_script_send_event, "script_send_event");
  script_register_native(table, nat_script_send_event_real, "script_send_event_real");
  script_register_native(table, nat_event_set_result, "event_set_result");
  script_register_native(table, nat_event_get_real, "event_get_real");
  script_register_native(table, nat_event_set_real, "event_set_real");
  script_register_native(table, nat_script_self, "script_self");
}
