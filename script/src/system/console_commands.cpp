// The developer commands on the script instances of the level world: trace
// and disable toggles and the list. The engine registers them through its
// entries.
#include <cstdlib>

#include "engine/console.h"
#include "engine/console_commands.h"
#include "engine/world.h"
#include "script/program.h"
#include "script/system.h"

namespace {

// The level world's instance named by the text, or null after printing why.
ScriptInstance* instance_of(const char* command, const char* text) {
  World* world = world_current;
  if (!world) {
    con_print(CON_NO_LEVEL);
    return nullptr;
  }
  char* end = nullptr;
  long n = text ? std::strtol(text, &end, 10) : 0;
  if (!text || end == text) {
    con_printf("usage: %s n (a script instance of the level)", command);
    return nullptr;
  }
  if (n < 0 || n >= world->instance_count) {
    con_printf("no script instance %ld: the level has %d", n, world->instance_count);
    return nullptr;
  }
  return &world->instances[n];
}

int toggle(ConsoleCommand* command, const char* text, int32_t flag, const char* on, const char* off) {
  ScriptInstance* in = instance_of(command->name, text);
  if (!in) return 0;
  in->flags ^= flag;
  con_printf("script %s %s", in->name, (in->flags & flag) ? on : off);
  return 1;
}

}  // namespace

int con_cmd_script_trace(ConsoleCommand* command, const char* text) {
  return toggle(command, text, kScriptTrace, "traced", "not traced");
}

int con_cmd_script_disable(ConsoleCommand* command, const char* text) {
  return toggle(command, text, kScriptDisabled, "disabled", "enabled");
}

int con_cmd_list_scripts(ConsoleCommand*, const char*) {
  World* world = world_current;
  if (!world) {
    con_print(CON_NO_LEVEL);
    return 0;
  }
  con_printf("%d script instances:", world->instance_count);
  for (int32_t i = 0; i < world->instance_count; ++i) {
    const ScriptInstance& in = world->instances[i];
    con_printf("%4d %-31s %-31s%s%s", i, in.name, in.program ? in.program->name : "-",
               (in.flags & kScriptDisabled) ? " disabled" : "", (in.flags & kScriptTrace) ? " traced" : "");
  }
  return 1;
}
