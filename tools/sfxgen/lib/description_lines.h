// What the sound and the music descriptions read alike: a line's words,
// numbers checked against their range with file:line diagnostics, wave names.
#pragma once

#include <string>
#include <vector>

#include "sound_description.h"

namespace sfxgen {

struct LineReader {
  const std::string& file;
  int line;
  std::string* error;

  // Sets the error, "file:line: why" (no line number while it is 0); false.
  bool Fail(const std::string& why);
  // A finite number in lo..hi.
  bool Number(const std::string& word, double lo, double hi, const char* what, double* out);
  // The same, and whole.
  bool Whole(const std::string& word, double lo, double hi, const char* what, double* out);
};

std::vector<std::string> Words(const std::string& line);
// sine, square, saw or triangle.
bool ParseWave(const std::string& word, Wave* out);

}  // namespace sfxgen
