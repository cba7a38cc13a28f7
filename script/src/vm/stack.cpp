// The value stack and the pops and pushes through which code and natives meet.
#include <cstring>

#include "g3d/vec3.h"
#include "platform/rounding.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/vm.h"

int32_t vm_push_value(ScriptInstance* in, const ScriptValue& value) {
  if (in->stack_count >= kScriptStackSize) {
    int32_t floor = in->stack_floor;
    if (floor >= kScriptStackSize) return in->stack_count;  // no room above the floor
    std::memmove(&in->stack[floor], &in->stack[floor + 1],
                 sizeof(ScriptValue) * static_cast<size_t>(kScriptStackSize - 1 - floor));
    in->stack[kScriptStackSize - 1] = value;
    return in->stack_count;
  }
  in->stack[in->stack_count++] = value;
  return in->stack_count;
}

int32_t vm_push_int(ScriptInstance* in, int32_t n) { return vm_push_value(in, script_value_int(n)); }
int32_t vm_push_real(ScriptInstance* in, float f) { return vm_push_value(in, script_value_real(f)); }
int32_t vm_push_vector(ScriptInstance* in, const Vec3& v) {
  return vm_push_value(in, script_value_vector(v.x, v.y, v.z));
}

bool vm_pop_raw(ScriptInstance* in, ScriptValue* out) {
  if (in->stack_count <= in->stack_floor) return false;
  *out = in->stack[--in->stack_count];
  return true;
}

ScriptValue vm_deref(const ScriptInstance* in, const ScriptValue& value) {
  if (value.tag != kScriptVarRef) return value;
  const ScriptSymbol* symbol = scc_symtab_get(in->vars, script_value_as_int(value));
  return symbol ? symbol->value : script_value_int(0);
}

bool vm_pop_value(ScriptInstance* in, ScriptValue* out) {
  ScriptValue raw;
  if (!vm_pop_raw(in, &raw)) return false;
  *out = vm_deref(in, raw);
  return true;
}

float vm_pop_real(ScriptInstance* in) {
  ScriptValue v;
  if (!vm_pop_value(in, &v)) return 0.0f;
  if (v.tag == kScriptReal) return script_value_as_real(v);
  if (v.tag == kScriptInt || v.tag == kScriptNative) return static_cast<float>(script_value_as_int(v));
  return 0.0f;
}

int32_t vm_pop_int(ScriptInstance* in) {
  ScriptValue v;
  if (!vm_pop_value(in, &v)) return -1;
  if (v.tag == kScriptInt || v.tag == kScriptNative) return script_value_as_int(v);
  if (v.tag == kScriptReal) return rnd_floor(script_value_as_real(v));
  return -1;
}

bool vm_pop_vector(ScriptInstance* in, Vec3* out) {
  ScriptValue v;
  *out = Vec3{0.0f, 0.0f, 0.0f};
  if (!vm_pop_value(in, &v) || v.tag != kScriptVector) return false;
  std::memcpy(&out->x, &v.word[0], sizeof(float));
  std::memcpy(&out->y, &v.word[1], sizeof(float));
  std::memcpy(&out->z, &v.word[2], sizeof(float));
  return true;
}

int32_t vm_pop_varref(ScriptInstance* in) {
  ScriptValue v;
  if (!vm_pop_raw(in, &v) || v.tag != kScriptVarRef) return 0;
  return script_value_as_int(v);
}

const char* vm_pop_string(ScriptInstance* in) {
  ScriptValue v;
  if (!vm_pop_raw(in, &v) || v.tag != kScriptVarRef) return nullptr;
  const ScriptSymbol* symbol = scc_symtab_get(in->vars, script_value_as_int(v));
  return symbol ? script_value_text(symbol->value) : nullptr;
}
