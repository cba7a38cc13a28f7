// Instances: running copies of programs in their world's array, and the
// instances section that makes them with their per-instance texts.
#include <cstring>

#include "engine/world.h"
#include "engine/world_words.h"
#include "platform/tokenizer.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/system.h"
#include "src/script_memory.h"
#include "src/system/section_lines.h"
#include "src/system/system_state.h"

// Fails when the world already holds an instance array or n lies outside
// 0..kScriptMaxSectionCount. A count of 0 still allocates one record, so a null array always means
// failure here, but the capacity stays 0 and script_instance_create refuses to use it.
bool script_instances_alloc(World* world, int32_t n) {
  if (world->instances || n < 0 || n > kScriptMaxSectionCount) return false;
  world->instances = static_cast<ScriptInstance*>(script_alloc(sizeof(ScriptInstance) * static_cast<size_t>(n > 0 ? n : 1)));
  if (!world->instances) return false;
  world->instance_capacity = n;
  world->instance_count = 0;
  return true;
}

// The program is found or compiled by script_program_get, and the instance takes the next slot of
// the loading world. The count grows only after the last step that can fail, so a failed symbol
// copy leaves the slot to the next call.
ScriptInstance* script_instance_create(const char* program_name) {
  World* world = script_loading_world();
  if (!world || world->instance_count >= world->instance_capacity) return nullptr;
  ScriptProgram* program = script_program_get(program_name);
  if (!program) return nullptr;
  int32_t index = world->instance_count;
  ScriptInstance* in = &world->instances[index];
  *in = ScriptInstance{};
  in->program = program;
  // Index 5 gives handle 5 in a level world and 0x8005 in the persistent one.
  in->handle = index | (script_world_is_persistent(world) ? kScriptPersistentHandle : 0);
  std::memcpy(in->name, program->name, sizeof in->name);
  in->flags = program->flags;
  // Code is shared through the program, but each instance owns its symbol table, so a value set in
  // one does not show in another.
  in->vars = scc_symtab_copy(program->symbols);
  if (!in->vars) return nullptr;
  ++world->instance_count;
  return in;
}

// The handle < 0 test matters: -1 also has the persistent bit set, and its masked index would be
// negative and pass the upper bound.
ScriptInstance* script_instance_from_handle(int32_t handle) {
  World* world = (handle & kScriptPersistentHandle) ? world_persistent : world_current;
  int32_t index = handle & ~kScriptPersistentHandle;
  if (!world || handle < 0 || index >= world->instance_count) return nullptr;
  return &world->instances[index];
}

// Frees what the instances own, their symbols and list, and then the array. Programs are left
// alone, as other instances may share them.
void script_free_instances(World* world) {
  for (int32_t i = 0; i < world->instance_count; ++i) {
    ScriptInstance* in = &world->instances[i];
    scc_symtab_free(in->vars);
    script_free(in->list);
  }
  script_free(world->instances);
  world->instances = nullptr;
  world->instance_count = world->instance_capacity = 0;
}

int script_instances_parse_section(World* world, int mode) {
  if (mode != 0) return 0;
  int32_t count = 0;
  if (!section_open(world_words.instances, &count)) return 0;
  if (count == 0) return 1;
  if (!script_instances_alloc(world, count)) return section_fail("the instances cannot be held");
  // Both script_instance_create and script_program_get pick their world through world_loading.
  // Failures below break out of the loop instead of returning, so the saved value is put back on
  // every path.
  World* saved = world_loading;
  world_loading = world;
  bool ok = true;
  for (;;) {
    if (!section_next_line()) {
      ok = section_fail("the instances section has no end");
      break;
    }
    if (section_is_end()) break;
    if (tok_count() < 2) {
      ok = section_fail("an instances line needs an index and a program name");
      break;
    }
    ScriptInstance* in = script_instance_create(tok_pairs()[1].value);
    if (!in) continue;
    // Words 2, 3, ... are the texts of the non-fixed declarations, in declaration order.
    int32_t slot = 0;
    // Texts that the line leaves out stay empty from creation, and start_level_instance then falls
    // back to the declaration's default.
    for (int32_t word = 2; word < tok_count() && slot < kScriptMaxDecls; ++word) {
      std::strncpy(in->texts[slot++], tok_pairs()[word].value, kScriptNameMax);
    }
  }
  world_loading = saved;
  return ok ? 1 : 0;
}
