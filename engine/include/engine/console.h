// The engine's text output and its registry of debug commands. Lines go to the
// host's print hook when one is set, else into a ring of time-stamped lines.
#pragma once
#include <cstdint>

struct NameHash;
struct ConsoleCommand;

// A command's function gets its own record and the text after its name.
using ConsoleCommandFn = int (*)(ConsoleCommand* command, const char* text);
using ConsoleHook = int (*)(const char* text);

struct ConsoleCommand {
  char name[32];  // 31 characters and a terminator
  ConsoleCommandFn function;
  int32_t argument;
};

constexpr int32_t kConsoleRingSlots = 32;
constexpr int32_t kConsoleLineChars = 127;

struct ConsoleLine {
  char text[kConsoleLineChars + 1];
  uint32_t stamp;  // sys_timer_ms when printed
};

// The valid lines follow the oldest slot up to the newest, so a ring holds
// capacity - 1 lines.
struct ConsoleRing {
  ConsoleLine lines[kConsoleRingSlots];
  int32_t capacity;  // 0 until con_ring_init
  int32_t oldest;
  int32_t newest;
  int32_t seen;  // newest line when the last frame ended
};

extern ConsoleRing con_ring;
extern bool con_ring_enabled;
extern ConsoleHook con_print_hook;
extern ConsoleHook con_status_hook;

extern ConsoleCommand* con_commands;
extern int32_t con_command_count;
extern int32_t con_command_capacity;
extern NameHash* con_command_hash;  // name -> record, 2 x capacity buckets
extern bool con_initialised;

// The table of `capacity` commands; when it cannot be made nothing else happens.
// Otherwise both hooks are cleared and the commands registered.
void con_init(int32_t capacity);
void con_shutdown();
// The table and its hash; on failure neither is kept and the result is false.
bool con_commands_alloc(int32_t n);
void con_commands_free();
// false when the table is full (or absent); the name is cut to 31 characters.
bool con_register_command(ConsoleCommandFn function, const char* name, int32_t argument);
// The console commands, registered through the engine entry that fills them.
void con_register_commands();
// The command of that exact name, or null.
ConsoleCommand* con_find_command(const char* name);

// A ring of n slots (at most 32), emptied.
void con_ring_init(int32_t n);
void con_ring_disable();
int con_set_hooks(ConsoleHook print_hook, ConsoleHook status_hook);

// The hook's result with a print hook. Otherwise the line (its first 127
// characters) becomes the ring's newest, dropping the oldest when full, and the
// result is its stamp; before con_ring_init it is dropped (0).
int con_print(const char* text);
int con_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The status hook's result, or 0 without one.
int con_print_status(const char* text);
void con_mark_seen();

// Lines held by the ring, and line i of them (0 the oldest).
int32_t con_ring_line_count();
const ConsoleLine* con_ring_line(int32_t i);

// Runs a typed line: its first word names the command, the rest (leading
// blanks skipped) is its text. The command's result; 0 for a blank line, and
// for a name not registered after printing that it is unknown.
int con_execute(const char* line);
