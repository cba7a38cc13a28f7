// Glyph drawing and the text operations over it.
#include <algorithm>

#include "gui/font.h"

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

UiRect CanvasBounds(const Canvas* canvas) {
  return UiRect{0, 0, int16_t(canvas->surface->width), int16_t(canvas->surface->height)};
}

// The glyph's image box with the pen at (x, y), in 32 bits.
struct InkBox {
  int32_t left, top, right, bottom;
};

InkBox GlyphBox(const FontGlyph& g, int32_t x, int32_t y) {
  return InkBox{x + g.xOffset, y + g.yOffset, x + g.xOffset + g.width, y + g.yOffset + g.height};
}

bool BoxInside(const InkBox& b, const UiRect& r) {
  return b.left >= r.left && b.top >= r.top && b.right <= r.right && b.bottom <= r.bottom;
}

// The image pixels of the box that lie inside `limit`, by the pixel-value rule.
void PaintGlyph(Canvas* canvas, const FontGlyph& g, const InkBox& box, const UiRect& limit, uint8_t colour) {
  const int32_t x0 = std::max<int32_t>(box.left, limit.left), x1 = std::min<int32_t>(box.right, limit.right);
  const int32_t y0 = std::max<int32_t>(box.top, limit.top), y1 = std::min<int32_t>(box.bottom, limit.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  const uint8_t* blend = BlendTable();
  for (int32_t y = y0; y < y1; ++y) {
    const uint8_t* src = g.image + size_t(y - box.top) * g.width + (x0 - box.left);
    uint8_t* dst = canvas->pixels + size_t(y) * canvas->pitch + x0;
    for (int32_t x = x0; x < x1; ++x, ++src, ++dst) {
      const uint8_t v = *src;
      if (v == 0) continue;
      if (v == 255) {
        *dst = colour;
      } else if (v == 1) {
        *dst = blend ? blend[colour * 256 + *dst] : colour;
      } else if (v == 2) {
        *dst = blend ? blend[*dst * 256 + colour] : colour;
      } else {
        *dst = v;
      }
    }
  }
}

bool Drawable(const Canvas* canvas) {
  return canvas && canvas->pixels && canvas->surface && canvas->surface->bytesPerPixel == 1;
}

// Draws the glyph of ch within `limit` (inside the canvas) and advances the pen.
void DrawWithin(const Font& font, Canvas* canvas, Point* pen, uint8_t ch, uint8_t colour, const UiRect& limit) {
  const FontGlyph* g = font.Glyph(ch);
  if (!g || !Drawable(canvas)) return;
  PaintGlyph(canvas, *g, GlyphBox(*g, pen->x, pen->y), limit, colour);
  pen->x = int16_t(pen->x + g->advance);
}

void DrawLines(Canvas* canvas, const Font& font, const UiRect* rect, const char* text, uint8_t colour,
               const UiRect* clip, int32_t align) {
  if (!text || !canvas || !canvas->surface) return;
  UiRect limit = CanvasBounds(canvas);
  limit.Intersect(*rect);
  if (clip) limit.Intersect(*clip);
  const int32_t w = rect->right - rect->left;
  int32_t y = rect->top + font.Baseline();
  // No glyph reaches more than 128 pixels above its pen, so lines this far down draw nothing.
  while (*text && y - 128 < limit.bottom) {
    const int32_t n = FitLineToWidth(font, text, w);
    const int32_t lw = n ? font.TextWidth(text, n) : 0;
    int32_t x = rect->left;
    if (align == 2) x += w - lw;
    if (align == 3) x += (w - lw) / 2;
    Point pen{int16_t(x), int16_t(y)};
    for (int32_t i = 0; i < n; ++i) DrawGlyphClipped(font, canvas, &pen, uint8_t(text[i]), colour, &limit);
    text += n;
    while (IsWhite(*text)) ++text;
    y += font.LineHeight();
  }
}

}  // namespace

void DrawGlyph(const Font& font, Canvas* canvas, Point* pen, uint8_t ch, uint8_t colour) {
  if (!canvas || !canvas->surface) return;
  DrawWithin(font, canvas, pen, ch, colour, CanvasBounds(canvas));
}

void DrawGlyphClipped(const Font& font, Canvas* canvas, Point* pen, uint8_t ch, uint8_t colour, const UiRect* clip) {
  if (!canvas || !canvas->surface) return;
  UiRect limit = CanvasBounds(canvas);
  limit.Intersect(*clip);
  const bool moves = font.Glyph(ch) && Drawable(canvas);
  DrawWithin(font, canvas, pen, ch, colour, limit);
  if (moves && pen->x > clip->right) pen->x = clip->right;
}

int32_t FitLineToWidth(const Font& font, const char* text, int32_t width) {
  int32_t n = 0;
  while (text[n] && text[n] != '\n') ++n;
  if (n == 0) return 0;
  // The break moves back from white space to white space; the prefix's width
  // drops by the characters passed, so the line is measured once.
  int32_t prefix = font.TextWidth(text, n);
  while (uint32_t(prefix) > uint32_t(width)) {
    int32_t b = n - 1;
    while (b >= 0 && !IsWhite(text[b])) --b;
    if (b < 0) break;
    for (int32_t i = b; i < n; ++i) prefix -= FontCharWidth(font, uint8_t(text[i]));
    n = b;
  }
  return n;
}

void MeasureWrappedText(Point* out, const Font& font, const UiRect* rect, const char* text, uint32_t count) {
  MeasureWrappedTextMany(out, font, rect, text, &count, 1);
}

// One walk: each line is fitted once, whatever the number of counts on it.
void MeasureWrappedTextMany(Point* out, const Font& font, const UiRect* rect, const char* text,
                            const uint32_t* counts, int32_t n) {
  int32_t y = rect->top + font.Baseline();
  const int32_t w = rect->right - rect->left;
  uint32_t consumed = 0;   // characters before `text`
  int32_t lineChars = -1;  // FitLineToWidth of the line at `text`; -1 not yet fitted
  for (int32_t k = 0; k < n; ++k) {
    uint32_t count = counts[k] > consumed ? counts[k] - consumed : 0;
    int32_t x = rect->left;
    while (text && *text && count > 0) {
      if (lineChars < 0) lineChars = FitLineToWidth(font, text, w);
      if (lineChars > 0 && uint32_t(lineChars) < count) {
        int32_t used = lineChars;
        while (IsWhite(text[used])) ++used;
        text += used;
        consumed += uint32_t(used);
        count -= std::min<uint32_t>(count, uint32_t(used));
        y += font.LineHeight();
        lineChars = -1;
      } else {
        x += font.TextWidth(text, int32_t(count));
        count = 0;
      }
    }
    out[k] = Point{int16_t(x), int16_t(y - font.Baseline())};
  }
}

void DrawTextLine(Canvas* canvas, const Font& font, const Point* pen, const char* text, uint8_t colour,
                  const UiRect* clip) {
  if (!text || !canvas || !canvas->surface || !Drawable(canvas)) return;
  UiRect limit = CanvasBounds(canvas);
  if (clip) limit.Intersect(*clip);
  int32_t x = pen->x;
  for (; *text && x < limit.right; ++text) {
    const FontGlyph* g = font.Glyph(uint8_t(*text));
    if (!g) continue;
    const InkBox box = GlyphBox(*g, x, pen->y);
    // Far-left glyphs are passed without touching their images; only glyphs
    // whose ink lies inside the clip are drawn without per-pixel limits.
    if (box.right > limit.left) {
      if (BoxInside(box, limit)) {
        PaintGlyph(canvas, *g, box, UiRect{int16_t(box.left), int16_t(box.top), int16_t(box.right),
                                           int16_t(box.bottom)}, colour);
      } else {
        PaintGlyph(canvas, *g, box, limit, colour);
      }
    }
    x += g->advance;
  }
}

void DrawTextWrapped(Canvas* canvas, const Font& font, const UiRect* rect, const char* text, uint8_t colour,
                     const UiRect* clip) {
  DrawLines(canvas, font, rect, text, colour, clip, 0);
}

void DrawTextWrappedCentred(Canvas* canvas, const Font& font, const UiRect* rect, const char* text, uint8_t colour,
                            const UiRect* clip) {
  DrawLines(canvas, font, rect, text, colour, clip, 3);
}

void DrawTextAligned(Canvas* canvas, const Font& font, const UiRect* rect, const char* text, uint8_t colour,
                     const UiRect* clip, int32_t align) {
  DrawLines(canvas, font, rect, text, colour, clip, align);
}
