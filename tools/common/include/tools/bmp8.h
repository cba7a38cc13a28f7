// 8-bit uncompressed BMP images for the content tools: pixels top row first,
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

// Bottom-up rows padded to 4 bytes, a 256-entry colour table.
bool WriteBmp8(const std::string& path, const Bmp8& image, std::string* error);
// Accepts 8-bit BI_RGB files, bottom-up or top-down, with up to 256 colours;
// anything else is refused with a message naming the file.
bool ReadBmp8(const std::string& path, Bmp8* image, std::string* error);
