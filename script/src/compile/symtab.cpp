// Symbol tables: a fixed entry array and a name hash of twice as many buckets.
#include "script/symtab.h"

#include <cstring>
#include <string>

#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "src/script_memory.h"

namespace {

// Lowers A to Z and leaves other bytes alone. Names are folded when they are stored, so a lookup
// has to fold its key the same way to find them.
std::string folded(const char* name) {
  std::string text(name);
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void release_text(ScriptSymbol* symbol) {
  // Clearing the flag makes a second call harmless. The value still holds the old pointer
  // afterwards, so the caller must overwrite it or drop the entry.
  if (symbol->owns_text) {
    script_free(const_cast<char*>(script_value_text(symbol->value)));
    symbol->owns_text = false;
  }
}

}  // namespace

ScriptSymbolTable* scc_symtab_create(int32_t n, int32_t id_base) {
  auto* table = static_cast<ScriptSymbolTable*>(script_alloc(sizeof(ScriptSymbolTable)));
  if (table) {
    table->entries = static_cast<ScriptSymbol*>(script_alloc(sizeof(ScriptSymbol) * n));
    table->hash = hash_create(2 * n);
  }
  // One check covers the three allocations; whatever was obtained is given back, so the caller
  // receives a complete table or null.
  if (!table || !table->entries || !table->hash) {
    SYS_REPORT("out of memory for a symbol table of %d entries", n);
    if (table) {
      script_free(table->entries);
      if (table->hash) hash_destroy(table->hash);
      script_free(table);
    }
    return nullptr;
  }
  table->capacity = n;
  table->id_base = id_base;
  return table;
}

void scc_symtab_free(ScriptSymbolTable* table) {
  if (!table) return;
  if (table->hash) hash_destroy(table->hash);
  for (int32_t i = 0; i < table->count; ++i) {
    ScriptSymbol* symbol = &table->entries[i];
    release_text(symbol);
    // A shared table's names belong to the table it was copied from. Texts are different: an entry
    // frees its own text whenever owns_text is set, in a copy too.
    if (!table->shared) script_free(symbol->name);
  }
  script_free(table->entries);
  script_free(table);
}

// Does not look for an existing entry of that name; callers that need this look it up first. Null
// as the name adds an entry that has an id but is not in the hash.
ScriptSymbol* scc_symtab_add(ScriptSymbolTable* table, const char* name) {
  if (table->count >= table->capacity) return nullptr;  // the caller reports it with its place
  // The hash and the callers keep pointers to entries, so the array has a fixed size and is not
  // moved to grow.
  ScriptSymbol* symbol = &table->entries[table->count];
  std::memset(symbol, 0, sizeof *symbol);
  if (name) {
    symbol->name = script_strdup_folded(name);
    if (!symbol->name || (table->hash && !hash_insert(table->hash, symbol->name, symbol))) {
      script_free(symbol->name);
      symbol->name = nullptr;
      SYS_REPORT("out of memory for symbol '%s'", name);
      return nullptr;
    }
  }
  symbol->id = table->id_base + table->count;
  // Counted last, so a failed add leaves the table as it was and the next attempt reuses the slot,
  // which is cleared first.
  ++table->count;
  return symbol;
}

ScriptSymbol* scc_symtab_lookup(const ScriptSymbolTable* table, const char* name) {
  std::string key = folded(name);
  if (table->hash) {
    // The table's own names win over globals with the same name.
    if (auto* symbol = static_cast<ScriptSymbol*>(hash_find(table->hash, key.c_str()))) return symbol;
  }
  const ScriptSymbolTable* globals = script_globals();
  // Skipped when the table is the global one, which has just been searched.
  if (globals && globals != table && globals->hash) {
    return static_cast<ScriptSymbol*>(hash_find(globals->hash, key.c_str()));
  }
  return nullptr;
}

ScriptSymbol* scc_symtab_get(const ScriptSymbolTable* table, int32_t id) {
  if (id < 0) return nullptr;
  // Ids from kScriptGlobalIdBase up belong to the globals, so a program's table is exchanged for
  // theirs. A caller can thus pass its own table with either sort of id.
  if (id >= kScriptGlobalIdBase && (!table || table->id_base < kScriptGlobalIdBase)) table = script_globals();
  if (!table) return nullptr;
  // With id_base 0 and three entries, id 2 is the last one and id 3 gives null.
  int32_t index = id - table->id_base;
  if (index < 0 || index >= table->count) return nullptr;
  return &table->entries[index];
}

ScriptSymbolTable* scc_symtab_copy(const ScriptSymbolTable* program_table) {
  auto* copy = static_cast<ScriptSymbolTable*>(script_alloc(sizeof(ScriptSymbolTable)));
  int32_t n = program_table->count;
  // Asks for at least one entry, so a program without symbols does not request zero bytes.
  if (copy) copy->entries = static_cast<ScriptSymbol*>(script_alloc(sizeof(ScriptSymbol) * (n > 0 ? n : 1)));
  if (!copy || !copy->entries) {
    SYS_REPORT("out of memory for an instance's variables");
    script_free(copy);
    return nullptr;
  }
  std::memcpy(copy->entries, program_table->entries, sizeof(ScriptSymbol) * n);
  // The copied values still point to the program's texts, and the names are shared too, so the
  // program's table must outlive the copy. Without this line both tables would free the same text.
  for (int32_t i = 0; i < n; ++i) copy->entries[i].owns_text = false;
  // Capacity equals count, so nothing can be added to a copy.
  copy->count = copy->capacity = n;
  copy->id_base = program_table->id_base;
  copy->shared = true;
  return copy;
}

void scc_symbol_store(ScriptSymbol* symbol, const ScriptValue& value, bool copy_text) {
  // Read the text first: the value may be the entry's own.
  const char* text = script_value_text(value);
  // Duplicated before the old text is released, since releasing it first could free the very text
  // to be copied.
  char* copy = (copy_text && text) ? script_strdup(text) : nullptr;
  release_text(symbol);
  symbol->value = value;
  if (copy) {
    symbol->value = script_value_string(copy);
    symbol->owns_text = true;
  } else if (copy_text && text) {
    symbol->value = script_value_int(0);  // out of memory: no text rather than a dangling one
  }
}

// Stores the pointer of a text value without copying it, so whoever owns that text must keep it
// for as long as the symbol uses it.
void scc_symbol_set_value(ScriptSymbol* symbol, const ScriptValue& value) {
  scc_symbol_store(symbol, value, false);
}
