/*
 * Formats "name(line): message" into one shared static buffer and passes it to the caller's output
 * function, holding the global lock until that function returns.
 */
#include <cstdarg>
#include <cstdio>

#include "platform/global_lock.h"
#include "platform/runtime.h"

namespace {

constexpr int kTraceBytes = 1800;
char trace_buffer[kTraceBytes];  // used only under the global lock

}  // namespace

int sys_trace(int (*output)(const char*), const char* source_path, int line, const char* format, ...) {
  if (!output) return 0;
  GlobalLockGuard lock;
  int used = std::snprintf(trace_buffer, kTraceBytes, "%s(%d): ",
                           sys_path_base_name(source_path ? source_path : ""), line);
  if (used < 0) used = 0;
  // snprintf returns the length it wanted, so a prefix that fills the buffer is sent cut short,
  // without the message.
  if (used < kTraceBytes - 1) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(trace_buffer + used, static_cast<size_t>(kTraceBytes - used), format, args);
    va_end(args);
  }
  output(trace_buffer);
  return 0;
}
