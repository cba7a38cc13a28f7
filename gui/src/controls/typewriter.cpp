// The typewriter: one character at a time flies in from an edge and lands
// against the typed area.
#include <algorithm>

#include "control_sound.h"
#include "gui/animated_text.h"
#include "gui/display_manager.h"
#include "gui/gui_tuning.h"

// The font has to exist before SetText, which measures the first character through Launch.
TypewriterWidget::TypewriterWidget(const UiRect& r, const char* font_name, uint8_t c, int32_t rev,
                                   const char* sound_name, uint8_t plain_mode, const char* t)
    : Widget(r), colour(c), plainMode(plain_mode), reverse(rev) {
  if (font_name && *font_name) font = new Font(font_name);
  soundName.AssignCStr(sound_name);
  SetText(t);
}

TypewriterWidget::~TypewriterWidget() {
  if (soundName.length > 0 && TheSoundManager && TheSoundManager->IsPlaying(soundName.text))
    TheSoundManager->Stop(soundName.text);
  delete font;
}

// Restarts with an empty typed area at the edge where the text begins to build up. For a text of 5
// characters, position runs from 0 to 4, or from 4 down to 0 in reverse. An empty text is done at
// once.
void TypewriterWidget::SetText(const char* t) {
  text.AssignCStr(t);
  typed.AssignCStr("");
  done = 0;
  const int16_t edge = reverse ? rect.right : rect.left;
  typedArea = UiRect{edge, rect.top, edge, rect.bottom};
  position = reverse ? text.length - 1 : 0;
  last = reverse ? 0 : text.length - 1;
  if (text.length == 0)
    done = 1;
  else
    Launch();
  Invalidate();
}

int32_t TypewriterWidget::Advance(int32_t index) const {
  return font && !font->Empty() ? FontCharWidth(*font, uint8_t(text.text[index])) : 0;
}

// Places the character just outside the edge opposite the typed area. The last character doesn't
// fly: it lands here and ends the run, so a text of one character is complete as soon as it is
// set.
void TypewriterWidget::Launch() {
  const int32_t a = Advance(position);
  if (reverse)
    glyph = UiRect{int16_t(rect.left - a), rect.top, rect.left, rect.bottom};
  else
    glyph = UiRect{rect.right, rect.top, int16_t(rect.right + a), rect.bottom};
  if (position == last) {
    Land();
    done = 1;
    if (soundName.length > 0 && TheSoundManager && TheSoundManager->IsPlaying(soundName.text))
      TheSoundManager->Stop(soundName.text);
  }
}

// Snaps the glyph against the typed area, whatever its overshoot, and widens the area by the
// glyph's width. In reverse the character goes in at the front, which keeps the typed string in
// reading order.
void TypewriterWidget::Land() {
  const int32_t a = glyph.Width();
  if (reverse) {
    glyph = UiRect{int16_t(typedArea.left - a), rect.top, typedArea.left, rect.bottom};
    typedArea.left = int16_t(typedArea.left - a);
    typed.Insert(0, text.text + position, 1);
  } else {
    glyph = UiRect{typedArea.right, rect.top, int16_t(typedArea.right + a), rect.bottom};
    typedArea.right = int16_t(typedArea.right + a);
    typed.Append(text.text + position, 1);
  }
}

void TypewriterWidget::Update(float seconds) {
  if (!enabled || done) return;
  elapsed += seconds;
  const int32_t w = rect.Width();
  const int32_t a = glyph.Width();
  // The time isn't reset between characters, so the step grows and later ones fly faster. A step
  // wider than the widget is replaced: with width 200 and a glyph of 10, a step of 250 becomes 20.
  // The zero test avoids a division by zero.
  int32_t s = int32_t(elapsed * float(w - a) * kTypewriterFlight * kTypewriterFlight);
  if (s > w) s = a == 0 ? w : w / a;
  const int32_t move = reverse ? s : -s;
  glyph.left = int16_t(glyph.left + move);
  glyph.right = int16_t(glyph.right + move);
  const bool arrived = reverse ? glyph.right >= typedArea.left : glyph.left <= typedArea.right;
  if (arrived) {
    Land();
    if (soundName.length > 0 && TheSoundManager && !TheSoundManager->IsPlaying(soundName.text))
      TheSoundManager->Play(soundName.text);
    // Moved on only after Land, which still reads the character at the old position. Launch then
    // needs the new one.
    position += reverse ? -1 : 1;
    Launch();
  }
  Invalidate();
}

void TypewriterWidget::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled || !font || font->Empty() || text.length == 0) return;
  if (plainMode) {
    // Plain mode draws from the current position to the end: position 2 of HELLO gives LLO.
    const char* rest = text.text + std::clamp(position, int32_t(0), text.length);
    const UiRect shadow{int16_t(rect.left + 1), int16_t(rect.top + 1), int16_t(rect.right + 1),
                        int16_t(rect.bottom + 1)};
    DrawTextWrappedCentred(canvas, *font, &shadow, rest, PaletteBlackIndex, clip);
    DrawTextWrappedCentred(canvas, *font, &rect, rest, colour, clip);
    return;
  }
  UiRect area = typedArea;
  if (clip) area.Intersect(*clip);
  if (typed.length > 0 && area.Width() > 0) {
    const int16_t baseline = int16_t(rect.top + font->Baseline());
    const Point shadow{int16_t(typedArea.left + 1), int16_t(baseline + 1)};
    const Point pen{typedArea.left, baseline};
    DrawTextLine(canvas, *font, &shadow, typed.text, PaletteBlackIndex, &area);
    DrawTextLine(canvas, *font, &pen, typed.text, colour, &area);
  }
  // The last glyph is already part of the typed string, so drawing it again is skipped.
  if (done) return;
  UiRect cell = glyph;
  if (clip) cell.Intersect(*clip);
  if (cell.Width() <= 0) return;
  Point pen{glyph.left, int16_t(rect.top + font->Baseline())};
  DrawGlyphClipped(*font, canvas, &pen, uint8_t(text.text[position]), colour, &cell);
}
