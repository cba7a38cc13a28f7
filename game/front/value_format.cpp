/*
 * Formats one number into a caller's buffer through a format that is treated as plain text. The
 * number is printed first with a fixed conversion, and Fill then puts it in place, so the format
 * itself is not passed to snprintf.
 */
#include "game/value_format.h"

#include <cstdio>
#include <cstring>

namespace {

struct Writer {
  char* out;
  size_t size;
  size_t used = 0;
  void Put(const char* text, size_t n) {
    // One byte is kept for the terminator, so size must be at least 1: a size of 4 cuts "12.5" to
    // "12.".
    for (size_t i = 0; i < n && used + 1 < size; ++i) out[used++] = text[i];
    out[used] = 0;
  }
};

// Copies `format` as text, replacing the first `conversion` by `value` and
// each "%%" by '%'.
void Fill(char* out, size_t size, const char* format, const char* conversion, const char* value) {
  if (!out || size == 0) return;
  Writer w{out, size};
  out[0] = 0;
  if (!format) return;
  const size_t conv_len = std::strlen(conversion);
  bool filled = false;
  for (const char* p = format; *p;) {
    // Tested before the conversion, so "%%d" comes out as "%d" and not as a percent sign with the
    // value.
    if (p[0] == '%' && p[1] == '%') {
      w.Put("%", 1);
      p += 2;
    } else if (!filled && std::strncmp(p, conversion, conv_len) == 0) {
      w.Put(value, std::strlen(value));
      filled = true;
      p += conv_len;
    } else {
      w.Put(p, 1);
      ++p;
    }
  }
}

}  // namespace

void FormatRealValue(char* out, size_t size, const char* format, int32_t precision, double value) {
  char text[64];
  if (precision < 0) precision = 0;
  if (precision > 9) precision = 9;
  std::snprintf(text, sizeof text, "%.*f", int(precision), value);
  // Only the literal "%.*f" is replaced: "%.*f kg" with precision 1 and value 12.34 gives "12.3
  // kg".
  Fill(out, size, format, "%.*f", text);
}

void FormatIntValue(char* out, size_t size, const char* format, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", int(value));
  Fill(out, size, format, "%d", text);
}
