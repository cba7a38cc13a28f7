// Lexical forms (docs/formats/script.md): identifiers [A-Za-z_][A-Za-z0-9_]*
// folded to lower case; integers 12, 0x1f, 0b101; reals 1.5, .5, 2e3, 1.5e-2;
// strings "..." on one line without escapes; vectors @(x, y, z); comments //
// and /* */. Any character that forms no token is skipped.
#include "src/compile/scanner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/runtime.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/words.h"
#include "src/compile/compile_state.h"

namespace {

// A single read asks for at most kReadPiece bytes, half of the buffer. Unread bytes are moved to
// the front before the next read, so what is left over from one piece and the new piece fit
// together.
constexpr int32_t kReadPiece = 8192;
constexpr int32_t kBufferSize = 16384;

// One static instance serves the file being scanned. The raw bytes are in buffer between pos and
// len, while token collects the text of the current token separately, so moving the buffer does
// not disturb a token that spans two reads.
struct Scanner {
  HostFile file;
  char buffer[kBufferSize + 2];
  int32_t pos;
  int32_t len;
  bool at_end;   // nothing more to read
  bool failed;
  int32_t line;  // file line of the next character
  char token[kScanTokenMax + 1];
  int32_t token_len;
};

Scanner s;

// Keeps at least `need` unread bytes in the buffer while the file has more.
void fill(int32_t need) {
  while (!s.at_end && !s.failed && s.len - s.pos < need) {
    // The unread tail is moved down to make room. The scanner looks at most three bytes ahead, so
    // no more than two bytes are carried over and there is space for a full piece.
    if (s.pos > 0) {
      std::memmove(s.buffer, s.buffer + s.pos, static_cast<size_t>(s.len - s.pos));
      s.len -= s.pos;
      s.pos = 0;
    }
    int32_t room = kBufferSize - s.len;
    if (room > kReadPiece) room = kReadPiece;
    size_t got = sys_services()->Read(s.file, s.buffer + s.len, static_cast<size_t>(room));
    if (got == 0) {
      // A read of zero bytes is the end only if the host says so; otherwise it is an error. In
      // both cases the loop must stop, because asking again would not bring more bytes.
      if (sys_services()->AtEnd(s.file)) {
        s.at_end = true;
      } else {
        scc_error(s.line, "the script could not be read");
        s.failed = true;
      }
      return;
    }
    s.len += static_cast<int32_t>(got);
  }
}

// The byte k places ahead, or -1 past the end.
int peek(int32_t k = 0) {
  fill(k + 1);
  // The cast keeps bytes from 0x80 up positive, so they cannot be mistaken for -1. A failed read
  // also gives -1, which is why callers look at s.failed before they report an unexpected end.
  return s.pos + k < s.len ? static_cast<unsigned char>(s.buffer[s.pos + k]) : -1;
}

// The place where bytes are consumed; take goes through it too, so the line count stays right for
// newlines in blanks and comments.
int advance() {
  int c = peek();
  if (c < 0) return c;
  ++s.pos;
  if (c == '\n') ++s.line;
  return c;
}

// Appends the next byte to the token text; false once the token is too long.
bool take() {
  // Checked before the byte is consumed, so the closing zero fits in the last place of the buffer.
  if (s.token_len >= kScanTokenMax) {
    scc_error(s.line, "a token longer than %d bytes", kScanTokenMax);
    s.failed = true;
    return false;
  }
  s.token[s.token_len++] = static_cast<char>(advance());
  s.token[s.token_len] = 0;
  return true;
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_alpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// No digits at all still counts as success; false means that the token grew too long.
bool take_digits() {
  while (is_digit(peek())) {
    if (!take()) return false;
  }
  return true;
}

// Digits, an optional fraction and an optional exponent (digits must follow e).
bool take_decimal(bool* is_real) {
  if (!take_digits()) return false;
  // The point belongs to the number only if a digit follows. In 1.x the number is 1 and the point
  // is left for the next token.
  if (peek() == '.' && is_digit(peek(1))) {
    *is_real = true;
    if (!take() || !take_digits()) return false;
  }
  // The exponent is accepted after looking past the letter and a sign. 2e3 is one real, but 2e is
  // the integer 2 followed by the name e.
  int e = peek();
  if ((e == 'e' || e == 'E') &&
      (is_digit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && is_digit(peek(2))))) {
    *is_real = true;
    if (!take()) return false;
    // The test above has made sure that a non-digit here is the sign.
    if (!is_digit(peek()) && !take()) return false;
    if (!take_digits()) return false;
  }
  return true;
}

bool scan_integer_digits(int base, ScanToken* t) {
  uint64_t v = 0;
  int digits = 0;
  for (;;) {
    int c = peek();
    int d = is_digit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
    // A character that is no digit counts as 99 and ends the number in either base. In 0b102 the 2
    // ends it too, and becomes a token of its own.
    if (d >= base) break;
    if (!take()) return false;
    v = v * base + d;
    // Checked after each digit, so v is at most 0xFFFFFFFF before the next multiplication and
    // cannot overflow 64 bits. Leading zeros do no harm: the value counts here, not the length.
    if (v > 0xFFFFFFFFull) {
      scc_error(t->line, "integer %s... out of range", s.token);
      return false;
    }
    ++digits;
  }
  if (digits == 0) {
    scc_error(t->line, "%s needs digits", s.token);
    return false;
  }
  t->code = kTokInteger;
  // The upper half of the range is kept as a bit pattern: 0xFFFFFFFF is stored as -1.
  t->value = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

bool scan_number(ScanToken* t) {
  if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X' || peek(1) == 'b' || peek(1) == 'B')) {
    int base = (peek(1) == 'x' || peek(1) == 'X') ? 16 : 2;
    // The prefix goes into the token text so that error messages show it.
    if (!take() || !take()) return false;
    return scan_integer_digits(base, t);
  }
  bool is_real = false;
  if (peek() == '.') {
    is_real = true;
    if (!take()) return false;
  }
  if (!take_decimal(&is_real)) return false;
  if (is_real) {
    float f = std::strtof(s.token, nullptr);
    t->code = kTokReal;
    // The float's bits are copied unchanged into the integer field, not converted: 1.0 is stored
    // as 0x3F800000.
    std::memcpy(&t->value, &f, sizeof f);
    return true;
  }
  // Base 10 is fixed, so a leading zero does not mean octal: 010 is ten.
  uint64_t v = std::strtoull(s.token, nullptr, 10);
  // Ten digits are enough for 4294967295. Longer tokens are refused whatever their value,
  // 00000000001 included, and ten digits above the limit are caught by the value.
  if (s.token_len > 10 || v > 0xFFFFFFFFull) {
    scc_error(t->line, "integer %s out of range", s.token);
    return false;
  }
  t->code = kTokInteger;
  t->value = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

void skip_blanks() {
  while (is_blank(peek())) advance();
}

// A component of a vector literal: an optional sign and a decimal number.
bool scan_vector_component(float* out) {
  skip_blanks();
  // The components share one token text, so the start of this one is remembered. In @(1, -2.5, 3)
  // the text is @(1, when the second begins, and start is 4.
  int32_t start = s.token_len;
  if (peek() == '-' || peek() == '+') {
    if (!take()) return false;
  }
  if (peek() == '.' && is_digit(peek(1))) {
    if (!take()) return false;
  }
  if (!is_digit(peek())) return false;
  bool is_real = false;
  if (!take_decimal(&is_real)) return false;
  *out = std::strtof(s.token + start, nullptr);
  skip_blanks();
  return true;
}

bool scan_vector(ScanToken* t) {
  take();  // '@'
  skip_blanks();
  bool ok = peek() == '(' && take();
  for (int i = 0; ok && i < 3; ++i) {
    // After the first and second component a comma must follow, after the third a closing
    // parenthesis. The first mismatch ends the loop.
    ok = scan_vector_component(&t->vec[i]) && peek() == (i < 2 ? ',' : ')') && take();
  }
  if (!ok) {
    // A read error or an overlong token has been reported already; the general message is for a
    // malformed vector.
    if (!s.failed) scc_error(t->line, "a vector is written @(x, y, z)");
    return false;
  }
  t->code = kTokVector;
  return true;
}

bool scan_string(ScanToken* t) {
  // Consumed with advance, not take, so the quotes stay out of the text.
  advance();  // the opening quote
  for (;;) {
    int c = peek();
    if (c < 0 || c == '\n') {
      if (!s.failed) scc_error(t->line, "a string is not closed on its line");
      return false;
    }
    if (c == '"') break;
    if (!take()) return false;
  }
  advance();
  // Added without a name, so it cannot be found by lookup and each literal gets its own entry,
  // even when the text is repeated. It counts towards the limit on program symbols.
  ScriptSymbol* symbol = scc_symtab_add(scc.table, nullptr);
  if (!symbol) {
    scc_error(t->line, "a string cannot be added: the program has %d symbols", kScriptProgramSymbols);
    return false;
  }
  char* text = static_cast<char*>(sys_services()->Allocate(s.token_len + 1));
  if (!text) {
    scc_error(t->line, "out of memory for a string");
    return false;
  }
  std::memcpy(text, s.token, s.token_len + 1);
  symbol->value = script_value_string(text);
  // Set once the text is in place, so an entry whose allocation failed has nothing to release.
  symbol->owns_text = true;
  t->code = kTokString;
  t->value = symbol->id;
  return true;
}

bool scan_identifier(ScanToken* t) {
  while (is_alpha(peek()) || is_digit(peek())) {
    if (!take()) return false;
  }
  // Folding happens before the comparisons, so keywords and the end word are recognised in upper
  // or lower case.
  for (char* p = s.token; *p; ++p) {
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  }
  if (std::strcmp(s.token, kScpEndWord) == 0) {
    t->code = kTokEnd;
    return true;
  }
  for (const ScpKeyword& k : kScpKeywords) {
    if (std::strcmp(s.token, k.word) == 0) {
      t->code = k.token;
      return true;
    }
  }
  // Searches the program's names and then the globals, so a name declared in the head hides a
  // global one.
  ScriptSymbol* symbol = scc_symtab_lookup(scc.table, s.token);
  if (!symbol) {
    // An unknown name is no error: its first appearance creates it as the real 0, with a label
    // number in case it turns out to be a label. The line is recorded for the lint.
    symbol = scc_add_symbol(s.token, t->line);
    if (!symbol) return false;
    symbol->value = script_value_real(0.0f);
    scc.created_line[symbol->id] = t->line;
  }
  t->code = kTokIdentifier;
  t->value = symbol->id;
  return true;
}

// Asked before the single characters, so <= is not cut into < and =. In a === b the first two
// signs form == and the third stands alone.
int two_char_token(int a, int b) {
  if (a == '<' && b == '=') return kTokLessEqual;
  if (a == '>' && b == '=') return kTokGreaterEqual;
  if (a == '=' && b == '=') return kTokEqualEqual;
  if (a == '!' && b == '=') return kTokNotEqual;
  if (a == '&' && b == '&') return kTokAndAnd;
  if (a == '|' && b == '|') return kTokOrOr;
  return 0;
}

constexpr const char kSingleChars[] = ";{},:=()[].&!~-+*/%<>^|";

// Skips blanks and comments; false after an error.
bool skip_space() {
  for (;;) {
    int c = peek();
    if (is_blank(c)) {
      advance();
    } else if (c == '/' && peek(1) == '/') {
      while (peek() >= 0 && peek() != '\n') advance();
    } else if (c == '/' && peek(1) == '*') {
      // Kept so that an unclosed comment is reported where it opens, not at the end of the file.
      int32_t start = s.line;
      advance();
      advance();
      while (!(peek() == '*' && peek(1) == '/')) {
        if (peek() < 0) {
          if (!s.failed) scc_error(start, "a /* comment is not closed");
          return false;
        }
        advance();
      }
      advance();
      advance();
    } else {
      // A failed read looks like the end of the input to peek, so the flag tells the two apart.
      return !s.failed;
    }
  }
}

}  // namespace

void scan_start(HostFile file) {
  s.file = file;
  s.pos = s.len = 0;
  s.at_end = s.failed = false;
  // The host file must stand just after the body line, which is where this count begins.
  s.line = scc.body_line + 1;
}

bool scan_next(ScanToken* t) {
  *t = ScanToken{};
  for (;;) {
    if (!skip_space()) return false;
    // Set after blanks and comments and before the token is read, so a vector spread over lines is
    // reported at its first line.
    t->line = s.line;
    s.token_len = 0;
    s.token[0] = 0;
    int c = peek();
    bool ok = true;
    if (c < 0) {
      if (s.failed) return false;
      t->code = kTokEnd;
    } else if (is_alpha(c)) {
      ok = scan_identifier(t);
    } else if (is_digit(c) || (c == '.' && is_digit(peek(1)))) {
      ok = scan_number(t);
    } else if (c == '"') {
      ok = scan_string(t);
    } else if (c == '@') {
      ok = scan_vector(t);
    } else if (int two = two_char_token(c, peek(1))) {
      take();
      take();
      t->code = two;
    } else if (std::strchr(kSingleChars, c)) {
      take();
      t->code = c;
    } else {
      // Goes round again without an error, so blanks after the skipped character are passed over
      // too.
      advance();  // a character that forms no token
      continue;
    }
    if (!ok || s.failed) return false;
    // Cuts the text to 23 characters and a closing zero. A string is shown as the word string, not
    // by its contents.
    std::snprintf(t->text, sizeof t->text, "%s", t->code == kTokString ? "string" : s.token);
    return true;
  }
}
