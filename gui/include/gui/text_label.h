// A widget showing a text in a rectangle with one font and colour, laid out by
// four exchangeable routines chosen by a style string, with optional effects
// (timed reveal, horizontal scroll, wipe). Main thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "gui/font.h"
#include "gui/widget.h"
#include "platform/text_string.h"

struct LabelLine {
  int32_t firstVisible;
  int32_t visibleCount;
  int16_t x;  // from layoutRect.left
  const char* start;
  int32_t length;
  int32_t width;
  int16_t alignedX;
};
using LabelLines = std::vector<LabelLine>;

using LabelHorizontalAligner = void (*)(LabelLine* line, int32_t boxWidth);
using LabelVerticalAligner = int16_t (*)(const LabelLines& lines, const Font& font, const UiRect* layoutRect);
using LabelLineBreaker = void (*)(const TextString* text, const Font& font, int32_t boxWidth, LabelLines* lines);
using LabelGlyphRunDrawer = void (*)(Canvas* canvas, Point* pen, const Font& font, uint8_t colour,
                                     const LabelLine* line, const UiRect* clip);

void LabelBreakNone(const TextString* text, const Font& font, int32_t boxWidth, LabelLines* lines);
void LabelBreakAtWidth(const TextString* text, const Font& font, int32_t boxWidth, LabelLines* lines);
void LabelAlignLeft(LabelLine* line, int32_t boxWidth);
void LabelAlignRight(LabelLine* line, int32_t boxWidth);
void LabelAlignCentre(LabelLine* line, int32_t boxWidth);
int16_t LabelAlignTop(const LabelLines& lines, const Font& font, const UiRect* layoutRect);
int16_t LabelAlignMiddle(const LabelLines& lines, const Font& font, const UiRect* layoutRect);
int16_t LabelAlignBottom(const LabelLines& lines, const Font& font, const UiRect* layoutRect);
void LabelDrawPlain(Canvas* canvas, Point* pen, const Font& font, uint8_t colour, const LabelLine* line,
                    const UiRect* clip);
// Each glyph first at pen + (1, 1) in the palette's black, then at the pen.
void LabelDrawShadowed(Canvas* canvas, Point* pen, const Font& font, uint8_t colour, const LabelLine* line,
                       const UiRect* clip);

class TextLabel;

class LabelEffect {
 public:
  virtual ~LabelEffect() = default;
  virtual void Step(TextLabel* label, float seconds, LabelLines* lines);
  virtual void Restart(TextLabel* label, LabelLines* lines, const Font& font);
};

// Reveals the characters over `duration` seconds, line by line.
class LabelRevealEffect : public LabelEffect {
 public:
  float duration;
  float elapsed = 0;
  int32_t totalChars = 0;
  int32_t shownChars = 0;
  explicit LabelRevealEffect(float duration) : duration(duration) {}
  void Step(TextLabel* label, float seconds, LabelLines* lines) override;
  void Restart(TextLabel* label, LabelLines* lines, const Font& font) override;
};

// Slides the text across the box at `speed` pixels per second (negative: to the
// left), then clears the label.
class LabelScrollEffect : public LabelEffect {
 public:
  float elapsed = 0;
  float speed;
  int32_t widestLine = 0;
  explicit LabelScrollEffect(float speed) : speed(speed) {}
  void Step(TextLabel* label, float seconds, LabelLines* lines) override;
  void Restart(TextLabel* label, LabelLines* lines, const Font& font) override;
};

// Grows the visible part from the top-left corner to the whole rect over `duration`.
class LabelWipeEffect : public LabelEffect {
 public:
  float elapsed = 0;
  float duration;
  explicit LabelWipeEffect(float duration) : duration(duration) {}
  void Step(TextLabel* label, float seconds, LabelLines* lines) override;
  void Restart(TextLabel* label, LabelLines* lines, const Font& font) override;
};

struct LabelLayout {
  LabelHorizontalAligner horizontalAligner = LabelAlignLeft;
  LabelVerticalAligner verticalAligner = LabelAlignTop;
  LabelLineBreaker lineBreaker = LabelBreakAtWidth;
  LabelGlyphRunDrawer glyphRunDrawer = LabelDrawPlain;
};

class TextLabel : public Widget {
 public:
  int32_t userValue;  // help id: a help click sends {30001, userValue} when not 0
  TextString text;
  UiRect layoutRect;
  Font font;
  uint8_t colour;
  int16_t verticalOffset = 0;
  LabelLines lines;
  LabelHorizontalAligner horizontalAligner = LabelAlignLeft;
  LabelVerticalAligner verticalAligner = LabelAlignTop;
  LabelLineBreaker lineBreaker = LabelBreakAtWidth;
  LabelGlyphRunDrawer glyphRunDrawer = LabelDrawPlain;
  std::vector<LabelEffect*> effects;  // owned

  // The defaults, then the style string (null: none): B D break, L C R horizontal,
  // U V P vertical, N O plain or shadowed; nT reveal, nS scroll, nW wipe.
  TextLabel(const UiRect& rect, int32_t userValue, const char* fontName, uint8_t colour, const char* style);
  // The four routines given directly; a given effect is appended.
  TextLabel(const UiRect& rect, int32_t userValue, const char* fontName, uint8_t colour, const LabelLayout& layout,
            LabelEffect* effect);
  ~TextLabel() override;

  // Text equal to the current one ignoring case changes nothing; otherwise it is
  // appended and the label laid out again.
  virtual void SetText(const char* newText);
  void ClearText();
  void Relayout();

  void Update(float seconds) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  // The text moves with the label.
  void MoveBy(int32_t dx, int32_t dy) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  void ApplyStyle(const char* style);
};
