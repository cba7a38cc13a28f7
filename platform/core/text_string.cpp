/*
 * A growable string that owns one heap block from the host services, or none while text is null.
 * Assigning, appending and inserting measure the source, call Reserve for room and only then
 * change the text, so a failed allocation leaves the old content in place. The capacity counts the
 * terminator as well as the text.
 */
#include "platform/text_string.h"

#include <cstring>

#include "platform/runtime.h"

namespace {

// Characters of `source` up to n or its terminator, whichever comes first.
int32_t bounded_length(const char* source, int32_t n) {
  // A count of zero or less asks for the whole string.
  if (n <= 0) return static_cast<int32_t>(std::strlen(source));
  return static_cast<int32_t>(strnlen(source, static_cast<size_t>(n)));
}

}  // namespace

void TextString::ConstructFromText(const char* source, int32_t n) {
  Release();
  AssignText(source, n);
}

void TextString::ConstructCopy(const TextString& other) {
  // Copying onto itself would free the text before reading it.
  if (&other == this) return;
  Release();
  AssignText(other.text, other.length);
}

void TextString::Release() {
  if (!text) return;
  sys_services()->Free(text);
  text = nullptr;
  length = 0;
  capacity = 0;
}

bool TextString::Reserve(int32_t n) {
  if (n < 0 || n == INT32_MAX) return false;
  int32_t need = n + 1;
  // Grows when needed and shrinks when less than half would be used: with capacity 100, a need of
  // 50 to 99 keeps the block, while 49 or 100 reallocates.
  if (need >= capacity || need < static_cast<int32_t>(static_cast<uint32_t>(capacity) / 2)) {
    HostServices* host = sys_services();
    void* block = text ? host->Reallocate(text, static_cast<size_t>(need))
                       : host->Allocate(static_cast<size_t>(need));
    if (block) {
      if (!text) static_cast<char*>(block)[0] = 0;  // a new block holds the empty text
      text = static_cast<char*>(block);
      capacity = need;
    }
  }
  // A failed shrink still succeeds, because the old block is large enough.
  return text != nullptr && capacity >= need;
}

void TextString::AssignText(const char* source, int32_t n) {
  if (text && source >= text && source <= text + length) return;
  if (!source) {
    length = 0;
    if (text) text[0] = 0;
    return;
  }
  int32_t count = bounded_length(source, n);
  if (!Reserve(count)) return;
  std::memcpy(text, source, static_cast<size_t>(count));
  length = count;
  text[length] = 0;
}

void TextString::Append(const char* source, int32_t n) {
  if (!source) return;
  int32_t count = bounded_length(source, n);
  if (count > INT32_MAX - 1 - length || !Reserve(length + count)) return;
  std::memcpy(text + length, source, static_cast<size_t>(count));
  length += count;
  text[length] = 0;
}

void TextString::Insert(int32_t position, const char* source, int32_t n) {
  if (!source || position < 0 || position > length) return;
  int32_t count = bounded_length(source, n);
  if (count > INT32_MAX - 1 - length || !Reserve(length + count)) return;
  // The extra 1 moves the terminator along; the ranges may overlap, hence memmove.
  std::memmove(text + position + count, text + position, static_cast<size_t>(length - position + 1));
  std::memcpy(text + position, source, static_cast<size_t>(count));
  length += count;
}

void TextString::Erase(int32_t from, int32_t to) {
  if (to > length) to = length;
  if (!text || length == 0 || from < 0 || from >= to || from >= length) return;
  // The character at to survives: abcdef with 1 and 3 leaves adef.
  std::memmove(text + from, text + to, static_cast<size_t>(length - to + 1));
  length -= to - from;
}
