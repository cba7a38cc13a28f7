/*
 * Fetches the lines of a world file for the section parsers and turns their words into checked
 * numbers, reporting what is wrong with file name and line number. A parser calls wl_start, gets a
 * line through wl_raw or wl_tokens, then takes words from it by position. The current line lives
 * in the tokenizer, so fetching another replaces the words. The first wl_fail clears the ok flag;
 * from then on the fetching and converting calls return false without reading or reporting, so
 * callers can chain them and test once.
 */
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

// Field i of the current line when it is a plain word (no key=value), else null.
const char* plain_word(int i) {
  if (i >= tok_count()) return nullptr;
  const TokenPair& pair = tok_pairs()[i];
  return pair.key == pair.value ? pair.key : nullptr;
}

bool parse_long(const char* text, int base, long long* value) {
  // An empty text would otherwise pass as 0, since strtoll stops at once with end on the
  // terminator.
  if (!*text) return false;
  char* end;
  // strtoll sets errno on overflow but does not clear it, so an old error would make a good number
  // fail.
  errno = 0;
  long long v = std::strtoll(text, &end, base);
  if (*end || errno) return false;
  *value = v;
  return true;
}

// Overflow is not refused: 1e99 becomes infinity, and "inf" and "nan" are read too. Callers that
// need a finite value test for it themselves.
bool parse_real(const char* text, float* value) {
  if (!*text) return false;
  char* end;
  float v = std::strtof(text, &end);
  if (*end) return false;
  *value = v;
  return true;
}

// A keyword line holds only the keyword, a word of letters.
bool keyword_line(WorldLines* in, const char* what) {
  if (tok_count() != 1) return true;
  const char* first = tok_pairs()[0].key;
  // A line with one number, such as a count, is also a single word; the letter test keeps it from
  // being looked up as a section.
  bool letter = (*first >= 'a' && *first <= 'z') || (*first >= 'A' && *first <= 'Z');
  if (letter && world_find_section(first) >= 0)
    return wl_fail(in, "%s missing: section '%s' starts here", what, first);
  return true;
}

}  // namespace

void wl_start(WorldLines* in) { in->ok = true; }

namespace {

void report_line(const char* format, va_list args) {
  char message[256];
  std::vsnprintf(message, sizeof(message), format, args);
  SYS_REPORT("%s(%d): %s", tok_file_name(), tok_line_number(), message);
}

}  // namespace

// Reports without clearing ok, so reading goes on.
void wl_report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  report_line(format, args);
  va_end(args);
}

// Returns false in every case, so that a caller can fail and return in one statement. After the
// first failure it stays silent, which keeps follow-up errors from hiding the cause.
bool wl_fail(WorldLines* in, const char* format, ...) {
  if (!in->ok) return false;
  va_list args;
  va_start(args, format);
  report_line(format, args);
  va_end(args);
  in->ok = false;
  return false;
}

// Takes one raw line and does not loop past lines without words, as wl_tokens does.
bool wl_raw(WorldLines* in, const char* what) {
  if (!in->ok) return false;
  if (!tok_next_raw()) return wl_fail(in, "file ends before the %s", what);
  size_t length = std::strlen(tok_raw_line());
  std::memcpy(raw_copy, tok_raw_line(), length + 1);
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

// The count is word 0 of its own line. The ceiling of WORLD_COUNT_MAX bounds what callers allocate
// from it.
bool wl_count(WorldLines* in, int32_t* count, const char* what) {
  if (!wl_raw(in, what)) return false;
  return wl_index(in, 0, 0, WORLD_COUNT_MAX, count, what);
}

// Stops at the first word that is no number and reports how many came before: "1 2.5 x 4" with n =
// 4 gives "2 values, expected 4". Words past n are ignored.
bool wl_reals(WorldLines* in, float* values, int n, const char* what) {
  if (!wl_raw(in, what)) return false;
  for (int i = 0; i < n; ++i)
    if (const char* word = plain_word(i); !word || !parse_real(word, &values[i]))
      return wl_fail(in, "%s: %d values, expected %d", what, i, n);
  return true;
}

bool wl_block_open(WorldLines* in, const char* keyword, int32_t* count) {
  if (!wl_tokens(in, "block opening line")) return false;
  if (tok_count() != 3 || std::strcmp(wl_word(0), world_words.block_begin) != 0 ||
      std::strcmp(wl_word(1), keyword) != 0)
    return wl_fail(in, "expected '%s %s <count>'", world_words.block_begin, keyword);
  return wl_index(in, 2, 0, WORLD_COUNT_MAX, count, "count");
}

// False means the end word, the end of the file or an error; in->ok tells an error from the other
// two. On true, *lines already counts this item, so its index is *lines - 1.
bool wl_block_item(WorldLines* in, int32_t* lines, int32_t count) {
  if (!in->ok) return false;
  while (tok_next()) {
    if (tok_count() == 0) continue;
    if (std::strcmp(wl_word(0), world_words.block_end) == 0) return false;
    if (tok_count() == 1 && world_find_section(wl_word(0)) >= 0)
      return wl_fail(in, "block ends without '%s'", world_words.block_end);
    if (*lines >= count) return wl_fail(in, "item line past the count of %d", count);
    ++*lines;
    return true;
  }
  return false;
}

int wl_token_count() { return tok_count(); }
// Past the end it gives an empty string, not null, so callers can compare without a check. For a
// key=value pair it gives the key only.
const char* wl_word(int i) { return i < tok_count() ? tok_pairs()[i].key : ""; }

int wl_leading_numbers() {
  int n = 0;
  for (const char* word; (word = plain_word(n)) && wl_is_number(word);) ++n;
  return n;
}

bool wl_is_number(const char* text) {
  float v;
  return parse_real(text, &v);
}

bool wl_int(WorldLines* in, int i, int32_t* value, const char* what) {
  if (!in->ok) return false;
  long long v;
  const char* word = plain_word(i);
  // Parsed in a wider type first, so a number beyond 32 bits is refused and not wrapped. The value
  // is written only on success.
  if (!word || !parse_long(word, 10, &v) || v < INT32_MIN || v > INT32_MAX)
    return wl_fail(in, "%s is not an integer", what);
  *value = static_cast<int32_t>(v);
  return true;
}

// Both bounds are included. An empty array gives hi = -1 with lo = 0, which refuses every index.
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
  const char* text = plain_word(i);
  if (!text) text = "";
  bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  // "0x10" gives 16, while "010" is read as decimal 10. "0x" alone leaves an empty text and fails.
  bool read = hex ? parse_long(text + 2, 16, &v) : parse_long(text, 10, &v);
  // The wider type lets 4294967295 pass and 4294967296 fail, and it makes a negative number
  // visible before the cast.
  if (!read || v < 0 || v > UINT32_MAX) return wl_fail(in, "%s is not a flag word", what);
  *value = static_cast<uint32_t>(v);
  return true;
}

bool wl_real(WorldLines* in, int i, float* value, const char* what) {
  if (!in->ok) return false;
  const char* word = plain_word(i);
  if (!word || !parse_real(word, value)) return wl_fail(in, "%s is not a number", what);
  return true;
}

// Keeps at most 31 characters and zeroes the rest, so the result is terminated. Only A to Z are
// folded; other bytes are copied unchanged.
void wl_fold_name(char (&out)[32], const char* name) {
  std::memset(out, 0, sizeof(out));
  for (int i = 0; i < 31 && name[i]; ++i) {
    char c = name[i];
    out[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
}
