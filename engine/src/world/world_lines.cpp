#include "world_lines.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/world.h"
#include "engine/world_words.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"

namespace {

// A raw line is split in this copy so that the tokenizer's own line stays as read.
char raw_copy[kTokLineMax + 1];

bool plain(int i) { return tok_pairs()[i].key == tok_pairs()[i].value; }

bool parse_long(const char* text, int base, long long* value) {
  if (!*text) return false;
  char* end;
  errno = 0;
  long long v = std::strtoll(text, &end, base);
  if (*end || errno) return false;
  *value = v;
  return true;
}

bool parse_real(const char* text, float* value) {
  if (!*text) return false;
  char* end;
  float v = std::strtof(text, &end);
  if (*end) return false;
  *value = v;
  return true;
}

bool keyword_line(WorldLines* in, const char* what) {
  if (tok_count() > 0 && world_find_section(tok_pairs()[0].key) >= 0)
    return wl_fail(in, "%s missing: section '%s' starts here", what, tok_pairs()[0].key);
  return true;
}

}  // namespace

void wl_start(WorldLines* in) { in->ok = true; }

bool wl_fail(WorldLines* in, const char* format, ...) {
  if (!in->ok) return false;
  char message[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  SYS_REPORT("%s(%d): %s", tok_file_name(), tok_line_number(), message);
  in->ok = false;
  return false;
}

bool wl_raw(WorldLines* in, const char* what) {
  if (!in->ok) return false;
  if (!tok_next_raw()) return wl_fail(in, "file ends before the %s", what);
  std::strncpy(raw_copy, tok_raw_line(), kTokLineMax);
  raw_copy[kTokLineMax] = 0;
  tok_split(raw_copy);
  return keyword_line(in, what);
}

bool wl_tokens(WorldLines* in, const char* what) {
  if (!in->ok) return false;
  do {
    if (!tok_next()) return wl_fail(in, "file ends before the %s", what);
  } while (tok_count() == 0);
  return keyword_line(in, what);
}

bool wl_count(WorldLines* in, int32_t* count, const char* what) {
  if (!wl_raw(in, what)) return false;
  return wl_index(in, 0, 0, WORLD_COUNT_MAX, count, what);
}

bool wl_reals(WorldLines* in, float* values, int n, const char* what) {
  if (!wl_raw(in, what)) return false;
  if (wl_leading_numbers() < n) return wl_fail(in, "%s: %d values, expected %d", what, wl_leading_numbers(), n);
  for (int i = 0; i < n; ++i) wl_real(in, i, &values[i], what);
  return in->ok;
}

int wl_token_count() { return tok_count(); }
const char* wl_word(int i) { return i < tok_count() ? tok_pairs()[i].key : ""; }

int wl_leading_numbers() {
  int n = 0;
  while (n < tok_count() && plain(n) && wl_is_number(tok_pairs()[n].key)) ++n;
  return n;
}

bool wl_is_number(const char* text) {
  float v;
  return parse_real(text, &v);
}

bool wl_int(WorldLines* in, int i, int32_t* value, const char* what) {
  if (!in->ok) return false;
  long long v;
  if (i >= tok_count() || !plain(i) || !parse_long(tok_pairs()[i].key, 10, &v) || v < INT32_MIN ||
      v > INT32_MAX)
    return wl_fail(in, "%s is not an integer", what);
  *value = static_cast<int32_t>(v);
  return true;
}

bool wl_index(WorldLines* in, int i, int32_t lo, int32_t hi, int32_t* value, const char* what) {
  int32_t v;
  if (!wl_int(in, i, &v, what)) return false;
  if (v < lo || v > hi) return wl_fail(in, "%s %d outside %d..%d", what, v, lo, hi);
  *value = v;
  return true;
}

bool wl_flags(WorldLines* in, int i, uint32_t* value, const char* what) {
  if (!in->ok) return false;
  long long v = -1;
  const char* text = i < tok_count() && plain(i) ? tok_pairs()[i].key : "";
  bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  bool read = hex ? parse_long(text + 2, 16, &v) : parse_long(text, 10, &v);
  if (!read || v < 0 || v > UINT32_MAX) return wl_fail(in, "%s is not a flag word", what);
  *value = static_cast<uint32_t>(v);
  return true;
}

bool wl_real(WorldLines* in, int i, float* value, const char* what) {
  if (!in->ok) return false;
  if (i >= tok_count() || !plain(i) || !parse_real(tok_pairs()[i].key, value))
    return wl_fail(in, "%s is not a number", what);
  return true;
}

void wl_fold_name(char (&out)[32], const char* name) {
  std::memset(out, 0, sizeof(out));
  for (int i = 0; i < 31 && name[i]; ++i) {
    char c = name[i];
    out[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
}
