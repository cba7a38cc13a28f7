// Programs: compiled once per name into the loading world's array and found
// by name in one hash shared by every world; and the programs section.
#include <cstring>

#include "engine/world.h"
#include "engine/world_words.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "platform/text_names.h"
#include "platform/tokenizer.h"
#include "script/compiler.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/system.h"
#include "src/script_memory.h"
#include "src/system/section_lines.h"
#include "src/system/system_state.h"

namespace {

// Takes the file name part, cuts it to kScriptNameMax characters and lowers A to Z, so
// scripts/Door and DOOR share the key "door". The buffer is cleared first, which ends the key with
// a zero even at full length and lets it be copied whole.
void program_key(const char* name, char (&key)[kScriptNameMax + 1]) {
  const char* base = name;
  FindFileNamePart(&base);
  std::memset(key, 0, sizeof key);
  for (int i = 0; i < kScriptNameMax && base[i]; ++i) {
    char c = base[i];
    key[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
}

}  // namespace

// Outside a section read world_loading may be null; new records then go to the current world, or
// to the persistent one when there is no current world.
World* script_loading_world() {
  if (world_loading) return world_loading;
  return world_current ? world_current : world_persistent;
}

bool script_world_is_persistent(const World* world) { return world && (world->flags & WORLD_PERSISTENT); }

// Follows the rules of script_instances_alloc: one array per world, and a count of 0 gives an
// array with no usable slot.
bool script_programs_alloc(World* world, int32_t n) {
  if (world->programs || n < 0 || n > kScriptMaxSectionCount) return false;
  world->programs = static_cast<ScriptProgram*>(script_alloc(sizeof(ScriptProgram) * static_cast<size_t>(n > 0 ? n : 1)));
  if (!world->programs) return false;
  world->program_capacity = n;
  world->program_count = 0;
  return true;
}

// A name already in the hash returns the same program, whichever world holds it. Otherwise the
// file is compiled into the next free slot; the count rises only after the hash insert, so a
// failure leaves that slot for the next program.
ScriptProgram* script_program_get(const char* name) {
  if (!name || !script_system.programs) return nullptr;
  char key[kScriptNameMax + 1];
  program_key(name, key);
  if (auto* found = static_cast<ScriptProgram*>(hash_find(script_system.programs, key))) return found;
  World* world = script_loading_world();
  if (!world || world->program_count >= world->program_capacity) return nullptr;
  ScriptProgram* program = &world->programs[world->program_count];
  if (!scc_compile_file(name, program)) return nullptr;
  // The record keeps the key rather than the given name, because script_free_programs looks up the
  // hash entry by it.
  std::memcpy(program->name, key, sizeof key);
  if (!hash_insert(script_system.programs, program->name, program)) {
    scc_release_program(program);
    return nullptr;
  }
  ++world->program_count;
  return program;
}

void script_free_programs(World* world) {
  for (int32_t i = 0; i < world->program_count; ++i) {
    ScriptProgram* program = &world->programs[i];
    // The entry is removed only if it points at this very record, and before the release, so the
    // hash keeps no pointer into the freed array.
    if (script_system.programs && hash_find(script_system.programs, program->name) == program) {
      hash_remove(script_system.programs, program->name);
    }
    scc_release_program(program);
  }
  script_free(world->programs);
  world->programs = nullptr;
  world->program_count = world->program_capacity = 0;
}

int script_programs_parse_section(World* world, int mode) {
  if (mode != 0) return 0;
  int32_t count = 0;
  if (!section_open(world_words.programs, &count)) return 0;
  if (count == 0) return 1;
  if (!script_programs_alloc(world, count)) return section_fail("the programs cannot be held");
  // script_program_get compiles into the world named by world_loading. The old value is restored
  // below after success and failure alike.
  World* saved = world_loading;
  world_loading = world;
  int32_t read = 0;
  bool ok = true;
  while (ok) {
    if (!section_next_line()) {
      ok = section_fail("the programs section has no end");
      break;
    }
    if (section_is_end()) break;
    if (read >= count) continue;  // lines beyond the count are read and ignored
    ++read;
    if (tok_count() < 2) {
      ok = section_fail("a programs line needs an index and a name");
      break;
    }
    // A repeated name is found in the hash and takes no new slot.
    script_program_get(tok_pairs()[1].value);  // a failed compilation is skipped
  }
  world_loading = saved;
  return ok ? 1 : 0;
}
