// What the front end adds to the language: 35 command names, registered after
// the natives with the front end's handlers (or, in the tools, with stand-ins
// that take their arguments and answer zero), the item natives its commands run
// on the calling instance, the interaction value, and sleeping for a line.
#pragma once
#include <cstdint>

#include "script/natives.h"

struct ScriptSymbolTable;

inline constexpr int32_t kHostCommandCount = 35;

// One command: its script name, its arguments first to last (the kinds of the
// native tables), its result ("-" for none: int, real or vector otherwise) and
// what it does, for the reference page.
struct HostCommandRow {
  const char* name;
  const char* arguments;
  const char* result;
  const char* effect;
};

// In registration order; entry 27 is the interaction value native.
extern const HostCommandRow kHostCommands[kHostCommandCount];
inline constexpr int32_t kHostCommandProbeValue = 27;

// Registers every name with handlers[i]; a null handler gets the stand-in.
void script_register_host_commands(ScriptSymbolTable* table, const ScriptNative* handlers);
// Every name with its stand-in, the interaction value with its native.
void script_register_host_command_stand_ins(ScriptSymbolTable* table);
// The stand-in of command i: pops its arguments, pushes zero of its result kind.
ScriptNative script_host_command_stand_in(int32_t i);
// The reference page (docs/formats/script-commands.md).
void script_host_commands_page(void (*write)(const char* text, void* user), void* user);

// Pops object, kind, count; sets a player's count of kind 0..49 (pushes nothing).
void nat_attr_set(ScriptInstance* instance);
// Pops object, kind, amount; adds to a player's count and pushes the new count (0.0 otherwise).
void nat_attr_add(ScriptInstance* instance);
// Pops object, kind, on; enables or disables a player's kind 0..49 (pushes nothing).
void nat_attr_set_flag(ScriptInstance* instance);
// Pushes the integer carried by the current interaction.
void nat_probe_value(ScriptInstance* instance);

// Puts the instance to sleep for `ms` of game time (state 2); a sleeping
// instance woken with script_instance_wake runs again at its next tick.
void script_instance_sleep(ScriptInstance* instance, int32_t ms);
void script_instance_wake(ScriptInstance* instance);
