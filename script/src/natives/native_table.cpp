// Registration of the native tables and their reference page.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "script/native_table.h"
#include "script/vm.h"
#include "src/natives/native_support.h"

// Joins the native families into one fixed sequence that feeds both the symbol table and the
// printed reference page. Registration and page walk the same families and rows in the same order,
// so the page lists natives as they are registered. They differ in the developer flag:
// registration skips flagged rows unless the engine's developer bit is set, while the page lists
// them with a mark. The family lookup expects an index from 0 to kNativeFamilyCount - 1.
const NativeFamily& script_native_family(int32_t i) {
  static const NativeFamily* const families[kNativeFamilyCount] = {
      &kGeneralNatives, &kObjectNatives, &kObjectAiNatives, &kFaceNatives,
      &kSoundNatives,   &kSectorNatives, &kItemNatives,
  };
  return *families[i];
}

void script_register_natives(ScriptSymbolTable* table) {
  // Read once before the loops, so a single call treats all developer rows alike.
  bool developer = (eng_option_word & ENG_OPTION_DEVELOPER) != 0;
  for (int32_t f = 0; f < kNativeFamilyCount; ++f) {
    const NativeFamily& family = script_native_family(f);
    for (int32_t i = 0; i < family.count; ++i) {
      const NativeRow& row = family.rows[i];
      if (!row.developer || developer) script_register_native(table, row.function, row.name);
    }
  }
}

// Bit masks travel on the script stack as signed ints; the cast keeps the pattern, so -1 becomes
// all 32 bits set.
uint32_t nat_pop_bits(ScriptInstance* in) { return static_cast<uint32_t>(vm_pop_int(in)); }

// Accepts null, so callers can pass a popped handle straight in.
bool nat_player_with_slot(const GameObject* object) {
  return object && object->klass == OBJ_CLASS_PLAYER && object->player_slot != nullptr;
}

namespace {

// Expands a row's compact argument list for the page: `object,object?` becomes `object, object (or
// none)`.
std::string argument_text(const char* kinds) {
  if (!*kinds) return "none";
  std::string text;
  for (const char* p = kinds; *p; ++p) {
    if (*p == ',') {
      text += ", ";
    } else if (*p == '?') {
      text += " (or none)";
    } else {
      text += *p;
    }
  }
  return text;
}

}  // namespace

void script_natives_page(void (*write)(const char* text, void* user), void* user) {
  // The text handed to write lives only for the duration of the call; a receiver that wants to
  // keep it must copy it.
  auto out = [&](const std::string& text) { write(text.c_str(), user); };
  out("# Script natives\n\n"
      "The functions through which scripts act on the engine, in registration order (which fixes their\n"
      "global ids). Arguments are given first to last as the script writes them. Result `-`: nothing is\n"
      "pushed. Failure: what a refused call (an invalid handle, a wrong class, an index out of range)\n"
      "pushes; `nothing` means it pushes nothing, so a script that uses the result reads whatever lies\n"
      "below on the stack. A handle argument marked `(or none)` may name nothing. Developer natives are\n"
      "registered only when the engine's option word has the developer bit (0x100) as the script system\n"
      "starts. This page is printed by `scriptc natives`.\n");
  for (int32_t f = 0; f < kNativeFamilyCount; ++f) {
    const NativeFamily& family = script_native_family(f);
    out("\n## " + std::string(family.name) + "\n\n| name | arguments | result | failure | notes |\n|---|---|---|---|---|\n");
    for (int32_t i = 0; i < family.count; ++i) {
      const NativeRow& row = family.rows[i];
      std::string note = row.note;
      if (row.developer) note = note.empty() ? "developer only" : "developer only; " + note;
      out("| `" + std::string(row.name) + "` | " + argument_text(row.arguments) + " | " + row.result + " | " +
          row.failure + " | " + note + " |\n");
    }
  }
}
