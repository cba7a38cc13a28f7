/*
 * Shows the hovered part type in stages. A kMsgTypeHovered message stores the type and restarts
 * the timer; Update then types out its name and, once the hover delay has passed, creates an
 * animated preview if the type names a file for one. Paint draws the preview or the small image
 * with the caption on top. The preview pointer also serves as the state: while it is set, Update
 * just advances it and leaves the timer alone.
 */
#include <algorithm>

#include "front/front_tuning.h"
#include "game/catalogue_grid.h"
#include "game/item_text_panel.h"
#include "game/part_type.h"
#include "media/flic_animation.h"
#include "media/sound_manager.h"
#include "platform/rounding.h"

DelayedTooltip::DelayedTooltip(const UiRect& r, const char* font_name, uint8_t text_colour)
    : Widget(r), font(font_name && *font_name ? new Font(font_name) : nullptr), colour(text_colour) {}

DelayedTooltip::~DelayedTooltip() {
  DropPreview();
  delete font;
}

// Clearing the pointer puts Update back into its typing stage.
void DelayedTooltip::DropPreview() {
  if (!preview) return;
  preview->ReleaseResources();
  delete preview;
  preview = nullptr;
}

bool DelayedTooltip::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case kMsgTooltipSoundOn:
      selectionSound = 1;
      break;
    case kMsgTooltipSoundOff:
      selectionSound = 0;
      break;
    case kMsgTypeHovered: {
      auto* type = reinterpret_cast<PartType*>(message->param);
      // A repeated message for the same type must not restart the timer or a running preview.
      if (type == current) break;
      current = type;
      Invalidate();
      DropPreview();
      timer = 0.0f;
      if (selectionSound && TheSoundManager) TheSoundManager->PlayFromStart(kTooltipSelectSound);
      break;
    }
    default:
      break;
  }
  return false;
}

void DelayedTooltip::Update(float seconds) {
  if (preview) {
    preview->Update(seconds);
    return;
  }
  if (!current) return;
  timer += seconds;
  const TextString& name = current->displayName;
  if (timer >= kTooltipHoverDelay && current->previewFile.length > 0) {
    caption.Assign(name);
    preview = new FlicAnimation(rect, current->previewFile.text, kMsgTypeHovered, true, kTooltipPreviewRate);
    preview->Start(true);
    // The preview starts as far in as the timer overshot the delay, so a long frame does not set
    // it back.
    preview->Update(timer - kTooltipHoverDelay);
    Invalidate();
    return;
  }
  // The name is typed out within half a second.
  const float typed = std::min(2.0f * timer, 1.0f);
  // At 0.25 s typed is 0.5, so half the name's length goes into the rounding. The clamp keeps n +
  // 1 between 0 and the full length; an empty name gives 0.
  const int32_t n = rnd_trunc(typed * float(name.length) - kRoundingOffset);
  const int32_t shown = std::clamp(n + 1, 0, name.length);
  if (shown != caption.length) {
    caption.AssignText(shown > 0 ? name.text : nullptr, shown);
    Invalidate();
  }
}

void DelayedTooltip::LoadResources() {
  if (preview) preview->LoadResources();
}

void DelayedTooltip::ReleaseResources() {
  if (preview) preview->ReleaseResources();
}

void DelayedTooltip::MoveBy(int32_t dx, int32_t dy) {
  Widget::MoveBy(dx, dy);
  // The preview was given its own rectangle when it was created, so it has to be moved along.
  if (preview) preview->MoveBy(dx, dy);
}

bool DelayedTooltip::OnHelpClick(int16_t, int16_t) {
  WidgetMessage help = {30001, 31000, nullptr, nullptr};
  help.Send();
  return true;
}

void DelayedTooltip::Paint(Canvas* canvas, const UiRect* clip) {
  if (!current) return;
  // A preview made by Update since the last paint needs its resources before its frame count is
  // tested.
  LoadResources();
  // A preview that could not be read shows the small image instead.
  if (preview && preview->frameCount > 0)
    preview->Draw(canvas, clip);
  else if (current->smallImage)
    current->smallImage->DrawTo(canvas, rect.left, rect.top, clip);
  if (!font || font->Empty() || caption.length == 0) return;
  // The caption takes the lower quarter inside a margin of 2: at a height of 104 it runs from 77
  // to 102 below the top.
  UiRect box = {int16_t(rect.left + 2), int16_t(rect.top + 2 + (rect.Height() - 4) * 3 / 4), int16_t(rect.right - 2),
                int16_t(rect.bottom - 2)};
  DrawTextAligned(canvas, *font, &box, caption.text, colour, clip, 3);
}
