// The global table and the native list. Registration order fixes the global
// ids: the native families, the event constants, then g0..g15.
#include <cstdio>

#include "platform/runtime.h"
#include "script/native_table.h"
#include "script/natives.h"
#include "script/symtab.h"
#include "script/words.h"

namespace {

ScriptSymbolTable* globals = nullptr;
ScriptNative natives[kScriptGlobalSymbols];
int32_t native_count = 0;

}  // namespace

ScriptSymbolTable* script_globals() { return globals; }

// The index is the one script_register_native stored in the symbol's value; anything outside the
// registered range gives null.
ScriptNative script_native_at(int32_t index) {
  return index >= 0 && index < native_count ? natives[index] : nullptr;
}

void script_register_native(ScriptSymbolTable* table, ScriptNative function, const char* name) {
  if (native_count >= kScriptGlobalSymbols) return;
  // A symbol that cannot be added uses up no index, so the native array has no gaps.
  ScriptSymbol* symbol = scc_symtab_add(table, name);
  if (!symbol) return;
  natives[native_count] = function;
  symbol->value = script_value_native(native_count++);
}

void script_define_int(ScriptSymbolTable* table, int32_t value, const char* name) {
  if (ScriptSymbol* symbol = scc_symtab_add(table, name)) symbol->value = script_value_int(value);
}

void script_define_real(ScriptSymbolTable* table, const char* name, float value) {
  if (ScriptSymbol* symbol = scc_symtab_add(table, name)) symbol->value = script_value_real(value);
}

bool script_globals_create() {
  // Dropping the old table first also resets native_count, so a second creation numbers the
  // natives from 0 again.
  script_globals_free();
  globals = scc_symtab_create(kScriptGlobalSymbols, kScriptGlobalIdBase);
  if (!globals) {
    SYS_REPORT("the script system's global table cannot be made");
    return false;
  }
  // Natives, events and shared reals must keep this order, because ids follow the order of adding.
  script_register_natives(globals);
  for (const ScpEventName& e : kScpEventNames) script_define_int(globals, e.event, e.name);
  for (int32_t i = 0; i < kScpSharedRealCount; ++i) {
    char name[8];
    // The loop index completes the name, and snprintf keeps it within the eight bytes.
    std::snprintf(name, sizeof name, "%s%d", kScpSharedRealPrefix, i);
    script_define_real(globals, name, 0.0f);
  }
  return true;
}

void script_globals_free() {
  scc_symtab_free(globals);
  globals = nullptr;
  // Resetting the count is enough to retire the natives: the old pointers stay in the array, but
  // script_native_at no longer returns them.
  native_count = 0;
}
