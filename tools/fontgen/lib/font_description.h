// A font description (docs/formats/bitmap-font.md): which TrueType file,
// at which pixel size, for which character codes.
#pragma once
#include <string>

struct FontDescription {
  std::string ttf;  // file name inside the TrueType folder
  int size = 0;     // pixels per em
  int first = 32;
  int last = 255;
};

// Reads the description text; false with "file:line: reason" in `error`.
bool ParseFontDescription(const std::string& file, const std::string& text, FontDescription* out,
                          std::string* error);
