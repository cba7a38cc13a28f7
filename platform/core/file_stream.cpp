/*
 * Wraps C streams as opaque handles. A handle points to a heap SysStream that sys_file_open
 * creates and sys_file_close frees, so it is dead after closing. Reading, writing, seeking and
 * telling fetch the FILE through stream_of, which passes a null handle on as null, so they fail
 * quietly on it.
 */
#include "platform/file_stream.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/global_lock.h"

namespace {

struct SysStream {
  FILE* file;
  bool text;  // opened without 'b': line reads fold CR LF to LF
};

FILE* stream_of(HostFile handle) { return handle ? static_cast<SysStream*>(handle)->file : nullptr; }

}  // namespace

HostFile sys_file_open(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  FILE* file = std::fopen(name, mode);
  if (!file) return nullptr;
  // Without memory for the wrapper the file is closed again and the null stream is returned.
  auto* stream = new (std::nothrow) SysStream{file, std::strchr(mode, 'b') == nullptr};
  if (!stream) std::fclose(file);
  return stream;
}

int sys_file_close(HostFile handle) {
  if (!handle) return 0;
  auto* stream = static_cast<SysStream*>(handle);
  std::fclose(stream->file);
  delete stream;
  return 0;
}

size_t sys_file_read(HostFile handle, void* buffer, size_t count) {
  FILE* file = stream_of(handle);
  return file ? std::fread(buffer, 1, count, file) : 0;
}

size_t sys_file_write(HostFile handle, const void* buffer, size_t count) {
  FILE* file = stream_of(handle);
  return file ? std::fwrite(buffer, 1, count, file) : 0;
}

// Like fgets, but in text mode CR LF counts as one character: with max 4, the bytes a, b, CR, LF
// come back whole as a, b, LF. A CR without a following LF is kept.
char* sys_file_gets(HostFile handle, char* buffer, int max) {
  FILE* file = stream_of(handle);
  if (!file || !buffer || max < 2) return nullptr;
  bool text = static_cast<SysStream*>(handle)->text;
  int n = 0;
  while (n < max - 1) {
    int c = std::getc(file);
    if (c == EOF) break;
    if (c == '\r' && text) {
      // A CR LF pair becomes one LF, even with a single byte of room left.
      int next = std::getc(file);
      if (next == '\n')
        c = '\n';
      else if (next != EOF)
        std::ungetc(next, file);
    }
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // Nothing was read, so the answer is null; a last line without a line feed is still returned.
  if (n == 0) return nullptr;
  buffer[n] = 0;
  return buffer;
}

int sys_file_op_buf_n(HostFile handle, void* a, size_t b) {
  // Capped, so a huge size does not turn into a negative int.
  int max = b > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(b);
  return sys_file_gets(handle, static_cast<char*>(a), max) != nullptr;
}

int sys_file_eof(HostFile handle) {
  FILE* file = stream_of(handle);
  return file ? std::feof(file) != 0 : 1;
}

long sys_file_tell(HostFile handle) {
  FILE* file = stream_of(handle);
  return file ? std::ftell(file) : -1;
}

int sys_file_seek(HostFile handle, long offset, int whence) {
  FILE* file = stream_of(handle);
  if (!file) return -1;
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (whence < 0 || whence > 2) return -1;
  return std::fseek(file, offset, kWhence[whence]) == 0 ? 0 : -1;
}

int sys_file_printf(HostFile handle, const char* format, ...) {
  GlobalLockGuard lock;
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  char small[1800];
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  int result = -1;
  if (n >= 0) {
    const char* bytes = small;
    std::vector<char> large;
    // n leaves out the terminator, so 1799 characters still fit and 1800 need the vector.
    if (static_cast<size_t>(n) >= sizeof small) {
      large.resize(static_cast<size_t>(n) + 1);
      std::vsnprintf(large.data(), large.size(), format, again);
      bytes = large.data();
    }
    size_t written = sys_file_write(handle, bytes, static_cast<size_t>(n));
    // A short write gives -1, not a partial count.
    if (written == static_cast<size_t>(n)) result = n;
  }
  va_end(again);
  return result;
}
