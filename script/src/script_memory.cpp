/*
 * Wraps the host services' allocator with zero filling and builds the string copies on top, so
 * blocks from here go back through script_free.
 */
#include "src/script_memory.h"

#include <cstring>

#include "platform/runtime.h"

void* script_alloc(size_t size) {
  void* block = sys_services()->Allocate(size);
  if (block) std::memset(block, 0, size);
  return block;
}

void script_free(void* block) {
  if (block) sys_services()->Free(block);
}

char* script_strdup(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  char* copy = static_cast<char*>(script_alloc(n + 1));
  // The terminator comes from script_alloc's zero fill, so n bytes suffice.
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

char* script_strdup_folded(const char* text) {
  char* copy = script_strdup(text);
  if (copy) {
    for (char* p = copy; *p; ++p) {
      if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    }
  }
  return copy;
}
