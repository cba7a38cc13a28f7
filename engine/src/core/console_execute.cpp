/*
 * Runs one console line: it splits off the first word, looks it up as a command and hands the
 * handler the rest with leading blanks skipped.
 */
#include <cstring>

#include "engine/console.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

int con_execute(const char* line) {
  if (!line) return 0;
  while (blank(*line)) ++line;
  const char* end = line;
  while (*end && !blank(*end)) ++end;
  size_t length = size_t(end - line);
  if (length == 0) return 0;
  char name[sizeof ConsoleCommand{}.name] = {};
  std::memcpy(name, line, length < sizeof name - 1 ? length : sizeof name - 1);
  // A word too long for the name field is unknown outright; its cut form could otherwise match
  // another command.
  ConsoleCommand* command = length < sizeof name ? con_find_command(name) : nullptr;
  if (!command) {
    con_printf("unknown command %.*s", int(length > 64 ? 64 : length), line);
    return 0;
  }
  while (blank(*end)) ++end;
  // Without arguments the handler gets an empty string, not null.
  return command->function(command, end);
}
