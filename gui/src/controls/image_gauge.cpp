// The image gauge: the uncovered part of the fill and the highlight's blink.
#include "control_sound.h"
#include "gui/gui_tuning.h"
#include "gui/image_file.h"
#include "gui/value_controls.h"

// Uncovers a fill image in proportion to a value from 0 to 1, with a highlight image that can
// blink beneath it. SetValue turns the value into shownRect, and Paint clips the fill to that box.
// Update flips the highlight on a timer between StartHighlight and StopHighlight. The gauge owns
// both images and deletes them on release.
ImageGauge::ImageGauge(const UiRect& r, const char* fill_image, const char* highlight_image, int32_t help_id,
                       float initial_value)
    : Widget(r), shownRect(r), helpId(help_id) {
  fillImageName.AssignCStr(fill_image);
  highlightImageName.AssignCStr(highlight_image);
  LoadResources();
  SetValue(initial_value);
}

ImageGauge::~ImageGauge() { ReleaseResources(); }

void ImageGauge::SetValue(float v) {
  // The negated test also turns NaN into 0.
  if (!(v >= 0.0f)) v = 0.0f;
  if (v > 1.0f) v = 1.0f;
  if (v == value) return;
  shownRect = rect;
  value = v;
  // A gauge taller than wide fills upwards from the bottom, any other from left to right. The
  // correction is taken off before the cast drops the fraction.
  if (rect.Height() > rect.Width())
    shownRect.top = int16_t(rect.bottom - int32_t(v * float(rect.Height()) - kGaugeFillCorrection));
  else
    shownRect.right = int16_t(rect.left + int32_t(v * float(rect.Width()) - kGaugeFillCorrection));
  Invalidate();
}

void ImageGauge::StartHighlight() {
  if (blinking) return;
  blinking = 1;
  highlightVisible = 1;
  blinkTimer = kGaugeBlinkHalfSeconds;
  Invalidate();
}

void ImageGauge::StopHighlight() {
  if (!blinking) return;
  blinking = 0;
  highlightVisible = 0;
  Invalidate();
}

void ImageGauge::Update(float seconds) {
  if (!blinking) return;
  const uint8_t before = highlightVisible;
  blinkTimer -= seconds;
  // A long frame may span several half periods; an even number of flips leaves the highlight as it
  // was and needs no repaint.
  while (blinkTimer <= 0.0f) {
    highlightVisible ^= 1;
    blinkTimer += kGaugeBlinkHalfSeconds;
  }
  if (highlightVisible != before) Invalidate();
}

bool ImageGauge::OnHelpClick(int16_t, int16_t) {
  PostControlMessage(30001, helpId);
  return true;
}

void ImageGauge::LoadResources() {
  if (!fillImage && fillImageName.length > 0) fillImage = LoadImage(fillImageName.text);
  if (!highlightImage && highlightImageName.length > 0) highlightImage = LoadImage(highlightImageName.text);
}

void ImageGauge::ReleaseResources() {
  delete fillImage;
  fillImage = nullptr;
  delete highlightImage;
  highlightImage = nullptr;
}

void ImageGauge::Paint(Canvas* canvas, const UiRect* clip) {
  // Loads again whatever ReleaseResources dropped since the last paint.
  LoadResources();
  if (blinking && highlightVisible && highlightImage) highlightImage->DrawTo(canvas, rect.left, rect.top, clip);
  if (!fillImage) return;
  UiRect shown = shownRect;
  if (clip) shown.Intersect(*clip);
  // Drawn from the gauge's own corner, so the picture stays still while the clip box uncovers it.
  fillImage->DrawTo(canvas, rect.left, rect.top, &shown);
}
