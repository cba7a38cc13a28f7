// 8-bit BMP images for the content tools: pixels top row first,
// with their 256-entry palette.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/palette.h"

struct Bmp8 {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width x height, top row first
  Palette palette;
};

// A 256-entry colour table; plain bottom-up rows padded to 4 bytes, or RLE8.
bool WriteBmp8(const std::string& path, const Bmp8& image, std::string* error, bool rle8 = false);
// Accepts 8-bit files, plain (bottom-up or top-down) or RLE8, with the 40-, 108-
// or 124-byte info header and up to 256 colours; anything else is refused with a
// message naming the file.
bool ReadBmp8(const std::string& path, Bmp8* image, std::string* error);
