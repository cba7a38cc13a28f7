/*
 * Stores the console commands and routes console text. Commands sit in a fixed table allocated
 * once by con_commands_alloc, with a name hash whose values point into it, so the table must exist
 * before anything registers. Printed text goes to the host's print hook if one is set and
 * otherwise into a ring of recent lines. Status text goes to its own hook or is dropped.
 */
#include "engine/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/entries.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"

ConsoleRing con_ring;
bool con_ring_enabled = false;
ConsoleHook con_print_hook = nullptr;
ConsoleHook con_status_hook = nullptr;

ConsoleCommand* con_commands = nullptr;
int32_t con_command_count = 0;
int32_t con_command_capacity = 0;
NameHash* con_command_hash = nullptr;
bool con_initialised = false;

void con_init(int32_t capacity) {
  if (!con_commands_alloc(capacity)) return;
  // Clears both hooks, so a host has to set its own after con_init.
  con_set_hooks(nullptr, nullptr);
  con_register_commands();
  con_initialised = true;
}

void con_shutdown() {
  con_commands_free();
  con_initialised = false;
}

// Replaces any earlier table, even when it then fails. Either both table and hash exist afterwards
// or neither does.
bool con_commands_alloc(int32_t n) {
  con_commands_free();
  if (n < 1) return false;
  HostServices* services = sys_services();
  auto* table = static_cast<ConsoleCommand*>(services->Allocate(sizeof(ConsoleCommand) * size_t(n)));
  NameHash* hash = table ? hash_create(2 * n) : nullptr;
  if (!hash) {
    services->Free(table);
    return false;
  }
  std::memset(table, 0, sizeof(ConsoleCommand) * size_t(n));
  con_commands = table;
  con_command_hash = hash;
  con_command_capacity = n;
  con_command_count = 0;
  return true;
}

void con_commands_free() {
  // The hash goes first because its values point into the table freed next.
  if (con_command_hash) hash_destroy(con_command_hash);
  sys_services()->Free(con_commands);
  con_command_hash = nullptr;
  con_commands = nullptr;
  con_command_capacity = 0;
  con_command_count = 0;
}

bool con_register_command(ConsoleCommandFn function, const char* name, int32_t argument) {
  if (!con_commands || con_command_count >= con_command_capacity || !name) return false;
  ConsoleCommand* record = &con_commands[con_command_count];
  // A long name is cut to the field, and the hash is keyed by the cut form.
  std::snprintf(record->name, sizeof record->name, "%s", name);
  record->function = function;
  record->argument = argument;
  // The count goes up only after the insert succeeds, so a refused record is cleared and its slot
  // is used by the next registration.
  if (!hash_insert(con_command_hash, record->name, record)) {
    *record = ConsoleCommand{};
    return false;
  }
  ++con_command_count;
  return true;
}

void con_register_commands() { eng_entries.register_console_commands(); }

ConsoleCommand* con_find_command(const char* name) {
  if (!con_command_hash || !name) return nullptr;
  return static_cast<ConsoleCommand*>(hash_find(con_command_hash, name));
}

void con_ring_init(int32_t n) {
  con_ring = ConsoleRing{};
  // Clamped to 0 through kConsoleRingSlots; 0 makes con_print drop its text when no hook is set.
  con_ring.capacity = n < 0 ? 0 : n > kConsoleRingSlots ? kConsoleRingSlots : n;
  con_ring_enabled = true;
}

void con_ring_disable() { con_ring_enabled = false; }

int con_set_hooks(ConsoleHook print_hook, ConsoleHook status_hook) {
  con_print_hook = print_hook;
  con_status_hook = status_hook;
  return 1;
}

// Returns the hook's result, the line's time stamp, or 0 when the ring has no capacity. Null
// prints as an empty line.
int con_print(const char* text) {
  if (!text) text = "";
  if (con_print_hook) return con_print_hook(text);
  ConsoleRing& ring = con_ring;
  if (ring.capacity == 0) return 0;
  ring.newest = (ring.newest + 1) % ring.capacity;
  // The slot at oldest counts as empty, so a ring of 4 holds 3 lines. After three prints newest is
  // 3 and oldest 0; the fourth wraps newest to 0 and pushes oldest to 1, which drops the first
  // line.
  if (ring.newest == ring.oldest) ring.oldest = (ring.oldest + 1) % ring.capacity;
  ConsoleLine& line = ring.lines[ring.newest];
  std::snprintf(line.text, sizeof line.text, "%s", text);
  line.stamp = sys_timer_ms();
  return static_cast<int>(line.stamp);
}

int con_printf(const char* format, ...) {
  // Longer text is cut at 1023 characters.
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return con_print(text);
}

int con_print_status(const char* text) { return con_status_hook ? con_status_hook(text) : 0; }

void con_mark_seen() { con_ring.seen = con_ring.newest; }

int32_t con_ring_line_count() {
  if (con_ring.capacity == 0) return 0;
  return (con_ring.newest - con_ring.oldest + con_ring.capacity) % con_ring.capacity;
}

const ConsoleLine* con_ring_line(int32_t i) {
  if (i < 0 || i >= con_ring_line_count()) return nullptr;
  return &con_ring.lines[(con_ring.oldest + 1 + i) % con_ring.capacity];
}
