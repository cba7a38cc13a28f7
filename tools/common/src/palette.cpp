/*
 * Parses palette descriptions line by line into 256 colours, converts them to and from flat bytes,
 * and searches for the nearest colour. Lines take effect in order, so a later line overwrites
 * entries set by an earlier one. The search runs over the flat form, which is rebuilt on each
 * call.
 */
#include "tools/palette.h"

#include "platform/nearest_colour.h"

#include <fstream>
#include <sstream>

namespace {

// Reads through an int because extracting into a uint8_t would take one character, not a number.
bool ReadChannel(std::istringstream& in, int* value) {
  return static_cast<bool>(in >> *value) && *value >= 0 && *value <= 255;
}

}  // namespace

bool Palette::ReadDescription(const std::string& path, std::string* error) {
  std::ifstream file(path);
  if (!file) {
    *error = path + ": cannot open";
    return false;
  }
  // Clears what an earlier read left. A bad line further on ends the read, but the entries set
  // before it stay.
  colours.fill(Rgb{0, 0, 0});
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    auto bad = [&](const char* what) {
      *error = path + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word[0] == '#') continue;
    if (word == "colour") {
      int index, r, g, b;
      if (!(in >> index) || index < 0 || index > 255) return bad("colour index outside 0..255");
      if (!ReadChannel(in, &r) || !ReadChannel(in, &g) || !ReadChannel(in, &b))
        return bad("colour needs red, green and blue in 0..255");
      colours[index] = Rgb{uint8_t(r), uint8_t(g), uint8_t(b)};
    } else if (word == "ramp") {
      int first, count, c[6];
      // The mix below divides by count - 1, so a ramp needs at least 2 entries.
      if (!(in >> first >> count) || first < 0 || count < 2 || first + count > 256)
        return bad("ramp needs a first index and a count of 2 or more inside 0..255");
      for (int& v : c)
        if (!ReadChannel(in, &v)) return bad("ramp needs two colours of red, green and blue in 0..255");
      for (int i = 0; i < count; ++i) {
        // The weights add up to count - 1, so both end colours come out exact. With count 5 from 0
        // to 255, i = 1 gives (0 * 3 + 255 * 1 + 2) / 4 = 64.
        Rgb& e = colours[first + i];
        // Linear from the first colour to the second, rounded to nearest.
        auto mix = [&](int a, int b) { return uint8_t((a * (count - 1 - i) + b * i + (count - 1) / 2) / (count - 1)); };
        e = Rgb{mix(c[0], c[3]), mix(c[1], c[4]), mix(c[2], c[5])};
      }
    } else {
      return bad("unknown keyword (expected colour or ramp)");
    }
  }
  return true;
}

void Palette::ToBytes(uint8_t out[768]) const {
  for (int i = 0; i < 256; ++i) {
    out[3 * i] = colours[i].r;
    out[3 * i + 1] = colours[i].g;
    out[3 * i + 2] = colours[i].b;
  }
}

void Palette::FromBytes(const uint8_t in[768]) {
  for (int i = 0; i < 256; ++i) colours[i] = Rgb{in[3 * i], in[3 * i + 1], in[3 * i + 2]};
}

int Palette::Nearest(int r, int g, int b, int first) const {
  // An out-of-range first falls back to the whole palette. Otherwise only the tail is searched,
  // and first is added to turn the result back into a palette index.
  if (first < 0 || first > 255) first = 0;
  uint8_t bytes[768];
  ToBytes(bytes);
  return first + NearestPaletteColour(bytes + 3 * first, 256 - first, float(r), float(g), float(b));
}
