// The value stack's operations, inline for the interpreter loop; the public
// pops and pushes of vm.h are these.
#pragma once
#include <cstring>

#include "platform/rounding.h"
#include "script/program.h"
#include "script/symtab.h"

namespace vm_ops {

// The symbol a reference names: the instance's own table first (one bounds
// test), else the global table; null for none.
inline ScriptSymbol* lookup(const ScriptInstance* in, int32_t id) {
  const ScriptSymbolTable* vars = in->vars;
  if (vars && static_cast<uint32_t>(id) < static_cast<uint32_t>(vars->count)) return &vars->entries[id];
  return scc_symtab_get(vars, id);
}

// A full stack drops its oldest value above the floor of the running handler.
inline void push(ScriptInstance* in, const ScriptValue& value) {
  if (in->stack_count < kScriptStackSize) {
    in->stack[in->stack_count++] = value;
    return;
  }
  int32_t floor = in->stack_floor;
  if (floor >= kScriptStackSize) return;  // no room above the floor
  std::memmove(&in->stack[floor], &in->stack[floor + 1],
               sizeof(ScriptValue) * static_cast<size_t>(kScriptStackSize - 1 - floor));
  in->stack[kScriptStackSize - 1] = value;
}

inline bool pop_raw(ScriptInstance* in, ScriptValue* out) {
  if (in->stack_count <= in->stack_floor) return false;
  *out = in->stack[--in->stack_count];
  return true;
}

// The popped slot itself (valid until the next push), or null when empty.
inline const ScriptValue* pop_slot(ScriptInstance* in) {
  if (in->stack_count <= in->stack_floor) return nullptr;
  return &in->stack[--in->stack_count];
}

inline constexpr ScriptValue kNothing{kScriptInt, {0, 0, 0}};

// What a value stands for, read in place.
inline const ScriptValue* deref_slot(const ScriptInstance* in, const ScriptValue* value) {
  if (value->tag != kScriptVarRef) return value;
  const ScriptSymbol* symbol = lookup(in, script_value_as_int(*value));
  return symbol ? &symbol->value : &kNothing;
}

inline ScriptValue deref(const ScriptInstance* in, const ScriptValue& value) { return *deref_slot(in, &value); }

inline float pop_real(ScriptInstance* in) {
  const ScriptValue* v = pop_slot(in);
  if (!v) return 0.0f;
  v = deref_slot(in, v);
  if (v->tag == kScriptReal) return script_value_as_real(*v);
  if (v->tag == kScriptInt || v->tag == kScriptNative) return static_cast<float>(script_value_as_int(*v));
  return 0.0f;
}

inline int32_t pop_int(ScriptInstance* in) {
  const ScriptValue* v = pop_slot(in);
  if (!v) return -1;
  v = deref_slot(in, v);
  if (v->tag == kScriptInt || v->tag == kScriptNative) return script_value_as_int(*v);
  if (v->tag == kScriptReal) return rnd_floor(script_value_as_real(*v));
  return -1;
}

}  // namespace vm_ops
