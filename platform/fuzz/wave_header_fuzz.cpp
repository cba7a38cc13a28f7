// Feeds arbitrary bytes to the sample header reader through a memory stream.
#include <cstdint>
#include <cstring>

#include "sound/wave_header.h"

namespace {

struct MemoryFile {
  const uint8_t* data;
  size_t size;
  size_t at;
};

// Gives at most what is left: at 8 of 10 bytes, a request for 4 returns 2. A position at or past
// the end returns 0.
size_t mem_read(HostFile f, void* out, size_t n) {
  auto* m = static_cast<MemoryFile*>(f);
  size_t k = m->at < m->size ? (m->size - m->at < n ? m->size - m->at : n) : 0;
  std::memcpy(out, m->data + m->at, k);
  m->at += k;
  return k;
}
long mem_tell(HostFile f) { return static_cast<long>(static_cast<MemoryFile*>(f)->at); }
// A target before the start fails and keeps the old position; one past the end is accepted, and
// mem_read then finds nothing there.
int mem_seek(HostFile f, long offset, int whence) {
  auto* m = static_cast<MemoryFile*>(f);
  long base = whence == 0 ? 0 : whence == 1 ? static_cast<long>(m->at) : static_cast<long>(m->size);
  if (base + offset < 0) return -1;
  m->at = static_cast<size_t>(base + offset);
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HostServices s{};
  s.Read = mem_read;
  s.Tell = mem_tell;
  s.Seek = mem_seek;
  MemoryFile file{data, size, 0};
  WaveInfo info;
  if (wave_read_header(s, &file, &info)) {
    // Added in 64 bits, because a 32-bit sum could wrap to a small value and pass.
    if (static_cast<uint64_t>(info.data_offset) + info.data_bytes > size) __builtin_trap();
  }
  return 0;
}
