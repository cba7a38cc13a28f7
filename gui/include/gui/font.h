// Bitmap fonts: one 8-bit glyph image per character code, loaded once per name
// into a registry that lives until FontRegistryDestroy; a Font is a small handle
// into that shared data. Glyph pixels: 0 transparent, 255 the text colour, 1 the
// colour blended over the target, 2 the target blended over the colour, any
// other value that palette index. Codes are unsigned 8-bit (Latin-1).
// Main thread only.
#pragma once
#include <cstdint>

#include "gui/surface.h"
#include "gui/ui_rect.h"

struct FontData;

struct FontGlyph {
  uint32_t pixelOffset;
  int8_t advance;
  int8_t xOffset;  // of the image's top-left pixel from the pen on the baseline
  int8_t yOffset;
  uint16_t width;
  uint16_t height;
  const uint8_t* image;  // width x height bytes, rows top to bottom
};

class Font {
 public:
  // Empty when the font file cannot be opened or is refused.
  explicit Font(const char* name);
  ~Font() = default;  // the shared data stays in the registry

  bool Empty() const { return data_ == nullptr; }
  int32_t LineHeight() const;
  int32_t Baseline() const;
  int32_t Descent() const;
  // Null when the code has no glyph.
  const FontGlyph* Glyph(uint8_t ch) const;
  // The advances of the first n characters (n = 0: the whole text); a NUL ends the sum.
  int32_t TextWidth(const char* text, int32_t n) const;

 private:
  const FontData* data_ = nullptr;
};

bool FontRegistryCreate();
// Frees every font; handles must not be used afterwards.
void FontRegistryDestroy();

int32_t FontCharWidth(const Font& font, uint8_t ch);
// Draws ch with its pen point at *pen and advances pen->x; a glyph that would
// leave the canvas is clipped to it. 8-bit canvases only.
void DrawGlyph(const Font& font, Canvas* canvas, Point* pen, uint8_t ch, uint8_t colour);
// The same clipped to `clip` (inside the canvas); pen->x ends at most at clip->right.
void DrawGlyphClipped(const Font& font, Canvas* canvas, Point* pen, uint8_t ch, uint8_t colour, const UiRect* clip);
// Characters of the first line of text to draw in `width` pixels, broken at white space.
int32_t FitLineToWidth(const Font& font, const char* text, int32_t width);
// Where character number `count` lies when text is wrapped into rect: its x and
// the top of its line.
void MeasureWrappedText(Point* out, const Font& font, const UiRect* rect, const char* text, uint32_t count);
// The same for n counts in ascending order, in one walk over the text.
void MeasureWrappedTextMany(Point* out, const Font& font, const UiRect* rect, const char* text,
                            const uint32_t* counts, int32_t n);
// One line from the pen on the baseline, clipped to the canvas and clip; the pen is not moved.
void DrawTextLine(Canvas* canvas, const Font& font, const Point* pen, const char* text, uint8_t colour,
                  const UiRect* clip);
// Text wrapped to rect's width, clipped to the canvas, rect and clip: left,
// centred, or by code (0 and 1 left, 2 right, 3 centred, above 3 left).
void DrawTextWrapped(Canvas* canvas, const Font& font, const UiRect* rect, const char* text, uint8_t colour,
                     const UiRect* clip);
void DrawTextWrappedCentred(Canvas* canvas, const Font& font, const UiRect* rect, const char* text, uint8_t colour,
                            const UiRect* clip);
void DrawTextAligned(Canvas* canvas, const Font& font, const UiRect* rect, const char* text, uint8_t colour,
                     const UiRect* clip, int32_t align);
