// Texts that animate with the seconds their Update receives: one revealed
// character by character over a set time, one typed by characters that fly
// in and land in line, and one that slides in from the left and rests. None
// takes input; all draw nothing while disabled.
#pragma once
#include <cstdint>

#include "gui/font.h"
#include "gui/widget.h"
#include "platform/text_string.h"

class TimedRevealText : public Widget {
 public:
  TextString text;
  TextString shown;  // the revealed prefix
  Font* font = nullptr;  // owned
  uint8_t colour;
  float duration;
  float elapsed = 0.0f;
  TextString soundName;  // plays while characters appear
  int32_t rightAligned;  // non-zero: the whole text's block ends at the right edge

  TimedRevealText(const UiRect& rect, const char* font_name, uint8_t colour, float duration, const char* sound_name,
                  int32_t right_aligned, const char* text);
  // Stops the sound when it still plays.
  ~TimedRevealText() override;
  // A duration of 0 or less reveals nothing.
  void Update(float seconds) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

class TypewriterWidget : public Widget {
 public:
  TextString text;
  Font* font = nullptr;  // owned
  uint8_t colour;
  uint8_t plainMode;  // draws the untyped rest centred instead of the typing
  int32_t reverse;    // typed from the last character, flying in from the left
  TextString soundName;
  float elapsed = 0.0f;  // never reset
  UiRect typedArea{};
  UiRect glyph{};  // the flying character's cell
  int32_t position = 0;  // of the flying character in the text
  int32_t last = 0;      // the last character to type
  TextString typed;
  uint8_t done = 0;

  TypewriterWidget(const UiRect& rect, const char* font_name, uint8_t colour, int32_t reverse,
                   const char* sound_name, uint8_t plain_mode, const char* text);
  ~TypewriterWidget() override;
  // Types the new text from its start (the elapsed time is kept).
  void SetText(const char* text);
  void Update(float seconds) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  int32_t Advance(int32_t index) const;
  // The character at `position` flies from the starting edge; the last one
  // lands at once and ends the typing.
  void Launch();
  void Land();
};

// The marquee's and the band's box: the widget's height, 50 pixels narrower,
// starting just left of the widget and resting 50 pixels in.
inline constexpr int32_t kMarqueeRestIndent = 50;

class MarqueeText : public Widget {
 public:
  TextString text;
  Font* font = nullptr;  // owned
  uint8_t colour;
  float duration;
  float elapsed = 0.0f;  // reset only by SetText
  UiRect box;

  MarqueeText(const UiRect& rect, const char* font_name, uint8_t colour, float duration, const char* text);
  ~MarqueeText() override;
  // The box stays where it is.
  void SetText(const char* text);
  void Update(float seconds) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

// The box of a slide-in starting left of `rect`.
UiRect SlideInStartBox(const UiRect& rect);
// One slide-in step: moves `box` right by the share of the width that the
// elapsed time gives; once its right edge reaches the widget's it rests 50
// pixels in. False when it rested already.
bool SlideInStep(const UiRect& rect, UiRect* box, float elapsed, float duration);
