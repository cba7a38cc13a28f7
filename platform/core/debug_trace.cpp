/*
 * Writes formatted trace lines to stderr while verbose is on; the WS_VERBOSE variable is read
 * once, at first use, and sys_set_verbose overrides it afterwards.
 */
#include "platform/debug_trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool verbose_from_environment() {
  const char* v = std::getenv("WS_VERBOSE");
  return v && std::strcmp(v, "1") == 0;
}

std::atomic<bool>& verbose() {
  static std::atomic<bool> on{verbose_from_environment()};
  return on;
}

}  // namespace

void sys_set_verbose(bool on) { verbose() = on; }
bool sys_is_verbose() { return verbose(); }

void DebugTrace(const char* format, ...) {
  if (!verbose() || !format) return;
  va_list args;
  va_start(args, format);
  // Measuring consumes args, so the second pass needs its own copy.
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n >= 0) {
    // One write per line, so lines of several threads never interleave.
    std::vector<char> line(static_cast<size_t>(n) + 2);
    std::vsnprintf(line.data(), line.size(), format, again);
    // The added line feed replaces the terminator, since fwrite goes by length.
    if (n == 0 || line[n - 1] != '\n') line[n++] = '\n';
    std::fwrite(line.data(), 1, static_cast<size_t>(n), stderr);
  }
  va_end(again);
}
