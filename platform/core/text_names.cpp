/*
 * Compares names without regard to ASCII case and moves pointers to the extension or file name
 * inside a path, leaving them unchanged when no separator is found.
 */
#include "platform/text_names.h"

namespace {

int fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

const char* after_last_of(const char* text, const char* separators) {
  const char* found = nullptr;
  for (const char* p = text; *p; ++p)
    for (const char* s = separators; *s; ++s)
      if (*p == *s) found = p;
  return found;
}

}  // namespace

int TextCompareNoCase(const char* a, const char* b) {
  if (!a) a = "";
  if (!b) b = "";
  for (;; ++a, ++b) {
    int ca = fold(static_cast<unsigned char>(*a));
    int cb = fold(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

// A null equals nothing here, not even another null, though TextCompareNoCase treats it as empty.
bool TextEqualsNoCase(const char* a, const char* b) {
  return a && b && TextCompareNoCase(a, b) == 0;
}

// Stops on the dot itself: a.tar.gz gives .gz.
void FindExtension(const char** name) {
  if (const char* dot = after_last_of(*name, ".")) *name = dot;
}

void FindExtension(char** name) {
  const char* p = *name;
  // The type of &p picks the const overload, so this does not recurse.
  FindExtension(&p);
  *name += p - *name;
}

void FindFileNamePart(const char** path) {
  if (const char* sep = after_last_of(*path, "\\/:")) *path = sep + 1;
}

void FindFileNamePart(char** path) {
  const char* p = *path;
  FindFileNamePart(&p);
  *path += p - *path;
}
