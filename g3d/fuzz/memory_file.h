// A services table whose files are blocks of memory, so fuzz inputs reach the
// loaders without touching the disk. By default every name opens the fuzz
// input, for the library's binary readers and the platform's line tokenizer
// alike; a program that loads files of several kinds at once sets a chooser
// that gives each name its own block. Each open file keeps its own position.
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
};

struct OpenFile {
  Block block;
  size_t at;
  bool open;
};

inline HostServices table;
inline Block input;
// The block a name opens; by default the fuzz input.
inline Block (*choose)(const char* name) = [](const char*) { return input; };
// Whether `name` ends in `extension` (with its dot) after at least one character.
inline bool has_extension(const char* name, const char* extension) {
  const size_t n = std::strlen(name), e = std::strlen(extension);
  return n > e && std::strcmp(name + n - e, extension) == 0;
}
inline OpenFile files[8];

inline OpenFile* F(HostFile file) { return static_cast<OpenFile*>(file); }

inline HostFile Open(const char* name, const char*) {
  for (OpenFile& f : files)
    if (!f.open) {
      f = OpenFile{choose(name), 0, true};
      return &f;
    }
  return nullptr;
}
inline int Close(HostFile file) {
  F(file)->open = false;
  return 0;
}
inline size_t Read(HostFile file, void* buffer, size_t count) {
  OpenFile* f = F(file);
  size_t n = f->block.size - f->at < count ? f->block.size - f->at : count;
  if (n) std::memcpy(buffer, f->block.data + f->at, n);
  f->at += n;
  return n;
}
inline char* ReadLine(HostFile file, char* buffer, int max) {
  OpenFile* f = F(file);
  if (f->at >= f->block.size || max <= 1) return nullptr;
  int n = 0;
  while (n < max - 1 && f->at < f->block.size) {
    char c = char(f->block.data[f->at++]);
    buffer[n++] = c;
    if (c == '\n') break;
  }
  buffer[n] = 0;
  return buffer;
}
inline int AtEnd(HostFile file) { return F(file)->at >= F(file)->block.size; }
inline long Tell(HostFile file) { return long(F(file)->at); }
inline int Seek(HostFile file, long offset, int whence) {
  OpenFile* f = F(file);
  long base = whence == 0 ? 0 : whence == 1 ? long(f->at) : long(f->block.size);
  long to = base + offset;
  if (to < 0) return -1;
  f->at = size_t(to) > f->block.size ? f->block.size : size_t(to);
  return 0;
}
inline int Silent(const char*) { return 0; }

}  // namespace memory_file

// Points g3d_services and the runtime's services (which the tokenizer opens
// files through) at a table over the blocks (defaults for everything else,
// diagnostics silenced). The input must outlive the loads; files a failed
// load left open are closed.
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
  for (OpenFile& f : files) f.open = false;
  input = Block{data, size};
  g3d_services = &table;
}
