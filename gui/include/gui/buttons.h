// Clickable pictures and captions: the push button (momentary or toggle) and
// its kinds. Sounds play by name through the sound manager (an empty name plays
// nothing); images load by name when the resources are loaded.
#pragma once
#include <cstdint>

#include "gui/font.h"
#include "gui/text_label.h"
#include "gui/widget.h"
#include "platform/text_string.h"

class PushButton : public Widget {
 public:
  Surface* normalImage = nullptr;
  TextString normalImageName;
  TextString releaseSoundName;
  Surface* pressedImage = nullptr;
  TextString pressedImageName;
  TextString pressSoundName;  // the default press sound when given empty
  int32_t messageId;
  bool toggle;
  bool tracking = false;
  bool pressedLook = false;

  // Names may be null. The images are loaded at once.
  PushButton(const UiRect& rect, const char* normal_image, const char* release_sound, const char* pressed_image,
             const char* press_sound, int32_t message_id, bool toggle);
  ~PushButton() override;

  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
  // Inside the rectangle, right and bottom edges excluded.
  virtual bool HitTest(int16_t x, int16_t y);

 protected:
  void Post(intptr_t param = 0);
};

class FlashingButton : public PushButton {
 public:
  Surface* blinkImage = nullptr;
  TextString blinkImageName;
  TextString blinkSoundName;
  bool blinking = false;
  bool blinkPhase = false;
  float blinkTimer = 0.0f;

  FlashingButton(const UiRect& rect, const char* normal_image, const char* release_sound, const char* pressed_image,
                 const char* press_sound, const char* blink_image, const char* blink_sound, int32_t message_id);
  ~FlashingButton() override;

  void StartBlink();
  void StopBlink();
  void Update(float seconds) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  // {30001, param = message id, data = 1 while blinking}.
  bool OnHelpClick(int16_t x, int16_t y) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

class TextButton : public PushButton {
 public:
  bool hover = false;
  TextString caption;
  bool centred;
  Font* font = nullptr;  // owned; null without a font name
  uint8_t normalColour;
  uint8_t highlightColour;
  TextString hoverSoundName;

  TextButton(const UiRect& rect, const char* caption, const char* font_name, uint8_t normal_colour,
             const char* release_sound, uint8_t highlight_colour, const char* press_sound, const char* hover_sound,
             int32_t message_id, bool centred);
  ~TextButton() override;

  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

// Two images, the caption shown over them only on hover or press.
class DualCaptionButton : public TextButton {
 public:
  DualCaptionButton(const UiRect& rect, const char* caption, const char* font_name, uint8_t normal_colour,
                    uint8_t highlight_colour, int32_t message_id, const char* normal_image,
                    const char* release_sound, const char* pressed_image, const char* press_sound, bool centred);
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

// Posts its id on press and again on release, wherever the release is.
class EventButton : public PushButton {
 public:
  EventButton(const UiRect& rect, const char* normal_image, const char* pressed_image, int32_t message_id);
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
};

// A text button over a text label; a press posts the link text as the param.
class LabelledButton : public TextButton {
 public:
  TextLabel label;
  TextString linkText;

  LabelledButton(const UiRect& rect, const char* caption, const char* font_name, const char* link_text,
                 uint8_t normal_colour, const char* release_sound, uint8_t highlight_colour,
                 const char* press_sound, const char* hover_sound, int32_t message_id);

  bool OnMouseDown(int16_t x, int16_t y) override;
  void Update(float seconds) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};
