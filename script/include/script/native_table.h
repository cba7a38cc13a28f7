// The native tables: one per family, each row a registered name with its
// function, argument kinds, result kind and failure value, in the order that
// fixes the global ids. The rows drive registration, the reference page
// (scriptc natives) and the tests.
#pragma once
#include <cstdint>

#include "script/natives.h"

// Argument kinds, comma-separated, first to last as the script writes them:
// object, template, sector, face, texset, model, clip, sample, instance,
// aiprofile (handles), int, real, vector, string, value. A handle kind ending
// in '?' may name nothing: the native still acts (with none).
// Result: int, real, vector, value, "real or int", or "-" (nothing is pushed).
// Failure: what a refused call pushes, "nothing" when it pushes nothing; empty
// for a native that always pushes its result or never pushes.
struct NativeRow {
  const char* name;
  ScriptNative function;
  const char* arguments;
  const char* result;
  const char* failure;
  const char* note;  // further cases, printed on the reference page; may be empty
  bool developer;    // registered only with the developer option bit
};

struct NativeFamily {
  const char* name;
  const NativeRow* rows;
  int32_t count;
};

// The seven families in registration order (0..6): general, objects, object
// AI, faces, sound and music, sectors, items.
inline constexpr int32_t kNativeFamilyCount = 7;
const NativeFamily& script_native_family(int32_t i);

// The rows of each family (defined with their natives).
extern const NativeFamily kGeneralNatives;
extern const NativeFamily kObjectNatives;
extern const NativeFamily kObjectAiNatives;
extern const NativeFamily kFaceNatives;
extern const NativeFamily kSoundNatives;
extern const NativeFamily kSectorNatives;
extern const NativeFamily kItemNatives;

// Registers every row of the families (developer rows only when the option
// word has the developer bit).
void script_register_natives(ScriptSymbolTable* table);
// The reference page (docs/formats/script-natives.md) from the tables.
void script_natives_page(void (*write)(const char* text, void* user), void* user);
