/*
 * Turns the bytes of a font file into one allocated block holding the FontData, its values,
 * glyphs, pixels and name. The header is checked against the file's size before anything is
 * allocated, then the tables are copied and each glyph's image is checked against the pixel data.
 * A refusal is traced and returns null with nothing left allocated.
 */
#include <cstring>
#include <new>

#include "platform/debug_trace.h"
#include "platform/runtime.h"
#include "src/fonts/font_data.h"

namespace {

// Reads byte by byte, low byte first, so neither alignment nor the host's byte order matters.
uint32_t U32At(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Rounds up to a multiple of 8: 13 becomes 16.
size_t AlignUp(size_t v) { return (v + 7) & ~size_t(7); }

}  // namespace

FontData* FontDecode(const uint8_t* bytes, size_t size, const char* name) {
  if (size < kFontHeaderBytes) {
    DebugTrace("%s: font file ends inside the header", name);
    return nullptr;
  }
  const uint32_t bitmap_size = U32At(bytes + 4);
  const uint8_t first = uint8_t(U32At(bytes + 24));
  const uint8_t last = uint8_t(U32At(bytes + 28));
  // Also keeps the count below from wrapping, as it is unsigned.
  if (first > last) {
    DebugTrace("%s: font's first character %u lies after its last %u", name, first, last);
    return nullptr;
  }
  const uint64_t n = uint64_t(last) - first + 1;
  // 18 bytes per glyph after the header: characters 32 to 126 are 95 glyphs, which makes 32 + 1710
  // = 1742. In 64 bits, adding bitmap_size cannot overflow.
  const uint64_t tables = kFontHeaderBytes + (2 + kFontGlyphRecordBytes) * n;
  if (tables + bitmap_size > size) {
    DebugTrace("%s: font file of %zu bytes is shorter than its %llu bytes of tables and pixels", name, size,
               static_cast<unsigned long long>(tables + bitmap_size));
    return nullptr;
  }
  const size_t name_bytes = std::strlen(name) + 1;
  const size_t values_at = AlignUp(sizeof(FontData));
  const size_t glyphs_at = AlignUp(values_at + 2 * n);
  const size_t pixels_at = AlignUp(glyphs_at + sizeof(FontGlyph) * n);
  // Pixels and name are plain bytes, so the name follows without padding.
  const size_t name_at = pixels_at + bitmap_size;
  uint8_t* block = static_cast<uint8_t*>(sys_services()->Allocate(name_at + name_bytes));
  if (!block) {
    DebugTrace("%s: no memory for the font", name);
    return nullptr;
  }
  FontData* font = new (block) FontData{};
  font->count = int32_t(n);
  font->firstChar = first;
  font->lineHeight = uint16_t(U32At(bytes + 8));
  font->baseline = uint16_t(U32At(bytes + 12));
  font->descent = uint16_t(U32At(bytes + 16));
  font->fourthMetric = uint16_t(U32At(bytes + 20));
  font->values = reinterpret_cast<uint16_t*>(block + values_at);
  font->glyphs = reinterpret_cast<FontGlyph*>(block + glyphs_at);
  font->pixels = block + pixels_at;
  font->bitmapSize = bitmap_size;
  char* name_copy = reinterpret_cast<char*>(block + name_at);
  // The font keeps its own copy, so the caller's string need not outlive it.
  std::memcpy(name_copy, name, name_bytes);
  font->name = name_copy;

  const uint8_t* p = bytes + kFontHeaderBytes;
  for (uint64_t i = 0; i < n; ++i, p += 2) font->values[i] = uint16_t(p[0] | p[1] << 8);
  for (uint64_t i = 0; i < n; ++i, p += kFontGlyphRecordBytes) {
    FontGlyph& g = font->glyphs[i];
    g.pixelOffset = U32At(p);
    g.advance = int8_t(p[4]);
    g.xOffset = int8_t(p[5]);
    g.yOffset = int8_t(p[6]);
    g.width = uint16_t(U32At(p + 8));
    g.height = uint16_t(U32At(p + 12));
    // Widened to 64 bits, so large sizes cannot wrap round and pass the test.
    if (uint64_t(g.pixelOffset) + uint64_t(g.width) * g.height > bitmap_size) {
      DebugTrace("%s: glyph of character %u lies beyond the font's %u bytes of pixels", name,
                 unsigned(first + i), bitmap_size);
      sys_services()->Free(block);
      return nullptr;
    }
    g.image = font->pixels + g.pixelOffset;
  }
  // Both loops have moved p past the tables, so it now points at the pixels.
  std::memcpy(font->pixels, p, bitmap_size);
  return font;
}

// The FontData sits at the start of the block, so this one call releases its tables, pixels and
// name too.
void FontDataFree(FontData* font) { sys_services()->Free(font); }
