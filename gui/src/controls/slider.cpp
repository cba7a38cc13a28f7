// The slider: geometry, dragging, step messages and auto-repeat.
#include <algorithm>

#include "control_sound.h"
#include "gui/display_manager.h"
#include "gui/draw2d.h"
#include "gui/gui_tuning.h"
#include "gui/image_file.h"
#include "gui/input_state.h"
#include "gui/value_controls.h"

namespace {
constexpr int32_t kPlainThumbExtent = 5;
}

// The slider is vertical only if it is taller than it is wide, so a square one is horizontal. The
// value starts at the minimum without a message being posted.
Slider::Slider(const UiRect& r, int32_t value_message_id, int32_t towards_minimum_id, int32_t towards_maximum_id,
               int32_t min_value, int32_t max_value, const char* track_image, const char* thumb_image)
    : Widget(r),
      valueMessageId(value_message_id),
      towardsMinimumId(towards_minimum_id),
      towardsMaximumId(towards_maximum_id),
      minimum(min_value),
      maximum(max_value),
      value(min_value),
      vertical(r.Height() > r.Width() ? 1 : 0) {
  trackImageName.AssignCStr(track_image);
  thumbImageName.AssignCStr(thumb_image);
  LoadResources();
}

Slider::~Slider() { ReleaseResources(); }

void Slider::SetValue(int32_t v) {
  // The minimum may be the larger number, while std::clamp needs its bounds in order. With a range
  // of 10 to 0, a value of 12 becomes 10.
  v = std::clamp(v, std::min(minimum, maximum), std::max(minimum, maximum));
  // HandleMessage feeds valueMessageId back into this method. Storing the value before posting and
  // returning when nothing changes keeps that echo from posting again.
  if (v == value) return;
  value = v;
  Invalidate();
  PostControlMessage(valueMessageId, value);
}

int32_t Slider::ThumbExtent() {
  if (!thumbImage) return kPlainThumbExtent;
  return vertical ? thumbImage->height : thumbImage->width;
}

// The thumb's travel is the track length less the thumb. For a track from 0 to 105, a thumb of 5
// and a range of 0 to 10, the value 5 gives 0 + 2 + 5 * 100 / 10 - 2 = 50, so the thumb covers 50
// to 55.
UiRect Slider::ThumbRect() {
  const int32_t t = ThumbExtent();
  const int32_t h = t / 2;
  const int32_t a = vertical ? rect.top : rect.left;
  const int32_t b = vertical ? rect.bottom : rect.right;
  // Flush at both ends whatever the rounding: [A, A + T) and [B - T, B).
  int32_t start = a;
  // With an empty range the thumb stays at the start, which also avoids dividing by zero.
  if (maximum != minimum) {
    if (value == maximum)
      start = b - t;
    else if (value != minimum)
      start = a + h + (value - minimum) * (b - a - t) / (maximum - minimum) - h;
  }
  UiRect thumb = rect;
  if (vertical) {
    thumb.top = int16_t(start);
    thumb.bottom = int16_t(start + t);
  } else {
    thumb.left = int16_t(start);
    thumb.right = int16_t(start + t);
  }
  return thumb;
}

// This reverses ThumbRect, taking the pointer as the middle of the thumb. With the same numbers,
// position 52 gives 10 * (52 - 0 - 2) / 100 = 5. The end tests also cover a track no longer than
// the thumb, where the division would fail.
int32_t Slider::ValueAt(int32_t p) {
  const int32_t t = ThumbExtent();
  const int32_t h = t / 2;
  const int32_t a = vertical ? rect.top : rect.left;
  const int32_t b = vertical ? rect.bottom : rect.right;
  const int32_t l = b - a - t;
  if (p < a + h) return minimum;
  if (p >= a + h + l || l <= 0) return maximum;
  return minimum + (maximum - minimum) * (p - a - h) / l;
}

// The value is posted although it has not changed, which SetValue would not do.
void Slider::Enable() {
  enabled = 1;
  PostControlMessage(valueMessageId, value);
}

bool Slider::OnMouseDown(int16_t x, int16_t y) {
  // This must be set before the call to OnMouseMove, which ignores moves outside a drag; the thumb
  // then jumps to the pointer at once.
  dragging = 1;
  FocusWidget = this;
  OnMouseMove(x, y);
  return true;
}

bool Slider::OnMouseMove(int16_t x, int16_t y) {
  if (dragging) SetValue(ValueAt(vertical ? y : x));
  return dragging != 0;
}

bool Slider::OnMouseUp(int16_t, int16_t) {
  dragging = 0;
  if (FocusWidget == this) FocusWidget = nullptr;
  return true;
}

bool Slider::HandleMessage(WidgetMessage* m) {
  if (m->id == valueMessageId) {
    SetValue(int32_t(m->param));
  } else if (m->id == towardsMinimumId || m->id == towardsMaximumId) {
    // The step messages work as a toggle: the first starts the repeat in its direction, and the
    // next one of either kind stops it. No step is made until a full interval has passed.
    if (repeatDirection == 0) {
      repeatDirection = m->id == towardsMinimumId ? 2 : 1;
      repeatTime = 0.0f;
    } else {
      repeatDirection = 0;
    }
  }
  return false;
}

void Slider::Update(float seconds) {
  if (repeatDirection == 0) return;
  repeatTime += seconds;
  if (repeatTime < kSliderRepeatSeconds) return;
  // A slow frame may span several intervals, so all whole ones are applied together and the rest
  // is kept. After 2.5 intervals the value moves by 2 and half an interval carries over.
  const int32_t n = int32_t(repeatTime * (1.0f / kSliderRepeatSeconds));
  repeatTime -= float(n) * kSliderRepeatSeconds;
  // Direction 1 means towards the maximum, so the sign turns round when the maximum is the smaller
  // number.
  const int32_t up = minimum < maximum ? n : -n;
  SetValue(repeatDirection == 1 ? value + up : value - up);
}

void Slider::LoadResources() {
  if (!trackImage && trackImageName.length > 0) trackImage = LoadImage(trackImageName.text);
  if (!thumbImage && thumbImageName.length > 0) thumbImage = LoadImage(thumbImageName.text);
}

void Slider::ReleaseResources() {
  delete trackImage;
  trackImage = nullptr;
  delete thumbImage;
  thumbImage = nullptr;
}

void Slider::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled) return;
  LoadResources();
  if (trackImage) trackImage->DrawTo(canvas, rect.left, rect.top, clip);
  const UiRect thumb = ThumbRect();
  if (thumbImage)
    thumbImage->DrawTo(canvas, thumb.left, thumb.top, clip);
  else
    FillRect(canvas, thumb, PaletteBlackIndex, clip);
}
