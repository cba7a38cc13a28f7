/*
 * Reads a text file line by line and splits each line into tokens, numbers and quoted strings.
 * NextLine loads the shared line buffer and sets cursor to its first non-blank; the token and
 * number readers then move cursor along it. NextToken and NextQuoted cut the line in place, so
 * their results last only until the next NextLine, while a failed number read leaves the text and
 * cursor as they were.
 */
#include "platform/text_reader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "files/pack_layer.h"
#include "platform/debug_trace.h"
#include "platform/runtime.h"
#include "platform/text_names.h"
#include "platform/text_string.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

char* skip_blanks(char* p) {
  while (is_blank(*p)) ++p;
  return p;
}

// One integer in the given form from [p, end); false unless all of it is the number.
bool parse_int(const char* p, const char* end, int form, int64_t* out) {
  // Form 1 is signed decimal, form 2 also takes 0x hexadecimal, and form 3 is hexadecimal with an
  // optional 0x and no sign.
  bool negative = false;
  if (form != 3 && p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  int base = 10;
  if (form != 1 && end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    p += 2;
    base = 16;
  }
  if (form == 3) base = 16;
  if (p == end) return false;
  uint64_t v = 0;
  auto [stop, ec] = std::from_chars(p, end, v, base);
  if (ec != std::errc() || stop != end) return false;
  // 0xFFFFFFFF comes out as -1; a minus sign before hexadecimal is refused.
  if (base == 16) {
    if (v > 0xFFFFFFFFull || negative) return false;
    *out = int32_t(uint32_t(v));  // a bit pattern
    return true;
  }
  int64_t s = negative ? -int64_t(v) : int64_t(v);
  // -2147483648 passes and 2147483648 does not: both have v = 0x80000000, and only s tells them
  // apart.
  if (v > 0x80000000ull || s > INT32_MAX || s < INT32_MIN) return false;
  *out = s;
  return true;
}

}  // namespace

void TextReader::Open(const char* file_name) {
  Close();
  // Stays 1 unless the open succeeds, so a loop on at_end ends at once for a missing file.
  at_end = 1;
  line[0] = 0;
  cursor = line;
  line_number_ = 0;
  piece_ended_line_ = true;
  std::snprintf(name_, sizeof name_, "%s", file_name ? file_name : "");
  handle = file_name ? sys_services()->Open(file_name, kModeRead) : nullptr;
  if (!handle) {
    DebugTrace("%s: cannot be opened", name_);
    return;
  }
  start_position = int32_t(sys_services()->Tell(handle));
  at_end = 0;
}

void TextReader::Close() {
  if (handle) sys_services()->Close(handle);
  handle = nullptr;
}

bool TextReader::NextLine() {
  if (!handle) return false;
  cursor = line;
  line[0] = 0;
  for (;;) {
    if (!sys_services()->ReadLine(handle, line, kLineSize)) {
      at_end = 1;
      line[0] = 0;
      cursor = line;
      break;
    }
    // A line longer than the buffer arrives in pieces; only the piece that starts it raises the
    // number, so messages name the line as counted in the file.
    if (piece_ended_line_) ++line_number_;
    size_t n = std::strlen(line);
    piece_ended_line_ = n > 0 && line[n - 1] == '\n';
    char* first = skip_blanks(line);
    if (*first == 0 || *first == '#' || *first == ';') {
      line[0] = 0;
      continue;
    }
    if (piece_ended_line_) line[n - 1] = 0;
    cursor = first;
    break;
  }
  return !at_end;
}

char* TextReader::NextToken() {
  if (*cursor == '"') return NextQuoted();
  char* start = cursor;
  while (*cursor && !is_blank(*cursor)) ++cursor;
  // The blank after the token becomes its terminator. At the end of the line there is none to
  // replace, and further calls return an empty string.
  if (*cursor) {
    *cursor++ = 0;
    cursor = skip_blanks(cursor);
  }
  return start;
}

char* TextReader::NextQuoted() {
  // Whatever character is under cursor serves as the delimiter, so a direct call also reads text
  // in single quotes. Without a closing one, the rest of the line is the text.
  char delimiter = *cursor;
  if (delimiter == 0) return cursor;
  char* start = cursor + 1;
  char* close = std::strchr(start, delimiter);
  if (!close) {
    cursor = start + std::strlen(start);
    return start;
  }
  *close = 0;
  cursor = skip_blanks(close + 1);
  return start;
}

void TextReader::NextTokenInto(TextString& out) { out.AssignCStr(NextToken()); }
void TextReader::NextQuotedInto(TextString& out) { out.AssignCStr(NextQuoted()); }

void TextReader::Report(const char* expected) const {
  const char* end = cursor;
  while (*end && !is_blank(*end)) ++end;
  if (end == cursor) return;  // an absent optional field is no error
  DebugTrace("%s(%d): expected %s, found \"%.*s\"", name_, line_number_, expected,
             int(end - cursor > 40 ? 40 : end - cursor), cursor);
}

// Reads `count` numbers from successive tokens without changing the buffer; the
// cursor moves past them only when all of them read.
bool TextReader::ReadNumbers(int count, int form, int64_t* values) {
  char* p = cursor;
  for (int i = 0; i < count; ++i) {
    char* end = p;
    while (*end && !is_blank(*end)) ++end;
    if (end == p || !parse_int(p, end, form, &values[i])) return false;
    p = skip_blanks(end);
  }
  cursor = p;
  return true;
}

// On failure v is still 0 and that is what the caller gets, with cursor left on the bad token.
void TextReader::ReadInt(int32_t* out) {
  int64_t v = 0;
  if (!ReadNumbers(1, 1, &v)) Report("an integer");
  *out = int32_t(v);
}

void TextReader::ReadIntForm2(int32_t* out) {
  int64_t v = 0;
  if (!ReadNumbers(1, 2, &v)) Report("an integer or 0x hexadecimal");
  *out = int32_t(v);
}

void TextReader::ReadIntForm3(int32_t* out) {
  int64_t v = 0;
  if (!ReadNumbers(1, 3, &v)) Report("a hexadecimal flag word");
  *out = int32_t(v);
}

void TextReader::ReadFloat(float* out) {
  char* end = cursor;
  while (*end && !is_blank(*end)) ++end;
  const char* p = cursor;
  if (p < end && *p == '+') ++p;  // from_chars takes no plus sign
  float v = 0.0f;
  auto [stop, ec] = std::from_chars(p, end, v, std::chars_format::general);
  // The whole token must be a finite number: "1.5x" stops early, and "inf" parses but is refused.
  if (end == cursor || ec != std::errc() || stop != end || !std::isfinite(v)) {
    Report("a real");
    *out = 0.0f;
    return;
  }
  *out = v;
  cursor = skip_blanks(end);
}

void TextReader::ReadRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) {
  int64_t v[4];
  char* before = cursor;
  if (!ReadNumbers(4, 1, v) || [&] {
        for (int64_t x : v)
          if (x < INT16_MIN || x > INT16_MAX) return true;
        return false;
      }()) {
    // ReadNumbers has already moved cursor when a value is out of range, so it is set back for
    // Report to show the text. The outputs change only when all four values fit.
    cursor = before;
    Report("four 16-bit integers");
    return;
  }
  *left = int16_t(v[0]);
  *top = int16_t(v[1]);
  *right = int16_t(v[2]);
  *bottom = int16_t(v[3]);
}

void TextReader::ReadPoint(int16_t* x, int16_t* y) {
  int64_t v[2];
  char* before = cursor;
  // 40000 parses as an integer but exceeds 32767, so neither output is written.
  if (!ReadNumbers(2, 1, v) || v[0] < INT16_MIN || v[0] > INT16_MAX || v[1] < INT16_MIN || v[1] > INT16_MAX) {
    cursor = before;
    Report("two 16-bit integers");
    return;
  }
  *x = int16_t(v[0]);
  *y = int16_t(v[1]);
}
