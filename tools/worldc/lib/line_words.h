// A description line cut into words by the engine's line tokenizer
// (docs/formats/line-tokens.md), and the number forms the description uses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace worldc {

struct Word {
  std::string key;    // for a plain word the same text as value
  std::string value;
  bool plain = true;  // false for key=value
  // The word as a token that reads back the same, quoted where it must be.
  std::string text() const;
};

// Splits one line (at most the tokenizer's line length; longer lines must be
// refused by the caller) into its words; a comment or blank line gives none.
std::vector<Word> SplitLine(const std::string& line);

// Reals larger than this are refused: every real is stored as a float.
constexpr double kMaxReal = 1e30;

// A decimal real, whole token, at most kMaxReal in magnitude.
bool ParseReal(const std::string& text, double* out);
// A signed decimal integer that fits 32 bits.
bool ParseInt(const std::string& text, int* out);
// A flag word: decimal or 0x and up to 8 hexadecimal digits.
bool ParseFlags(const std::string& text, uint32_t* out);
// Comma-separated parts ("1,2" gives two; "" gives one empty part).
std::vector<std::string> SplitCommas(const std::string& text);
// The real as stored (a float), in the shortest text that reads back the same.
std::string RealText(double value);

}  // namespace worldc
