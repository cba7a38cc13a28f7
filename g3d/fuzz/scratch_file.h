// Fuzz inputs written to one scratch file per process, for loaders opened by
// file name through the real file system (memory_file.h serves the same loaders
// from memory).
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// The scratch file's path, or an empty text when it cannot be written.
inline std::string fuzz_write_scratch(const uint8_t* data, size_t size, const char* extension) {
  static const std::string path = "/tmp/ws_g3d_fuzz_" + std::to_string(getpid()) + extension;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return std::string();
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}
