/*
 * Implements clickable widgets that answer a press or release by posting messageId. A plain button
 * takes FocusWidget on the press, follows the pointer while tracking, and posts on release if
 * pressedLook is still set, so that flag is both the look and the record of being over the button.
 * The derived classes change when the message goes out and what is painted, adding blinking, hover
 * colours or captions. Images are kept by name and loaded on demand, so they can be released and
 * loaded again at the next paint.
 */
#include "gui/buttons.h"

#include <strings.h>

#include "gui/gui_tuning.h"
#include "gui/image_file.h"
#include "gui/input_state.h"
#include "gui/screen_base.h"
#include "media/sound_manager.h"

namespace {

void PlaySound(const TextString& name) {
  if (name.length > 0 && TheSoundManager) TheSoundManager->PlayFromStart(name.text);
}

void LoadNamed(Surface** image, const TextString& name) {
  // An image already held is kept, which lets Paint call this each time. One that failed to load
  // is tried again.
  if (!*image && name.length > 0) *image = LoadImage(name.text);
}

void DeleteImage(Surface** image) {
  // The pointer must become null, since that is what makes LoadNamed load the image again.
  delete *image;
  *image = nullptr;
}

void SendHelp(int32_t id, void* data) {
  WidgetMessage message{kHelpClickMessage, id, data, nullptr};
  message.Send();
}

}  // namespace

// Push button.

PushButton::PushButton(const UiRect& r, const char* normal_image, const char* release_sound,
                       const char* pressed_image, const char* press_sound, int32_t message_id, bool is_toggle)
    : Widget(r), messageId(message_id), toggle(is_toggle) {
  normalImageName.AssignCStr(normal_image);
  releaseSoundName.AssignCStr(release_sound);
  pressedImageName.AssignCStr(pressed_image);
  // A null or empty press sound is replaced by the default one; a missing release sound stays
  // silent.
  pressSoundName.AssignCStr(press_sound && *press_sound ? press_sound : kDefaultPressSound);
  // Virtual calls do not reach derived classes from a constructor, so a derived class must load
  // its own extra images.
  PushButton::LoadResources();
}

PushButton::~PushButton() { PushButton::ReleaseResources(); }

bool PushButton::HitTest(int16_t x, int16_t y) { return rect.Contains(Point{x, y}); }

void PushButton::Post(intptr_t param) {
  WidgetMessage message{messageId, param, nullptr, nullptr};
  message.Send();
}

bool PushButton::OnMouseDown(int16_t x, int16_t y) {
  if (!HitTest(x, y)) return false;
  if (!toggle) {
    tracking = true;
    pressedLook = true;
    FocusWidget = this;
    PlaySound(pressSoundName);
    Invalidate();
    return true;
  }
  // A toggle changes and posts on the press alone: one press sets the pressed look, the next
  // clears it. OnMouseUp ignores toggles.
  pressedLook = !pressedLook;
  PlaySound(pressedLook ? pressSoundName : releaseSoundName);
  Invalidate();
  Post();
  return true;
}

bool PushButton::OnMouseMove(int16_t x, int16_t y) {
  if (!tracking) return false;
  bool over = HitTest(x, y);
  // Repaints only when the pointer crosses the edge. Sliding off lifts the button and sliding back
  // presses it again.
  if (over != pressedLook) {
    pressedLook = over;
    Invalidate();
  }
  return true;
}

bool PushButton::OnMouseUp(int16_t, int16_t) {
  if (toggle || !tracking) return false;
  if (FocusWidget == this) FocusWidget = nullptr;
  tracking = false;
  // A release away from the button ends tracking without sound or message. The message goes out
  // last, when the button is already back in its resting state.
  if (pressedLook) {
    pressedLook = false;
    PlaySound(releaseSoundName);
    Invalidate();
    Post();
  }
  return true;
}

void PushButton::LoadResources() {
  LoadNamed(&normalImage, normalImageName);
  LoadNamed(&pressedImage, pressedImageName);
}

void PushButton::ReleaseResources() {
  DeleteImage(&normalImage);
  DeleteImage(&pressedImage);
}

void PushButton::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled) return;
  LoadResources();
  Surface* image = pressedLook ? pressedImage : normalImage;
  if (image) image->DrawTo(canvas, rect.left, rect.top, clip);
}

// Flashing button.

FlashingButton::FlashingButton(const UiRect& r, const char* normal_image, const char* release_sound,
                               const char* pressed_image, const char* press_sound, const char* blink_image,
                               const char* blink_sound, int32_t message_id)
    : PushButton(r, normal_image, release_sound, pressed_image, press_sound, message_id, false) {
  blinkImageName.AssignCStr(blink_image);
  blinkSoundName.AssignCStr(blink_sound);
  LoadNamed(&blinkImage, blinkImageName);
}

FlashingButton::~FlashingButton() { DeleteImage(&blinkImage); }

void FlashingButton::StartBlink() {
  blinking = true;
  blinkPhase = true;
  // A full period is set, so the blink image stays for a whole phase from now.
  blinkTimer = kBlinkPeriodSeconds;
  Invalidate();
}

void FlashingButton::StopBlink() {
  blinking = false;
  blinkPhase = false;
  Invalidate();
}

void FlashingButton::Update(float seconds) {
  if (!blinking) return;
  const bool before = blinkPhase;
  blinkTimer -= seconds;
  // A long step may cover several phases. Were the period 0.5 and the threshold 0, a timer at 0.1
  // and a step of 0.7 would give -0.6, -0.1, then 0.4: two flips. The loop ends only because the
  // period is positive.
  while (blinkTimer <= kBlinkThresholdSeconds) {
    blinkPhase = !blinkPhase;
    blinkTimer += kBlinkPeriodSeconds;
  }
  // An even number of flips leaves the look as it was, so there is neither repaint nor sound.
  if (blinkPhase != before) {
    Invalidate();
    PlaySound(blinkSoundName);
  }
}

bool FlashingButton::OnMouseUp(int16_t x, int16_t y) {
  const bool wasPressed = pressedLook;
  bool handled = PushButton::OnMouseUp(x, y);
  // Only a completed click stops the blinking; a press dragged off the button leaves it running.
  if (wasPressed && !pressedLook && handled) {
    blinking = false;
    blinkPhase = false;
  }
  return handled;
}

bool FlashingButton::OnHelpClick(int16_t, int16_t) {
  // The data pointer carries a plain 1 or 0 that tells whether the button is blinking; it must not
  // be dereferenced.
  SendHelp(messageId, reinterpret_cast<void*>(intptr_t(blinking ? 1 : 0)));
  return true;
}

void FlashingButton::LoadResources() {
  PushButton::LoadResources();
  LoadNamed(&blinkImage, blinkImageName);
}

void FlashingButton::ReleaseResources() {
  PushButton::ReleaseResources();
  DeleteImage(&blinkImage);
}

void FlashingButton::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled) return;
  LoadResources();
  // The pressed image comes before the blink image, and a missing blink image falls back to the
  // normal one.
  Surface* image = pressedLook ? pressedImage : (blinkPhase && blinkImage) ? blinkImage : normalImage;
  if (image) image->DrawTo(canvas, rect.left, rect.top, clip);
}

// Text button.

TextButton::TextButton(const UiRect& r, const char* text, const char* font_name, uint8_t normal_colour,
                       const char* release_sound, uint8_t highlight_colour, const char* press_sound,
                       const char* hover_sound, int32_t message_id, bool is_centred)
    : PushButton(r, nullptr, release_sound, nullptr, press_sound, message_id, false),
      centred(is_centred),
      normalColour(normal_colour),
      highlightColour(highlight_colour) {
  caption.AssignCStr(text);
  // Without a font name the font stays null and Paint draws no caption.
  if (font_name && *font_name) font = new Font(font_name);
  hoverSoundName.AssignCStr(hover_sound);
}

TextButton::~TextButton() { delete font; }

bool TextButton::OnMouseMove(int16_t x, int16_t y) {
  // During a press the base class follows the pointer, and the highlight colour then depends on
  // pressedLook instead of hover.
  if (tracking || pressedLook) {
    hover = false;
    return PushButton::OnMouseMove(x, y);
  }
  const bool over = HitTest(x, y);
  if (hover && !over) {
    hover = false;
    if (FocusWidget == this) FocusWidget = nullptr;
    Invalidate();
  } else if (!hover && over) {
    hover = true;
    // Hovering takes the focus, and it is given back when the pointer leaves or a button is
    // released.
    FocusWidget = this;
    Invalidate();
    PlaySound(hoverSoundName);
  }
  // Hovering alone does not count as handling the move.
  return false;
}

// A release ends the hover look and its hold on the focus: a button that posts
// on the press (a link) tracks nothing, and a pointer leaving it by a jump would
// otherwise leave every later event with it.
bool TextButton::OnMouseUp(int16_t x, int16_t y) {
  if (hover) {
    hover = false;
    if (FocusWidget == this) FocusWidget = nullptr;
    Invalidate();
  }
  return PushButton::OnMouseUp(x, y);
}

bool TextButton::OnHelpClick(int16_t, int16_t) {
  SendHelp(messageId, nullptr);
  return true;
}

void TextButton::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled || !font || caption.length == 0) return;
  uint8_t colour = hover || pressedLook ? highlightColour : normalColour;
  if (centred)
    DrawTextWrappedCentred(canvas, *font, &rect, caption.text, colour, clip);
  else
    DrawTextWrapped(canvas, *font, &rect, caption.text, colour, clip);
}

// Two-image button.

DualCaptionButton::DualCaptionButton(const UiRect& r, const char* text, const char* font_name,
                                     uint8_t normal_colour, uint8_t highlight_colour, int32_t message_id,
                                     const char* normal_image, const char* release_sound,
                                     const char* pressed_image, const char* press_sound, bool is_centred)
    : TextButton(r, text, font_name, normal_colour, release_sound, highlight_colour, press_sound,
                 kDefaultHoverSound, message_id, is_centred) {
  const bool no_image = normal_image && strcasecmp(normal_image, kNoImageWord) == 0;
  // The no-image word names no image to load.
  if (!no_image) normalImageName.AssignCStr(normal_image);
  pressedImageName.AssignCStr(pressed_image);
  // With both images named, the button starts in its pressed look with the caption showing.
  if (normalImageName.length > 0 && pressedImageName.length > 0) {
    pressedLook = true;
    hover = true;
  }
  // The base constructor ran before the image names were set and could load nothing, so loading is
  // repeated here.
  LoadResources();
}

void DualCaptionButton::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled) return;
  LoadResources();
  Surface* image = pressedLook ? pressedImage : normalImage;
  if (image) image->DrawTo(canvas, rect.left, rect.top, clip);
  // The caption appears only while the button is hovered or pressed; at rest the image stands
  // alone.
  if (!(hover || pressedLook) || !font || caption.length == 0) return;
  // Centres one line of text vertically. A height of 40 and a line height of 16 give d = 12, and
  // both edges move down by 12 so the box keeps its height. A taller line gives a negative d and
  // moves it up.
  const int32_t d = (rect.Height() - font->LineHeight()) / 2;
  UiRect moved = rect;
  moved.top = int16_t(moved.top + d);
  moved.bottom = int16_t(moved.bottom + d);
  uint8_t colour = pressedLook ? highlightColour : normalColour;
  if (centred)
    DrawTextWrappedCentred(canvas, *font, &moved, caption.text, colour, clip);
  else
    DrawTextWrapped(canvas, *font, &moved, caption.text, colour, clip);
}

// Event button.

EventButton::EventButton(const UiRect& r, const char* normal_image, const char* pressed_image, int32_t message_id)
    : PushButton(r, normal_image, nullptr, pressed_image, nullptr, message_id, false) {}

bool EventButton::OnMouseDown(int16_t x, int16_t y) {
  bool handled = PushButton::OnMouseDown(x, y);
  // Posts on the press as well as on the release, so one click sends the same id twice. The base
  // posts nothing here because toggle is false.
  if (pressedLook) Post();
  return handled;
}

bool EventButton::OnMouseUp(int16_t, int16_t) {
  if (FocusWidget == this) FocusWidget = nullptr;
  // Unlike in PushButton, the release is posted even when the pointer has left the button, so a
  // tracked press is matched by a second message.
  if (tracking) {
    tracking = false;
    pressedLook = false;
    Invalidate();
    Post();
  }
  return false;
}

// Labelled button.

LabelledButton::LabelledButton(const UiRect& r, const char* text, const char* font_name, const char* link_text,
                               uint8_t normal_colour, const char* release_sound, uint8_t highlight_colour,
                               const char* press_sound, const char* hover_sound, int32_t message_id)
    : TextButton(r, text, font_name, normal_colour, release_sound, highlight_colour, press_sound, hover_sound,
                 message_id, false),
      label(r, 0, font_name, normal_colour, kLabelledButtonStyle) {
  linkText.AssignCStr(link_text);
  label.SetText(text);
  // The caption is copied from the label after SetText, so both hold the text as the label stored
  // it.
  caption.Assign(label.text);
}

bool LabelledButton::OnMouseDown(int16_t x, int16_t y) {
  (void)x;
  (void)y;
  // Posts on the press, with no tracking. The parameter points to text owned by this button, so it
  // is valid only while the button exists and linkText is unchanged.
  Post(reinterpret_cast<intptr_t>(linkText.text));
  return true;
}

// The label is a member and not a child widget, so its updates and painting must be passed on by
// hand.
void LabelledButton::Update(float seconds) { label.Update(seconds); }

void LabelledButton::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled) return;
  // The label goes first, and the caption is then drawn over it in the normal or highlight colour.
  label.Paint(canvas, clip);
  TextButton::Paint(canvas, clip);
}
