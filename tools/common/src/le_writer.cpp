/*
 * Writes a finished buffer to disk in one go and reports failure at any step as one message.
 */
#include "tools/le_writer.h"

#include <cstdio>

bool WriteFileBytes(const char* path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::FILE* f = std::fopen(path, "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may only be written out by fclose, so its result counts too.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) *error = std::string(path) + ": cannot write";
  return ok;
}
