/*
 * Splits description lines into words and turns words into checked numbers and wave shapes. The
 * number readers report through one failure routine that stores a located message and returns
 * false, so callers can pass its result straight on; an unknown wave name only returns false.
 */
#include "description_lines.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sfxgen {

bool LineReader::Fail(const std::string& why) {
  *error = file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + why;
  return false;
}
bool LineReader::Number(const std::string& word, double lo, double hi, const char* what, double* out) {
  // strtod sets errno on a range error but does not clear it, so an old value would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  // "1.5x" fails at the x, while "inf" and "nan" parse fully and need the finite test.
  if (word.empty() || *end != '\0' || errno != 0 || !std::isfinite(v)) {
    return Fail(std::string(what) + " is not a number: '" + word + "'");
  }
  if (v < lo || v > hi) {
    std::ostringstream s;
    s << what << " " << word << " is outside " << lo << ".." << hi;
    return Fail(s.str());
  }
  *out = v;
  return true;
}
bool LineReader::Whole(const std::string& word, double lo, double hi, const char* what, double* out) {
  if (!Number(word, lo, hi, what, out)) return false;
  // The value is already stored here, so 2.5 fails but stays in *out.
  if (*out != std::floor(*out)) return Fail(std::string(what) + " must be a whole number");
  return true;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream s(line);
  std::string w;
  while (s >> w) words.push_back(w);
  return words;
}

bool ParseWave(const std::string& word, Wave* out) {
  static const struct {
    const char* name;
    Wave wave;
  } kWaves[] = {{"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}};
  for (const auto& w : kWaves) {
    if (word == w.name) {
      *out = w.wave;
      return true;
    }
  }
  return false;
}

}  // namespace sfxgen
