/*
 * Turns the tokens of the current line into checked numbers and reports what is wrong with them. A
 * loader calls text_fields_start once, then text_next_line or text_count to move on, then reads
 * fields of that line. The tokens stay in the platform tokenizer; TextFields holds just the file
 * name and the ok flag. After the first failure ok stays false, and the later reads that take it
 * return false at once, so calls can be chained and give one report.
 */
#include "text_fields.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

#include "bytes_left.h"
#include "diagnostics.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"

namespace {

// Integers and reals are plain words parsed whole; a key=value token is neither.
bool parse_int(const char* text, int32_t* value) {
  if (!*text) return false;
  char* end;
  // strtol signals overflow through errno and does not clear it on success, so an older error
  // would otherwise reject a good number.
  errno = 0;
  long v = std::strtol(text, &end, 10);
  // A non-empty rest refuses "12x"; the range test matters where long has 64 bits.
  if (*end || errno || v < INT32_MIN || v > INT32_MAX) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

bool parse_real(const char* text, float* value) {
  if (!*text) return false;
  char* end;
  float v = std::strtof(text, &end);
  if (*end || v != v) return false;  // NaN is no position, angle or level
  *value = v;
  return true;
}

bool plain(int field) {
  // Compares the two pointers, not the characters behind them.
  const TokenPair& p = tok_pairs()[field];
  return p.key == p.value;
}

}  // namespace

void text_fields_start(TextFields* in, const char* file_name) {
  in->file_name = file_name;
  in->ok = true;
}

bool text_fail(TextFields* in, const char* format, ...) {
  if (!in->ok) return false;
  char message[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  G3D_REPORT("%s(%d): %s", in->file_name, tok_line_number(), message);
  in->ok = false;
  return false;
}

bool text_next_line(TextFields* in, int min_fields, const char* what) {
  if (!in->ok) return false;
  do {
    if (!tok_next()) return text_fail(in, "file ends before the %s", what);
  } while (tok_count() == 0);
  if (tok_count() < min_fields) return text_fail(in, "%s: %d fields, expected %d", what, tok_count(), min_fields);
  return true;
}

bool text_int(TextFields* in, int field, int32_t* value, const char* what) {
  if (!in->ok) return false;
  // The bound comes first because plain() indexes the token array unchecked.
  if (field >= tok_count() || !plain(field) || !parse_int(tok_pairs()[field].key, value))
    return text_fail(in, "%s is not an integer", what);
  return true;
}

bool text_real(TextFields* in, int field, float* value, const char* what) {
  if (!in->ok) return false;
  if (field >= tok_count() || !plain(field) || !parse_real(tok_pairs()[field].key, value))
    return text_fail(in, "%s is not a number", what);
  return true;
}

bool text_count(TextFields* in, uint32_t most, uint32_t record_bytes, uint32_t* count, const char* what) {
  int32_t n = 0;
  if (!text_next_line(in, 1, what) || !text_int(in, 0, &n, what)) return false;
  // The sign is tested before the cast, which would turn -1 into 4294967295.
  if (n < 0 || static_cast<uint32_t>(n) > most) return text_fail(in, "%s %d outside 0..%u", what, n, most);
  const uint64_t left = g3d_bytes_left(sys_services(), tok_file());
  // Multiplied in 64 bits, so a large count cannot wrap to a small size and pass.
  if (static_cast<uint64_t>(n) * record_bytes > left)
    return text_fail(in, "%s %d is more than the %llu bytes left can hold", what, n,
                     static_cast<unsigned long long>(left));
  *count = static_cast<uint32_t>(n);
  return true;
}

const char* text_word(int field) { return tok_pairs()[field].key; }

bool text_int_pair(TextFields* in, int field, char separator, int32_t* a, int32_t* b, const char* what) {
  if (!in->ok) return false;
  char buffer[64];
  const char* text = tok_pairs()[field].key;
  int n = 0;
  // Stops at 63 characters to leave room for the terminating zero.
  while (text[n] && text[n] != separator && n < 63) {
    buffer[n] = text[n];
    ++n;
  }
  buffer[n] = 0;
  // "12/5" split at '/' gives buffer "12" and the rest "5". The separator test precedes the use of
  // text + n + 1, which would otherwise lie past the end of the string. When just the second half
  // is bad, *a has already been written.
  if (!plain(field) || text[n] != separator || !parse_int(buffer, a) || !parse_int(text + n + 1, b))
    return text_fail(in, "%s is not two integers joined by '%c'", what, separator);
  return true;
}
