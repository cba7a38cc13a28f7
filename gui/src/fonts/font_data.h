// The shared block of one loaded font and its reading from the bytes of a font
// file (docs/formats/bitmap-font.md).
#pragma once
#include <cstddef>
#include <cstdint>

#include "gui/font.h"

struct FontData {
  const char* name;  // as it was asked for; the registry's key
  int32_t count;     // glyphs from firstChar on
  uint8_t firstChar;
  uint16_t lineHeight;
  uint16_t baseline;
  uint16_t descent;
  uint16_t fourthMetric;
  uint16_t* values;
  FontGlyph* glyphs;
  uint8_t* pixels;
  uint32_t bitmapSize;
};

inline constexpr size_t kFontHeaderBytes = 32;
inline constexpr size_t kFontGlyphRecordBytes = 16;

// The font in one block from the host services' Allocate, or null with a
// diagnostic naming `name` when the bytes are refused: first > last, the tables
// and pixels longer than the file, a glyph image beyond the pixels.
FontData* FontDecode(const uint8_t* bytes, size_t size, const char* name);
void FontDataFree(FontData* font);
