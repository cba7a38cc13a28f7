/*
 * Renders each character code of a description with FreeType and packs the glyphs into one bitmap
 * font file. Pixels collect in a single block while the records keep each glyph's offset into it.
 * The file is put together only after the last glyph, because its header holds the block's total
 * size. `*out` is left alone on failure.
 */
#include "font_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>

#include "tools/le_writer.h"

namespace {

// The defaults describe a code the font lacks: no advance and no pixels, yet still a record, so
// records stay in step with the codes.
struct GlyphRecord {
  uint32_t offset = 0;
  int advance = 0, x = 0, y = 0;
  uint32_t width = 0, height = 0;
};

// FreeType's metrics are in 64ths of a pixel; this rounds up to whole pixels, so 64 gives 1 and 65
// gives 2.
int Ceil26(long v) { return int((v + 63) >> 6); }

bool FitsInt8(int v) { return v >= -128 && v <= 127; }

}  // namespace

uint8_t CoveragePixel(uint8_t coverage) {
  if (coverage < 64) return 0;
  if (coverage < 128) return 2;
  if (coverage < 192) return 1;
  return 255;
}

bool RenderFontFile(const FontDescription& d, const std::string& ttf_path, std::vector<uint8_t>* out,
                    std::string* error) {
  FT_Library library;
  if (FT_Init_FreeType(&library)) {
    *error = "FreeType does not start";
    return false;
  }
  FT_Face face;
  if (FT_New_Face(library, ttf_path.c_str(), 0, &face)) {
    FT_Done_FreeType(library);
    *error = ttf_path + ": not a readable TrueType font";
    return false;
  }
  // A width of 0 tells FreeType to use the height for both. From here on failures clear `ok`
  // instead of returning, so that the face and the library are released at the end.
  bool ok = FT_Set_Pixel_Sizes(face, 0, FT_UInt(d.size)) == 0;
  if (!ok) *error = ttf_path + ": cannot be set to " + std::to_string(d.size) + " pixels";
  std::vector<GlyphRecord> glyphs;
  std::vector<uint8_t> pixels;
  for (int code = d.first; ok && code <= d.last; ++code) {
    GlyphRecord g;
    g.offset = uint32_t(pixels.size());
    // Latin-1 codes are their Unicode code points; codes the font lacks stay empty.
    if (FT_Get_Char_Index(face, FT_ULong(code)) != 0) {
      if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) {
        *error = ttf_path + ": character " + std::to_string(code) + " does not render";
        ok = false;
        break;
      }
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      g.advance = int(slot->advance.x >> 6);
      g.x = slot->bitmap_left;
      // FreeType measures `bitmap_top` upwards from the baseline. Negated, y grows downwards: a
      // glyph whose top is 9 pixels above the baseline gets -9.
      g.y = -slot->bitmap_top;
      g.width = bm.width;
      g.height = bm.rows;
      // Each of these is stored as one signed byte, -9 as 0xF7, so a value outside -128..127 would
      // come back as another number.
      if (!FitsInt8(g.advance) || !FitsInt8(g.x) || !FitsInt8(g.y)) {
        *error = "character " + std::to_string(code) + " does not fit the font format at this size";
        ok = false;
        break;
      }
      for (unsigned row = 0; row < bm.rows; ++row) {
        // Rows lie `pitch` bytes apart, which can be more than the width, so each row's start is
        // computed and only `width` bytes are taken.
        const unsigned char* src = bm.buffer + long(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col) pixels.push_back(CoveragePixel(src[col]));
      }
    }
    glyphs.push_back(g);
  }
  LeWriter w;
  if (ok) {
    const FT_Size_Metrics& m = face->size->metrics;
    w.U32(0);
    w.U32(uint32_t(pixels.size()));
    w.U32(uint32_t(Ceil26(m.height)));
    w.U32(uint32_t(Ceil26(m.ascender)));
    // FreeType's descender is negative below the baseline; the file stores the depth as a positive
    // number.
    w.U32(uint32_t(Ceil26(-m.descender)));
    w.U32(0);
    w.U32(uint32_t(d.first));
    w.U32(uint32_t(d.last));
    // One 16-bit zero per glyph stands between the 32-byte header and the 16-byte records.
    for (size_t i = 0; i < glyphs.size(); ++i) w.U16(0);
    for (const GlyphRecord& g : glyphs) {
      w.U32(g.offset);
      w.Raw(std::vector<uint8_t>{uint8_t(g.advance), uint8_t(g.x), uint8_t(g.y), 0}.data(), 4);
      w.U32(g.width);
      w.U32(g.height);
    }
    w.Raw(pixels.data(), pixels.size());
    *out = std::move(w.bytes);
  }
  // The face goes first: FT_Done_FreeType also destroys the library's faces, so the other order
  // would release a dead one.
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok;
}
