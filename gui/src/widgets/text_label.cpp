/*
 * Breaks a label's text into lines, aligns them and draws them glyph by glyph, with optional
 * effects that change the picture over time. A style string or a layout picks the breaker,
 * aligners and glyph drawer as function pointers. SetText runs Relayout, which rebuilds the lines
 * and restarts the effects; Update then steps the effects, and Paint draws the lines with the
 * offsets and layout rectangle they leave. Lines point into the text's own buffer, so they must be
 * rebuilt or cleared when the text changes.
 */
#include "gui/text_label.h"

#include <algorithm>
#include <cmath>

#include "gui/display_manager.h"
#include "platform/text_names.h"

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

LabelLine MakeLine(const Font& font, const char* start, int32_t length) {
  return LabelLine{0, 0, 0, start, length, length ? font.TextWidth(start, length) : 0, 0};
}

int32_t WholeNumber(double v) { return int32_t(std::trunc(v)); }

}  // namespace

// Newlines do not break here: the whole text becomes one line, and the box width is ignored.
void LabelBreakNone(const TextString* text, const Font& font, int32_t, LabelLines* lines) {
  if (!text->text || !text->length) return;
  lines->push_back(MakeLine(font, text->text, text->length));
}

// Takes characters while they fit, then backs up to the last white space. With 10-pixel characters
// and a 50-pixel box, "ab cdef" overflows at index 5, backs up to the space at 2 and yields "ab"
// and "cdef".
void LabelBreakAtWidth(const TextString* text, const Font& font, int32_t boxWidth, LabelLines* lines) {
  const char* p = text->text;
  if (!p) return;
  while (*p) {
    int32_t sum = 0, i = 0;
    while (p[i] && p[i] != '\n' && sum + FontCharWidth(font, uint8_t(p[i])) <= boxWidth) {
      sum += FontCharWidth(font, uint8_t(p[i]));
      ++i;
    }
    int32_t length = i;
    if (p[i] && p[i] != '\n') {  // the character at i overflowed
      int32_t j = i - 1;
      while (j >= 0 && !IsWhite(p[j])) --j;
      if (j >= 0) {
        length = j;
      } else {
        // There is no white space to back up to, so the word stays whole and its line may be wider
        // than the box. This takes at least one character even when none fits, so the outer loop
        // always moves on.
        length = i;
        while (p[length] && !IsWhite(p[length])) ++length;
      }
    }
    if (length > 0) lines->push_back(MakeLine(font, p, length));
    // Skipping white space after a line also swallows repeated newlines: "a\n\nb" gives two lines
    // with no blank one between.
    p += length;
    while (IsWhite(*p)) ++p;
  }
}

void LabelAlignLeft(LabelLine* line, int32_t) { line->alignedX = 0; }
// In a 100-pixel box a 60-pixel line gets 40 here and 20 when centred. A line wider than the box
// gets a negative offset.
void LabelAlignRight(LabelLine* line, int32_t boxWidth) { line->alignedX = int16_t(boxWidth - line->width); }
void LabelAlignCentre(LabelLine* line, int32_t boxWidth) { line->alignedX = int16_t((boxWidth - line->width) / 2); }

int16_t LabelAlignTop(const LabelLines&, const Font&, const UiRect*) { return 0; }
int16_t LabelAlignBottom(const LabelLines& lines, const Font& font, const UiRect* layoutRect) {
  // This is the height left over by the lines: 100 pixels with three 20-pixel lines give 40, which
  // LabelAlignMiddle halves to 20. It is negative when the lines are taller than the rectangle.
  return int16_t(layoutRect->Height() - int32_t(lines.size()) * font.LineHeight());
}
int16_t LabelAlignMiddle(const LabelLines& lines, const Font& font, const UiRect* layoutRect) {
  return int16_t(LabelAlignBottom(lines, font, layoutRect) / 2);
}

void LabelDrawPlain(Canvas* canvas, Point* pen, const Font& font, uint8_t colour, const LabelLine* line,
                    const UiRect* clip) {
  const char* s = line->start + line->firstVisible;
  // The cast to uint8_t keeps characters above 127 from becoming negative codes where char is
  // signed.
  for (int32_t i = 0; i < line->visibleCount; ++i) {
    if (clip) {
      DrawGlyphClipped(font, canvas, pen, uint8_t(s[i]), colour, clip);
    } else {
      DrawGlyph(font, canvas, pen, uint8_t(s[i]), colour);
    }
  }
}

void LabelDrawShadowed(Canvas* canvas, Point* pen, const Font& font, uint8_t colour, const LabelLine* line,
                       const UiRect* clip) {
  // The shadow needs a pen of its own, one pixel right and down, because both passes run inside
  // the same loop.
  Point shadow{int16_t(pen->x + 1), int16_t(pen->y + 1)};
  const char* s = line->start + line->firstVisible;
  for (int32_t i = 0; i < line->visibleCount; ++i) {
    if (clip) {
      DrawGlyphClipped(font, canvas, &shadow, uint8_t(s[i]), PaletteBlackIndex, clip);
      DrawGlyphClipped(font, canvas, pen, uint8_t(s[i]), colour, clip);
    } else {
      DrawGlyph(font, canvas, &shadow, uint8_t(s[i]), PaletteBlackIndex);
      DrawGlyph(font, canvas, pen, uint8_t(s[i]), colour);
    }
  }
}

void LabelEffect::Step(TextLabel*, float, LabelLines*) {}
void LabelEffect::Restart(TextLabel*, LabelLines*, const Font&) {}

void LabelRevealEffect::Restart(TextLabel*, LabelLines* lines, const Font&) {
  elapsed = 0;
  shownChars = 0;
  totalChars = 0;
  for (LabelLine& line : *lines) {
    totalChars += line.length;
    line.visibleCount = 0;
  }
}

// Spreads the number of shown characters over the lines from the top. With lines of 5 and 3
// characters and a duration of 2, 1.5 seconds give 8 * 0.75 = 6: all 5 of the first line and 1 of
// the second.
void LabelRevealEffect::Step(TextLabel* label, float seconds, LabelLines* lines) {
  elapsed += seconds;
  const double f = std::min(1.0, double(elapsed) / duration);
  const int32_t n = WholeNumber(totalChars * f);
  // Without another whole character to show, the repaint is saved.
  if (n == shownChars) return;
  shownChars = n;
  int32_t left = n;
  for (LabelLine& line : *lines) {
    line.visibleCount = std::min(line.length, left);
    left -= line.visibleCount;
  }
  label->Invalidate();
}

void LabelScrollEffect::Restart(TextLabel*, LabelLines* lines, const Font&) {
  elapsed = 0;
  widestLine = 0;
  for (const LabelLine& line : *lines) widestLine = std::max(widestLine, line.width);
}

// Moves all lines by one shared offset and clears the text once the widest line has left the box.
// With a box of 200, a widest line of 80 and speed -50, the offset falls from 200 until it is
// below -80; at speed 50 it rises from -80 until it is above 200.
void LabelScrollEffect::Step(TextLabel* label, float seconds, LabelLines* lines) {
  elapsed += seconds;
  const int32_t d = WholeNumber(double(speed) * elapsed);
  const int32_t box = label->layoutRect.Width();
  const int32_t offset = speed < 0 ? d + box : d - widestLine;
  // The offset is added to alignedX and not to x, so steps do not add up.
  for (LabelLine& line : *lines) line.x = int16_t(line.alignedX + offset);
  if ((speed < 0 && widestLine + offset < 0) || (speed > 0 && offset > box)) {
    label->ClearText();
    return;
  }
  label->Invalidate();
}

// An empty layout rectangle makes Paint return early, so nothing shows before the first Step.
void LabelWipeEffect::Restart(TextLabel* label, LabelLines*, const Font&) {
  elapsed = 0;
  label->layoutRect = UiRect{0, 0, 0, 0};
}

// Grows the layout rectangle from the top left corner of rect. For 100 by 40 pixels and a duration
// of 2, half a second gives 25 by 10. Once its right and bottom edges match those of rect, the
// wipe is over and no more repaints are asked for.
void LabelWipeEffect::Step(TextLabel* label, float seconds, LabelLines*) {
  const UiRect& r = label->rect;
  if (label->layoutRect.right == r.right && label->layoutRect.bottom == r.bottom) return;
  elapsed += seconds;
  const double f = double(elapsed) / duration;
  const int32_t w = std::min(r.Width(), WholeNumber(r.Width() * f));
  const int32_t h = std::min(r.Height(), WholeNumber(r.Height() * f));
  label->layoutRect = UiRect{r.left, r.top, int16_t(r.left + w), int16_t(r.top + h)};
  label->Invalidate();
}

TextLabel::TextLabel(const UiRect& rect, int32_t userValue, const char* fontName, uint8_t colour, const char* style)
    : Widget(rect), userValue(userValue), layoutRect(rect), font(fontName), colour(colour) {
  ApplyStyle(style);
}

TextLabel::TextLabel(const UiRect& rect, int32_t userValue, const char* fontName, uint8_t colour,
                     const LabelLayout& layout, LabelEffect* effect)
    : Widget(rect), userValue(userValue), layoutRect(rect), font(fontName), colour(colour),
      horizontalAligner(layout.horizontalAligner), verticalAligner(layout.verticalAligner),
      lineBreaker(layout.lineBreaker), glyphRunDrawer(layout.glyphRunDrawer) {
  // The label now owns the effect and deletes it in its destructor, so it must come from new.
  if (effect) effects.push_back(effect);
}

TextLabel::~TextLabel() {
  for (LabelEffect* effect : effects) delete effect;
}

// Reads letters, each with an optional number before it: "-12.5s" adds a scroll effect with speed
// -12.5. Either case works. A later letter replaces an earlier choice of the same kind, while
// effects add up. Unknown letters only discard the number, and a null style changes nothing.
void TextLabel::ApplyStyle(const char* style) {
  if (!style) return;
  double number = 0, scale = 1;
  bool fraction = false, negative = false;
  for (const char* c = style; *c; ++c) {
    if (*c >= '0' && *c <= '9') {
      if (fraction) {
        // Each decimal digit weighs a tenth of the one before: "0.25" adds 0.2, then 0.05.
        scale /= 10;
        number += (*c - '0') * scale;
      } else {
        number = number * 10 + (*c - '0');
      }
      continue;
    }
    if (*c == '.') {
      fraction = true;
      continue;
    }
    if (*c == '-') {
      negative = !negative;
      continue;
    }
    const float value = float(negative ? -number : number);
    switch (*c | 0x20) {
      case 'b': lineBreaker = LabelBreakAtWidth; break;
      case 'd': lineBreaker = LabelBreakNone; break;
      case 'l': horizontalAligner = LabelAlignLeft; break;
      case 'c': horizontalAligner = LabelAlignCentre; break;
      case 'r': horizontalAligner = LabelAlignRight; break;
      case 'u': verticalAligner = LabelAlignTop; break;
      case 'v': verticalAligner = LabelAlignMiddle; break;
      case 'p': verticalAligner = LabelAlignBottom; break;
      case 'n': glyphRunDrawer = LabelDrawPlain; break;
      case 'o': glyphRunDrawer = LabelDrawShadowed; break;
      // Durations below 0 would hide the text for good: no effect, like 0.
      case 't': if (value > 0) effects.push_back(new LabelRevealEffect(value)); break;
      case 's': if (value != 0) effects.push_back(new LabelScrollEffect(value)); break;
      case 'w': if (value > 0) effects.push_back(new LabelWipeEffect(value)); break;
      default: break;
    }
    number = 0;
    scale = 1;
    fraction = false;
    negative = false;
  }
}

void TextLabel::SetText(const char* newText) {
  if (!newText) return;
  // A text that differs only in case counts as unchanged, so the layout stays and running effects
  // are not restarted.
  if (TextEqualsNoCase(text.text ? text.text : "", newText)) return;
  text.Append(newText, 0);
  Relayout();
}

void TextLabel::ClearText() {
  text.AssignText(nullptr, 0);
  lines.clear();
  Invalidate();
}

void TextLabel::Relayout() {
  lines.clear();
  if (!text.text || !text.length) return;
  const int32_t w = layoutRect.right - layoutRect.left;
  lineBreaker(&text, font, w, &lines);
  for (LabelLine& line : lines) {
    horizontalAligner(&line, w);
    line.firstVisible = 0;
    line.visibleCount = line.length;
    line.x = line.alignedX;
  }
  verticalOffset = verticalAligner(lines, font, &layoutRect);
  // Effects restart last because they override what was just set: a reveal zeroes visibleCount,
  // and a wipe empties the layoutRect that the aligners have read.
  for (LabelEffect* effect : effects) effect->Restart(this, &lines, font);
  Invalidate();
}

void TextLabel::Update(float seconds) {
  // Effects stand still while the label is disabled and later go on from the same elapsed time.
  if (!enabled) return;
  for (LabelEffect* effect : effects) effect->Step(this, seconds, &lines);
}

bool TextLabel::OnHelpClick(int16_t, int16_t) {
  // Returning false lets a container ask its next child.
  if (!userValue) return false;
  WidgetMessage message{30001, userValue, nullptr, nullptr};
  message.Send();
  return true;
}

void TextLabel::MoveBy(int32_t dx, int32_t dy) {
  Widget::MoveBy(dx, dy);
  // During a wipe this rectangle is smaller than rect, so it is shifted by itself and not copied
  // from rect.
  layoutRect = UiRect{int16_t(layoutRect.left + dx), int16_t(layoutRect.top + dy), int16_t(layoutRect.right + dx),
                      int16_t(layoutRect.bottom + dy)};
}

void TextLabel::Paint(Canvas* canvas, const UiRect* clip) {
  UiRect r = clip ? *clip : layoutRect;
  r.Intersect(layoutRect);
  if (r.right <= r.left || r.bottom <= r.top) return;
  Point pen{layoutRect.left, int16_t(layoutRect.top + font.Baseline() + verticalOffset)};
  for (const LabelLine& line : lines) {
    pen.x = int16_t(layoutRect.left + line.x);
    glyphRunDrawer(canvas, &pen, font, colour, &line, &r);
    // Lines without visible characters move the pen down too, so the others keep their places
    // during a reveal.
    pen.y = int16_t(pen.y + font.LineHeight());
  }
}
