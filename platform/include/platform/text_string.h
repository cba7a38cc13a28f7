// The growable text of the host half: paths, names, keys, values, list entries.
// Storage comes from the runtime's host services table (Allocate, Reallocate,
// Free), so an allocation failure ends where every other one does.
#pragma once
#include <cstdint>

// Invariants: text null => length and capacity 0; text non-null =>
// length < capacity and text[length] == 0. Every operation that must grow the
// block and cannot leaves the string exactly as it was.
class TextString {
 public:
  int32_t length = 0;    // characters in use, terminator not counted
  int32_t capacity = 0;  // bytes allocated, 0 when there is no text
  char* text = nullptr;

  TextString() = default;
  TextString(const char* source, int32_t n) { AssignText(source, n); }
  TextString(const TextString& other) { AssignText(other.text, other.length); }
  TextString& operator=(const TextString& other) {
    Assign(other);
    return *this;
  }
  ~TextString() { Release(); }

  // Release any text, then assign (n = 0: the whole text).
  void ConstructFromText(const char* source, int32_t n);
  void ConstructCopy(const TextString& other);

  // Frees the text; a string without text is left alone.
  void Release();

  // Copies at most n characters (n = 0: up to the terminator). A null source
  // empties the string but keeps its block. A source that starts inside this
  // string's own text is ignored: a string cannot be assigned a part of itself.
  void AssignText(const char* source, int32_t n);
  void Assign(const TextString& other) { AssignText(other.text, other.length); }
  void AssignCStr(const char* source) { AssignText(source, 0); }

  // Appends at most n characters (n = 0: the whole text); null does nothing.
  void Append(const char* source, int32_t n);

  // Inserts n characters (n = 0: the whole text; never more than the source
  // holds) at position 0..length; other positions do nothing. The source must
  // not lie inside this string's own block.
  void Insert(int32_t position, const char* source, int32_t n);

  // Removes [from, to); `to` is clipped to the length. Nothing happens when the
  // string is empty, from < 0, from >= to or from >= length.
  void Erase(int32_t from, int32_t to);

  // Makes room for n characters and the terminator. The block is reallocated to
  // exactly n + 1 bytes when that is at least the capacity or below half of it.
  // True when the capacity holds n + 1 bytes afterwards; a failed reallocation
  // changes nothing.
  bool Reserve(int32_t n);
};
