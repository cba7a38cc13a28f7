// The timed reveal and the marquee, with the slide-in step the band shares.
#include "gui/animated_text.h"

#include <algorithm>

#include "control_sound.h"
#include "gui/display_manager.h"
#include "gui/gui_tuning.h"
#include "platform/text_names.h"

namespace {

// A missing name yields no font, and Paint then draws nothing because Usable fails.
Font* OpenFont(const char* name) { return name && *name ? new Font(name) : nullptr; }

bool Usable(const Font* font) { return font && !font->Empty(); }

UiRect Shifted(UiRect r, int32_t d) {
  return UiRect{int16_t(r.left + d), int16_t(r.top + d), int16_t(r.right + d), int16_t(r.bottom + d)};
}

void DrawShadowedWrapped(Canvas* canvas, const Font& font, const UiRect& box, const char* text, uint8_t colour,
                         const UiRect* clip) {
  // The shadow lies one pixel right and down and is drawn first, so the text covers it where they
  // overlap.
  const UiRect shadow = Shifted(box, 1);
  DrawTextWrapped(canvas, font, &shadow, text, PaletteBlackIndex, clip);
  DrawTextWrapped(canvas, font, &box, text, colour, clip);
}

bool SoundPlaying(const TextString& name) {
  return name.length > 0 && TheSoundManager && TheSoundManager->IsPlaying(name.text);
}

}  // namespace

TimedRevealText::TimedRevealText(const UiRect& r, const char* font_name, uint8_t c, float d, const char* sound_name,
                                 int32_t right_aligned, const char* t)
    : Widget(r), font(OpenFont(font_name)), colour(c), duration(d), rightAligned(right_aligned) {
  soundName.AssignCStr(sound_name);
  text.AssignCStr(t);
}

TimedRevealText::~TimedRevealText() {
  if (SoundPlaying(soundName)) TheSoundManager->Stop(soundName.text);
  delete font;
}

void TimedRevealText::Update(float seconds) {
  if (duration <= 0.0f) return;
  elapsed += seconds;
  const float f = std::min(elapsed / duration, 1.0f);
  // A 20-character text at a quarter of its duration gives 5.0 less the correction, truncated. The
  // full length is taken directly at the end, so the correction cannot hold back the last
  // character, and the clamp below catches a negative count at the start.
  int32_t n = f >= 1.0f ? text.length : int32_t(f * float(text.length) - kRevealCountCorrection);
  n = std::clamp(n, int32_t(0), text.length);
  // Repainting and starting the sound depend on a changed count, so frames that reveal no new
  // character cost neither.
  if (n != shown.length) {
    if (n == 0)
      shown.AssignCStr("");
    else
      shown.AssignText(text.text, n);
    Invalidate();
    if (soundName.length > 0 && TheSoundManager && !TheSoundManager->IsPlaying(soundName.text))
      TheSoundManager->Play(soundName.text);
  }
  // An empty text counts as complete from the first update.
  const bool complete = shown.length == text.length || TextEqualsNoCase(shown.text, text.text);
  if (complete && SoundPlaying(soundName)) TheSoundManager->Stop(soundName.text);
}

void TimedRevealText::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled || text.length == 0 || duration == 0.0f || !Usable(font) || shown.length == 0) return;
  UiRect box = rect;
  // The width of the whole text is used, not of the part shown, so the left edge stays still while
  // characters appear. In a rectangle from 100 to 300, a text 80 wide starts at 220.
  if (rightAligned) box.left = int16_t(box.left + rect.Width() - font->TextWidth(text.text, 0));
  DrawShadowedWrapped(canvas, *font, box, shown.text, colour, clip);
}

// The box starts just left of r and is narrower than it by the indent. For r from 100 to 300 and
// an indent of 10 it runs from -90 to 100, so once its left edge rests at 110 its right edge is
// exactly at 300.
UiRect SlideInStartBox(const UiRect& r) {
  return UiRect{int16_t(r.left + kMarqueeRestIndent - r.Width()), r.top, r.left, r.bottom};
}

// Returns whether the box moved, so the caller knows when to repaint. The duration must not be
// zero, which MarqueeText::Update rules out beforehand.
bool SlideInStep(const UiRect& r, UiRect* box, float elapsed, float duration) {
  if (box->right >= r.right) return false;
  const int32_t p = std::min(int32_t(elapsed / duration * float(r.Width())), r.Width());
  box->left = int16_t(box->left + p);
  box->right = int16_t(box->right + p);
  // An overshoot is pulled back until the left edge rests at the indent. A box from
  // SlideInStartBox then ends at r.right, and the test at the top stops further movement.
  if (box->right > r.right) {
    const int32_t back = box->left - (r.left + kMarqueeRestIndent);
    box->left = int16_t(box->left - back);
    box->right = int16_t(box->right - back);
  }
  return true;
}

MarqueeText::MarqueeText(const UiRect& r, const char* font_name, uint8_t c, float d, const char* t)
    : Widget(r), font(OpenFont(font_name)), colour(c), duration(d), box(SlideInStartBox(r)) {
  text.AssignCStr(t);
}

MarqueeText::~MarqueeText() { delete font; }

void MarqueeText::SetText(const char* t) {
  text.AssignCStr(t);
  elapsed = 0.0f;
  Invalidate();
}

void MarqueeText::Update(float seconds) {
  if (!enabled || duration <= 0.0f) return;
  elapsed += seconds;
  if (SlideInStep(rect, &box, elapsed, duration)) Invalidate();
}

void MarqueeText::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled || text.length == 0 || duration == 0.0f || !Usable(font)) return;
  // The text is confined to the sliding box as well as to the caller's clip, so the shadow is cut
  // at the box's edges too.
  UiRect limit = box;
  if (clip) limit.Intersect(*clip);
  DrawShadowedWrapped(canvas, *font, box, text.text, colour, &limit);
}
