// Native functions and the global table: natives, event constants and the
// shared reals, registered in a fixed order that gives them their global ids.
#pragma once
#include <cstdint>

struct ScriptInstance;
struct ScriptSymbolTable;

using ScriptNative = void (*)(ScriptInstance* instance);

// Natives by index; a tag-0 value holds the index. Null past the count.
ScriptNative script_native_at(int32_t index);

// Add a named global symbol holding a native, an integer or a real; nothing
// when the table (or the native list) is full.
void script_register_native(ScriptSymbolTable* table, ScriptNative function, const char* name);
void script_define_int(ScriptSymbolTable* table, int32_t value, const char* name);
void script_define_real(ScriptSymbolTable* table, const char* name, float value);

// Creates the global table and registers the natives of every family, the
// event constants and g0..g15; false (reported) when memory runs out.
bool script_globals_create();
void script_globals_free();
