/*
 * Small helpers for paths, time, logarithms and files, independent of one another.
 */
#include <sys/stat.h>

#include <climits>
#include <cstdio>

#include "platform/file_stream.h"
#include "platform/runtime.h"

const char* sys_path_base_name(const char* path) {
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/') base = p + 1;
  return base;
}

uint32_t sys_timer_ms() { return sys_services()->Ticks(); }

// 10 halves to 5, 2, 1 and gives 3; anything below 2 gives 0.
int sys_floor_log2(int32_t n) {
  int halvings = 0;
  while (n > 1) {
    n >>= 1;
    ++halvings;
  }
  return halvings;
}

// A missing, unreadable or non-regular file reports 0, the same as an empty one; larger sizes are
// capped at INT32_MAX.
int32_t sys_file_size(const char* name) {
  struct stat info;
  if (!name || stat(name, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  HostFile file = sys_file_open(name, "rb");
  if (!file) return 0;
  long size = sys_file_seek(file, 0, 2) == 0 ? sys_file_tell(file) : 0;
  sys_file_close(file);
  if (size < 0) return 0;
  return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

// Answers the count written, not the byte.
int sys_file_putc(int byte, HostFile file) {
  unsigned char b = static_cast<unsigned char>(byte);
  return static_cast<int>(sys_services()->Write(file, &b, 1));
}
