// Value widgets: the integer slider with its track and thumb images, stepped
// by dragging or by two step messages; and the image gauge, a fraction 0..1 of
// a fill image uncovered from the left or the bottom, with a blinking
// highlight.
#pragma once
#include <cstdint>

#include "gui/widget.h"
#include "platform/text_string.h"

class Slider : public Widget {
 public:
  int32_t valueMessageId;
  int32_t towardsMinimumId;
  int32_t towardsMaximumId;
  int32_t minimum;  // may exceed maximum: the slider then runs reversed
  int32_t maximum;
  int32_t value;
  Surface* trackImage = nullptr;
  Surface* thumbImage = nullptr;
  TextString trackImageName;
  TextString thumbImageName;
  uint8_t dragging = 0;
  uint8_t vertical;  // taller than wide
  int32_t repeatDirection = 0;  // 0 none, 1 towards the maximum, 2 towards the minimum
  float repeatTime = 0.0f;

  // Names may be null or empty; the images are loaded at once.
  Slider(const UiRect& rect, int32_t value_message_id, int32_t towards_minimum_id, int32_t towards_maximum_id,
         int32_t minimum, int32_t maximum, const char* track_image, const char* thumb_image);
  ~Slider() override;

  // Clamped into the range; a change is stored, invalidated and posted as
  // {value message id, param = value}.
  void SetValue(int32_t v);
  // The thumb's rectangle: flush with the near edge at the first end of the
  // range and with the far edge at the other.
  UiRect ThumbRect();
  int32_t ValueAt(int32_t position);

  // Also posts the current value, changed or not.
  void Enable() override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  // Value and step messages act and are still passed on (not handled).
  bool HandleMessage(WidgetMessage* message) override;
  void Update(float seconds) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  int32_t ThumbExtent();
};

class ImageGauge : public Widget {
 public:
  Surface* fillImage = nullptr;
  Surface* highlightImage = nullptr;
  TextString fillImageName;
  TextString highlightImageName;
  UiRect shownRect;
  float value = 1.0f;
  int32_t helpId;
  uint8_t blinking = 0;
  uint8_t highlightVisible = 0;
  float blinkTimer = 0.0f;

  ImageGauge(const UiRect& rect, const char* fill_image, const char* highlight_image, int32_t help_id,
             float initial_value);
  ~ImageGauge() override;

  // Clamped into 0..1 (not-a-number is 0); uncovers trunc(v x extent - k)
  // pixels of the fill.
  void SetValue(float v);
  void StartHighlight();
  void StopHighlight();

  void Update(float seconds) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};
