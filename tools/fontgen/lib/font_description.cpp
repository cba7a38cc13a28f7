/*
 * Parses a font description line by line, one keyword and one value each, into a FontDescription,
 * and stops at the first fault. Numbers are range-checked as they are read, while the checks that
 * need the whole text wait until the end, because keywords may come in any order. A repeated
 * keyword replaces the earlier value.
 */
#include "font_description.h"

#include <cstdlib>
#include <sstream>

namespace {

// The whole word must be a number: "12px" leaves `end` at "p" and fails. An empty word needs its
// own test because strtol then stops at the terminator too. `*out` changes only on success.
bool ParseInt(const std::string& word, int low, int high, int* out) {
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end || v < low || v > high) return false;
  *out = int(v);
  return true;
}

}  // namespace

bool ParseFontDescription(const std::string& file, const std::string& text, FontDescription* out,
                          std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    *error = file + ":" + std::to_string(number) + ": " + why;
    return false;
  };
  *out = FontDescription{};
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    std::string key, value, extra;
    if (!(words >> key) || key[0] == '#') continue;
    if (!(words >> value)) return fail("'" + key + "' needs a value");
    // This also refuses a comment after a value: # starts one only as the first character of a
    // line's first word.
    if (words >> extra) return fail("'" + key + "' takes one value");
    if (key == "ttf") {
      out->ttf = value;
    } else if (key == "size") {
      if (!ParseInt(value, 4, 64, &out->size)) return fail("size must be a whole number of pixels from 4 to 64");
    } else if (key == "first") {
      if (!ParseInt(value, 0, 255, &out->first)) return fail("first must be a character code from 0 to 255");
    } else if (key == "last") {
      if (!ParseInt(value, 0, 255, &out->last)) return fail("last must be a character code from 0 to 255");
    } else {
      return fail("unknown keyword '" + key + "'");
    }
  }
  ++number;
  if (out->ttf.empty()) return fail("no 'ttf' line");
  // 0 can only mean that no size was given, as the lowest accepted value is 4.
  if (out->size == 0) return fail("no 'size' line");
  if (out->first > out->last) return fail("first lies after last");
  return true;
}
