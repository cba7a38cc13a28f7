// The value stack and the pops and pushes through which code and natives meet.
#include <cstring>

#include "g3d/vec3.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/vm.h"
#include "src/vm/stack_ops.h"

// The returned count does not grow on a full stack: the oldest value above the floor makes way, or
// the new one is dropped when there is no room above it.
int32_t vm_push_value(ScriptInstance* in, const ScriptValue& value) {
  vm_ops::push(in, value);
  return in->stack_count;
}

int32_t vm_push_int(ScriptInstance* in, int32_t n) { return vm_push_value(in, script_value_int(n)); }
int32_t vm_push_real(ScriptInstance* in, float f) { return vm_push_value(in, script_value_real(f)); }
int32_t vm_push_vector(ScriptInstance* in, const Vec3& v) {
  return vm_push_value(in, script_value_vector(v.x, v.y, v.z));
}

bool vm_pop_raw(ScriptInstance* in, ScriptValue* out) { return vm_ops::pop_raw(in, out); }

ScriptValue vm_deref(const ScriptInstance* in, const ScriptValue& value) { return vm_ops::deref(in, value); }

// On an empty stack out is left untouched. A reference to an unknown id succeeds and gives integer
// 0.
bool vm_pop_value(ScriptInstance* in, ScriptValue* out) {
  ScriptValue raw;
  if (!vm_ops::pop_raw(in, &raw)) return false;
  *out = vm_ops::deref(in, raw);
  return true;
}

float vm_pop_real(ScriptInstance* in) { return vm_ops::pop_real(in); }

int32_t vm_pop_int(ScriptInstance* in) { return vm_ops::pop_int(in); }

bool vm_pop_vector(ScriptInstance* in, Vec3* out) {
  ScriptValue v;
  *out = Vec3{0.0f, 0.0f, 0.0f};
  // A value of another kind is consumed all the same, and out keeps the zeros set above.
  if (!vm_pop_value(in, &v) || v.tag != kScriptVector) return false;
  std::memcpy(&out->x, &v.word[0], sizeof(float));
  std::memcpy(&out->y, &v.word[1], sizeof(float));
  std::memcpy(&out->z, &v.word[2], sizeof(float));
  return true;
}

// Takes the reference itself without following it; another kind of value is consumed and gives 0.
int32_t vm_pop_varref(ScriptInstance* in) {
  ScriptValue v;
  if (!vm_pop_raw(in, &v) || v.tag != kScriptVarRef) return 0;
  return script_value_as_int(v);
}

const char* vm_pop_string(ScriptInstance* in) {
  ScriptValue v;
  // Texts travel as references, since a literal has a symbol of its own; a value pushed directly
  // therefore has no text here.
  if (!vm_pop_raw(in, &v) || v.tag != kScriptVarRef) return nullptr;
  const ScriptSymbol* symbol = vm_ops::lookup(in, script_value_as_int(v));
  return symbol ? script_value_text(symbol->value) : nullptr;
}
