// The interpreter loop, call frames and handler entry. No allocation while
// running: values live in the instance's fixed stack and frames.
#include <cmath>
#include <cstring>

#include "engine/script_hooks.h"
#include "script/natives.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/vm.h"
#include "src/system/script_print.h"
#include "src/vm/stack_ops.h"

namespace {

inline void push_int(ScriptInstance* in, int32_t n) { vm_ops::push(in, script_value_int(n)); }
inline void push_real(ScriptInstance* in, float f) { vm_ops::push(in, script_value_real(f)); }

// Does no bounds test, so both callers check frame_count against kScriptMaxFrames first. A plain
// call fills five fields; the rest of the slot keeps whatever an earlier use left there, which is
// why op_return tests entry before it reads them.
void save_frame(ScriptInstance* in, bool entry) {
  ScriptFrame& f = in->frames[in->frame_count++];
  f.pc = in->pc;
  f.state = in->state;
  f.wake_time = in->wake_time;
  f.ev_id = in->ev_id;
  f.entry = entry;
  if (!entry) return;
  // True while the native code that started the nested run is still on the C++ stack; run_entry
  // clears it when that handler goes to sleep.
  f.caller_waits = true;
  f.stack_floor = in->stack_floor;
  f.ev_hook = in->ev_hook;
  f.ev_receiver_id = in->ev_receiver_id;
  f.ev_receiver_kind = in->ev_receiver_kind;
  f.ev_sender_id = in->ev_sender_id;
  f.ev_sender_kind = in->ev_sender_kind;
  std::memcpy(f.ev_real, in->ev_real, sizeof f.ev_real);
  f.ev_result = in->ev_result;
  // Raising the floor hides the outer run's pending values. With 3 values on the stack the floor
  // becomes 3, so a nested pop finds the stack empty there and a full stack drops a value from
  // slot 3 up.
  in->stack_floor = in->stack_count;
}

// Op 29. An entry frame hands the nested handler's answer on, drops what the
// nested run left on the stack and gives the outer run its event fields back.
void op_return(ScriptInstance* in) {
  if (in->flags & kScriptTrace) script_printf("script %s: return, %d frames", in->name, in->frame_count);
  if (in->frame_count == 0) {
    // No frame left means the outermost handler has ended; the idle state then stops the loop in
    // vm_run.
    in->answer = in->ev_result;
    in->state = kStateIdle;
    return;
  }
  const ScriptFrame& f = in->frames[--in->frame_count];
  // A plain call was saved while running, so the loop goes on. An entry frame brings back a
  // nested, sleeping or waiting state, and the loop of the nested run stops.
  in->state = f.state;
  in->pc = f.pc;
  in->wake_time = f.wake_time;
  in->ev_id = f.ev_id;
  if (!f.entry) return;
  // Must be read before ev_result is overwritten with the outer handler's value below. The stack
  // is likewise cut to the nested floor before the outer floor returns.
  in->answer = in->ev_result;
  if (in->stack_count > in->stack_floor) in->stack_count = in->stack_floor;
  in->stack_floor = f.stack_floor;
  in->ev_hook = f.ev_hook;
  in->ev_receiver_id = f.ev_receiver_id;
  in->ev_receiver_kind = f.ev_receiver_kind;
  in->ev_sender_id = f.ev_sender_id;
  in->ev_sender_kind = f.ev_sender_kind;
  std::memcpy(in->ev_real, f.ev_real, sizeof in->ev_real);
  in->ev_result = f.ev_result;
  // A nested run that slept has no sender waiting for it any more: the outer
  // handler goes on in this run.
  if (in->state == kStateNested && !f.caller_waits) in->state = kStateRunning;
}

void op_call(ScriptInstance* in) {
  // Fetched ahead of the checks, so a refused call still leaves pc on the next op and the script
  // carries on there.
  int32_t target = vm_fetch_word(in);
  if (in->frame_count >= kScriptMaxFrames) {
    if (in->flags & kScriptTrace) script_printf("script %s: call refused, four frames in use", in->name);
    return;
  }
  // The unsigned compare rejects both ends at once: a target of -1 becomes 4294967295 and the call
  // is skipped.
  if (static_cast<uint32_t>(target) >= static_cast<uint32_t>(in->program->code_count)) return;
  save_frame(in, false);
  in->pc = target;
}

void op_call_native(ScriptInstance* in) {
  ScriptValue v;
  // The reference to the native lies on top of its arguments. Once it is popped, the native finds
  // its last argument first.
  if (!vm_ops::pop_raw(in, &v) || v.tag != kScriptVarRef) return;
  const ScriptSymbol* symbol = vm_ops::lookup(in, script_value_as_int(v));
  if (!symbol || symbol->value.tag != kScriptNative) return;
  if (ScriptNative native = script_native_at(script_value_as_int(symbol->value))) native(in);
}

// Op 6. Texts stored into the global table, or taken from an entry that owns
// its text, are copied: the receiving entry then owns its own.
void op_assign(ScriptInstance* in) {
  ScriptValue value = script_value_int(0);
  bool source_owned = false;
  // The compiler pushes the target before the value, so the value comes off first. A reference is
  // replaced by what its symbol holds, or by integer 0 when no symbol has that id.
  if (vm_ops::pop_raw(in, &value) && value.tag == kScriptVarRef) {
    const ScriptSymbol* source = vm_ops::lookup(in, script_value_as_int(value));
    value = source ? source->value : script_value_int(0);
    source_owned = source && source->owns_text;
  }
  ScriptValue target;
  if (!vm_ops::pop_raw(in, &target) || target.tag != kScriptVarRef) return;
  int32_t id = script_value_as_int(target);
  ScriptSymbol* symbol = vm_ops::lookup(in, id);
  if (!symbol) return;
  if (!symbol->owns_text && value.tag != kScriptString) {
    symbol->value = value;  // no text to copy or free
  } else {
    scc_symbol_store(symbol, value, source_owned || id >= kScriptGlobalIdBase);
  }
}

void op_index(ScriptInstance* in) {
  // Works on ids and reads no value: a reference to entry 5 with index 2 becomes a reference to
  // entry 7. The unsigned sum wraps where a signed one would be undefined.
  int32_t n = vm_ops::pop_int(in);
  uint32_t id = static_cast<uint32_t>(vm_pop_varref(in));
  vm_ops::push(in, script_value_varref(static_cast<int32_t>(id + static_cast<uint32_t>(n))));
}

void op_vector(ScriptInstance* in) {
  uint32_t words[3] = {0, 0, 0};
  // The program's final word is not taken as an operand. In a program of 4 words with pc at 1,
  // words 1 and 2 are read and the third component stays 0.
  int32_t last = in->program->code_count - 1;
  for (uint32_t& w : words) {
    if (in->pc >= 0 && in->pc < last) w = static_cast<uint32_t>(in->program->code[in->pc++]);
  }
  ScriptValue v{kScriptVector, {words[0], words[1], words[2]}};
  vm_ops::push(in, v);
}

}  // namespace

int32_t vm_fetch_word(ScriptInstance* in) {
  const ScriptProgram* program = in->program;
  // The last word is answered with 29 without being read, and pc stays put, so code that runs off
  // its end returns from the handler. The program must hold at least one word.
  if (static_cast<uint32_t>(in->pc) >= static_cast<uint32_t>(program->code_count - 1)) return 29;
  return program->code[in->pc++];
}

int vm_run(ScriptInstance* in) {
  // The program does not change during a run; pc stays in the instance, where
  // natives and returns move it.
  const int32_t* code = in->program->code;
  const uint32_t last = static_cast<uint32_t>(in->program->code_count - 1);
  // Follows the same rule as vm_fetch_word, which op_call uses; a change to one belongs in the
  // other too.
  auto fetch = [in, code, last]() -> int32_t {
    uint32_t pc = static_cast<uint32_t>(in->pc);
    if (pc >= last) return 29;
    in->pc = static_cast<int32_t>(pc + 1);
    return code[pc];
  };
  in->state = kStateRunning;
  while (in->state == kStateRunning) {
    int32_t op = fetch();
    switch (op) {
      case 0: break;
      case 1: push_int(in, fetch()); break;
      case 2: {
        int32_t bits = fetch();
        ScriptValue v{kScriptReal, {static_cast<uint32_t>(bits), 0, 0}};
        vm_ops::push(in, v);
        break;
      }
      case 3: vm_ops::push(in, script_value_varref(fetch())); break;
      case 4: op_index(in); break;
      case 5: op_call_native(in); break;
      case 6: op_assign(in); break;
      case 7: op_vector(in); break;
      case 8: case 9: case 10: case 11: case 12:
      case 15: case 16: case 17: case 18: case 19: {
        // The right operand was pushed last and comes off first: 7 - 2 gives r = 2 and l = 7.
        // Integers are turned into floats here, so large ones beyond 24 bits may lose their low
        // digits before they are compared.
        float r = vm_ops::pop_real(in);
        float l = vm_ops::pop_real(in);
        switch (op) {
          case 8: push_real(in, l + r); break;
          case 9: push_real(in, l - r); break;
          case 10: push_real(in, l * r); break;
          // A zero divisor, negative zero included, gives 0 instead of an infinity; the remainder
          // below does the same.
          case 11: push_real(in, r == 0.0f ? 0.0f : l / r); break;
          case 12: push_real(in, r == 0.0f ? 0.0f : std::fmod(l, r)); break;
          case 15: push_int(in, l > r); break;
          case 16: push_int(in, l < r); break;
          case 17: push_int(in, l == r); break;
          case 18: push_int(in, l <= r); break;
          default: push_int(in, l >= r); break;
        }
        break;
      }
      // A text, a vector or an empty stack pops as -1, which counts as true, so the result is 0.
      case 13: push_int(in, vm_ops::pop_int(in) == 0); break;
      case 14: push_real(in, -vm_ops::pop_real(in)); break;
      case 20: case 21: case 22: case 23: case 24: case 25: {
        // Both sides are already computed and popped, so the logical ops do not short-circuit.
        int32_t r = vm_ops::pop_int(in);
        int32_t l = vm_ops::pop_int(in);
        switch (op) {
          case 20: push_int(in, l != 0 && r != 0); break;
          case 21: push_int(in, l != 0 || r != 0); break;
          case 22: push_int(in, l != r); break;
          case 23: push_int(in, l & r); break;
          case 24: push_int(in, l | r); break;
          default: push_int(in, l ^ r); break;
        }
        break;
      }
      case 26: {
        // Read before the test so that pc has passed the operand when the jump is not taken.
        int32_t target = fetch();
        if (vm_ops::pop_int(in) == 0) in->pc = target;
        break;
      }
      case 27: {
        int32_t target = fetch();
        if (vm_ops::pop_int(in) != 0) in->pc = target;
        break;
      }
      // A label that was never placed leaves -1 here. The next fetch sees 4294967295, answers 29,
      // and the handler returns.
      case 28: in->pc = fetch(); break;
      case 29: op_return(in); break;
      case 31: op_call(in); break;
      default:  // 30, above 31 and negative words
        vm_ops::pop_real(in);
        vm_ops::pop_real(in);
        break;
    }
  }
  // The result is the same however the loop ended; callers look at the instance's state.
  return 1;
}

namespace {

// Handler entry; with `args`, they become the event fields once the fields of
// an interrupted run are saved in its entry frame.
int run_entry(ScriptInstance* in, int32_t i, const ScriptEventArgs* args) {
  const ScriptHandler& handler = in->program->handlers[i];
  // A handler without a label has start_pc -1. Leaving before anything is touched keeps the
  // instance as it was, and the caller gets the same -1 as for a refused event.
  if (handler.start_pc < 0) return handler.start_pc;
  int32_t frame = -1;
  if (in->state == kStateIdle) {
    // Expression statements such as x[i + 1]; leave their value behind, so a fresh run starts by
    // clearing the stack.
    in->stack_count = 0;
    in->stack_floor = 0;
  } else {
    if (in->frame_count >= kScriptMaxFrames) {
      if (in->flags & kScriptTrace) {
        script_printf("script %s: event %d refused, four frames in use", in->name, handler.event);
      }
      return -1;
    }
    // Saved as nested, not running, so that restoring the frame ends the inner loop. Otherwise
    // that loop would go on with the outer code while the native that sent the event is still
    // active.
    if (in->state == kStateRunning) in->state = kStateNested;
    frame = in->frame_count;
    save_frame(in, true);
  }
  if (args) {
    in->ev_hook = args->hook;
    in->ev_receiver_id = args->receiver_id;
    in->ev_receiver_kind = args->receiver_kind;
    in->ev_sender_id = args->sender_id;
    in->ev_sender_kind = args->sender_kind;
    std::memcpy(in->ev_real, args->real, sizeof in->ev_real);
    in->ev_result = kScriptNoAnswer;
  }
  in->pc = handler.start_pc;
  in->ev_id = handler.event;
  if (in->flags & kScriptTrace) script_printf("script %s: handler of event %d", in->name, handler.event);
  vm_run(in);
  // A finished handler has popped its entry frame, so the count is back at or below that frame's
  // index; a run without an entry frame is finished when idle.
  bool ended = frame >= 0 ? in->frame_count <= frame : in->state == kStateIdle;
  if (!ended) {
    // The handler is asleep or waiting, so the sender gets the answer set so far. With
    // caller_waits cleared, the later return goes straight on with the outer handler.
    in->answer = in->ev_result;
    if (frame >= 0) in->frames[frame].caller_waits = false;
  }
  if (in->state == kStateNested) {
    // The outer vm_run is still on the C++ stack and needs the running state to continue its loop
    // once the native returns.
    in->state = kStateRunning;
    return kStateNested;
  }
  return in->state;
}

}  // namespace

int vm_run_entry(ScriptInstance* in, int32_t i) { return run_entry(in, i, nullptr); }

int vm_run_event(ScriptInstance* in, int32_t i, const ScriptEventArgs& args) {
  // Cleared first, so an unplaced or refused handler does not leave the previous event's answer to
  // be read.
  in->answer = kScriptNoAnswer;
  return run_entry(in, i, &args);
}
