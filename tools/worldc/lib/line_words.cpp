/*
 * Cuts description lines into words and converts words to numbers and back. SplitLine leaves the
 * cutting to the engine's tokenizer and copies the results out, while Word::text goes the other
 * way. The parsers accept a whole token or nothing, and leave their output untouched when they
 * fail.
 */
#include "line_words.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/tokenizer.h"

namespace worldc {

namespace {

// Quotes a token part that would otherwise read differently: empty, holding a
// blank, starting a comment, or (for a plain word or key) holding '='.
std::string Quote(const std::string& part, bool starts_token, bool equals_splits) {
  bool needs = part.empty() || (starts_token && part[0] == '#');
  for (char c : part)
    if ((unsigned char)c <= ' ' || (equals_splits && c == '=')) needs = true;
  return needs ? "\"" + part + "\"" : part;
}

}  // namespace

std::string Word::text() const {
  if (plain) return Quote(value, true, true);
  // A value does not start the token and comes after the '=', so a '#' or '=' in it needs no
  // quotes, and an empty one is written as nothing: key=.
  return Quote(key, true, true) + "=" + (value.empty() ? std::string() : Quote(value, false, false));
}

std::vector<Word> SplitLine(const std::string& line) {
  // tok_split wants writable text that ends in a zero, so the line is copied.
  std::vector<char> text(line.begin(), line.end());
  text.push_back(0);
  TokScope scope;  // leaves any enclosing reader's tokens alone
  tok_split(text.data());
  std::vector<Word> words;
  TokenPair* pairs = tok_pairs();
  for (int i = 0; i < tok_count(); ++i) {
    Word w;
    w.plain = pairs[i].key == pairs[i].value;
    w.value = pairs[i].value;
    w.key = w.plain ? w.value : std::string(pairs[i].key);
    words.push_back(std::move(w));
  }
  return words;
}

bool ParseReal(const std::string& text, double* out) {
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  // from_chars takes no leading plus sign.
  if (begin != end && *begin == '+') ++begin;
  double v = 0;
  auto result = std::from_chars(begin, end, v, std::chars_format::general);
  // from_chars stops at the first character it cannot use, so "1.5x" is caught by the pointer
  // test. It also reads "inf" and "nan", which isfinite refuses.
  if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(v) || std::fabs(v) > kMaxReal)
    return false;
  *out = v;
  return true;
}

bool ParseInt(const std::string& text, int* out) {
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  int v = 0;
  auto result = std::from_chars(begin, end, v);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return false;
  *out = v;
  return true;
}

bool ParseFlags(const std::string& text, uint32_t* out) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Ten characters are 0x and eight digits, the most that fit 32 bits.
    if (text.size() > 10) return false;
    uint32_t v = 0;
    auto result = std::from_chars(text.c_str() + 2, text.c_str() + text.size(), v, 16);
    if (result.ec != std::errc() || result.ptr != text.c_str() + text.size()) return false;
    *out = v;
    return true;
  }
  int v = 0;
  // Decimal flags pass through a signed int, so values above 2147483647 must be written in
  // hexadecimal.
  if (!ParseInt(text, &v) || v < 0) return false;
  *out = uint32_t(v);
  return true;
}

std::vector<std::string> SplitCommas(const std::string& text) {
  // Starts with one part, and each comma opens another: "a,,b" gives three, the middle one empty.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ',')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

std::string RealText(double value) {
  // Narrowing first keeps the text short: a third comes out as 0.33333334.
  float f = float(value);
  if (f == 0) f = 0;  // no "-0"
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, f);
  return std::string(text, result.ptr);
}

}  // namespace worldc
