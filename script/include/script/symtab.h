// Symbol tables: the variables of a program (ids 0..255), of an instance (its
// copy of the program's) and the one global table (ids from 256). Names are
// folded to lower case when added and when looked up.
//
// String texts: a program's literals belong to the program's table; an
// instance's copy shares them. A text stored into the global table, or taken
// from an entry that owns its text, is copied and owned by the receiving entry,
// which frees it when it is overwritten and when its table is freed.
#pragma once
#include <cstdint>

#include "engine/script_value.h"

struct NameHash;

inline constexpr int32_t kScriptGlobalIdBase = 256;
inline constexpr int32_t kScriptProgramSymbols = 256;
inline constexpr int32_t kScriptGlobalSymbols = 512;

struct ScriptSymbol {
  int32_t id;  // index + the table's id base
  ScriptValue value;
  int32_t label;    // label number given when the compiler added it; 0 none
  char* name;       // owned; null for unnamed string literals
  bool owns_text;   // the string text in value belongs to this entry
};

struct ScriptSymbolTable {
  ScriptSymbol* entries;
  NameHash* hash;  // null in an instance's copy: names are looked up only while compiling
  int32_t count;
  int32_t capacity;
  int32_t id_base;
  bool shared;  // an instance's copy: names and literal texts belong to the program
};

// The global table in force (null before script_globals_create).
ScriptSymbolTable* script_globals();

// n zeroed entries and a hash of 2n buckets; null (with a diagnostic) on failure.
ScriptSymbolTable* scc_symtab_create(int32_t n, int32_t id_base);
void scc_symtab_free(ScriptSymbolTable* table);
// The next entry, named (a folded owned copy) or unnamed; null when the table
// is full (the caller reports it, with the place that made the name).
ScriptSymbol* scc_symtab_add(ScriptSymbolTable* table, const char* name);
// The table's entry of that name, else the global table's; null when neither has it.
ScriptSymbol* scc_symtab_lookup(const ScriptSymbolTable* table, const char* name);
// Ids from 256 name global entries; ids below 0 or past a table's count name nothing.
ScriptSymbol* scc_symtab_get(const ScriptSymbolTable* table, int32_t id);
// An instance's copy of a program's table: a byte copy of its used entries.
ScriptSymbolTable* scc_symtab_copy(const ScriptSymbolTable* program_table);

// Stores a value into an entry. A string text is copied when `copy_text` is
// set; a text the entry owned before is freed.
void scc_symbol_store(ScriptSymbol* symbol, const ScriptValue& value, bool copy_text);
void scc_symbol_set_value(ScriptSymbol* symbol, const ScriptValue& value);
