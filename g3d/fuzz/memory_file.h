// A services table whose files are one block of memory, so fuzz inputs reach
// the loaders without touching the disk. Every name opens the same block, for the
// library's binary readers and the platform's line tokenizer alike.
// Included by one fuzz program each.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "g3d/services.h"
#include "platform/host_services.h"
#include "platform/runtime.h"

namespace memory_file {

struct Block {
  const uint8_t* data;
  size_t size;
  size_t at;
};

inline HostServices table;
inline Block block;

inline HostFile Open(const char*, const char*) {
  block.at = 0;
  return &block;
}
inline int Close(HostFile) { return 0; }
inline size_t Read(HostFile, void* buffer, size_t count) {
  size_t n = block.size - block.at < count ? block.size - block.at : count;
  if (n) std::memcpy(buffer, block.data + block.at, n);
  block.at += n;
  return n;
}
inline char* ReadLine(HostFile, char* buffer, int max) {
  if (block.at >= block.size || max <= 1) return nullptr;
  int n = 0;
  while (n < max - 1 && block.at < block.size) {
    char c = char(block.data[block.at++]);
    buffer[n++] = c;
    if (c == '\n') break;
  }
  buffer[n] = 0;
  return buffer;
}
inline int AtEnd(HostFile) { return block.at >= block.size; }
inline long Tell(HostFile) { return long(block.at); }
inline int Seek(HostFile, long offset, int whence) {
  long base = whence == 0 ? 0 : whence == 1 ? long(block.at) : long(block.size);
  long to = base + offset;
  if (to < 0) return -1;
  block.at = size_t(to) > block.size ? block.size : size_t(to);
  return 0;
}
inline int Silent(const char*) { return 0; }

}  // namespace memory_file

// Points g3d_services and the runtime's services (which the tokenizer opens
// files through) at a table over the block (defaults for everything else,
// diagnostics silenced). The block must outlive the loads.
inline void fuzz_use_memory_file(const uint8_t* data, size_t size) {
  using namespace memory_file;
  static bool filled = false;
  if (!filled) {
    sys_services_fill_defaults(&table);
    table.Open = Open;
    table.Close = Close;
    table.Read = Read;
    table.ReadLine = ReadLine;
    table.AtEnd = AtEnd;
    table.Tell = Tell;
    table.Seek = Seek;
    table.ReportMessage = Silent;
    sys_startup(&table);
    filled = true;
  }
  block = Block{data, size, 0};
  g3d_services = &table;
}
