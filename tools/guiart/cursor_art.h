// The GUI's cursor images, drawn from built-in shapes in palette indices.
#pragma once
#include <string>
#include <vector>

#include "tools/palette.h"

struct ArtImage {
  std::string name;  // file name, e.g. cursor1.bmp
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // top row first; 0 is transparent
  bool rle8 = false;
};

// The 13 cursor shapes (cursor1.bmp .. cursor13.bmp, docs/formats/gui-art.md),
// their colours the palette entries (1..254) nearest to the wanted ones.
std::vector<ArtImage> MakeCursorArt(const Palette& palette);
