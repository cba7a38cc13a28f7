// A 256-colour palette for the content tools, read from a palette description
// (docs/formats/palette.md), with nearest-colour search.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Rgb {
  uint8_t r, g, b;
};

class Palette {
 public:
  std::array<Rgb, 256> colours{};

  // Entries not named by the description stay black. False with a message
  // naming the file and line.
  bool ReadDescription(const std::string& path, std::string* error);
  // The 768 bytes of the palette, red, green, blue per entry.
  void ToBytes(uint8_t out[768]) const;
  void FromBytes(const uint8_t in[768]);

  // Index of the entry nearest to (r, g, b) in squared RGB distance among
  // first..255; the lowest index wins a tie, so results are reproducible.
  int Nearest(int r, int g, int b, int first = 0) const;
};
