// What the definition registries share: keys and file names of getters, the
// reading of their text files, and the block sections of their world files.
#pragma once
#include <cstdint>

#include "../world/world_private.h"

struct World;

// The base name, folded to lower case, cut to 31 characters.
void defs_key(char (&key)[32], const char* name);
// The name as given, folded to lower case, cut to 127 characters.
void defs_file_name(char (&file)[128], const char* name);
// The key is the word for none.
bool defs_is_none(const char* key);

// A whole token read as a finite real or as an integer; false for anything else.
bool defs_read_real(const char* text, float* value);
bool defs_read_int(const char* text, int32_t* value);
// A flag word: decimal, or 0x and up to 8 hexadecimal digits; no sign.
bool defs_read_flags(const char* text, uint32_t* value);
// Skips lines without tokens; false at the end of the file.
bool defs_next_tokens();

// A registry's block section: `begin <keyword> <count>`, item lines
// `<index> <name>`, `end`.
struct DefsSection {
  const char* keyword;
  WorldOnceSection once;
  const char* what;  // the kind's name in diagnostics
  int (*alloc)(World* world, int32_t count);
  bool (*get)(const char* name);
  bool failure_fails;  // an item that cannot be had fails the section (else it is passed over)
  int progress_from, progress_to;  // -1: no progress reports
};
// Count 0 accepts the section. A repeated section, or one for a world that
// already has the array, fails: records already point into it.
int defs_parse_block_section(World* world, int reload, const DefsSection& section, bool has_array);
