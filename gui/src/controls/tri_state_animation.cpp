/*
 * Shows one picture or animation for a pair of three-way states, and lights one text label for
 * each of the two channels. A channel message advances its state through 7, 8 and 9; the two
 * states then form a key that selects the matching entry. Messages 7010 and 7011 start and stop
 * that entry's animation. Labels are added disabled, and painting draws just the highlighted ones.
 */
#include "gui/animated_selectors.h"

#include "gui/gui_tuning.h"
#include "gui/screen_base.h"
#include "platform/text_names.h"

namespace {

// Label rows of the two channels below the widget's top.
constexpr int32_t kChannelARow = 5;
constexpr int32_t kChannelBRow = 160;

int32_t NextState(int32_t state) { return state == 7 ? 8 : state == 8 ? 9 : 7; }

}  // namespace

// Gives each pair its own key, because a plain sum would be the same for 7, 8 and 8, 7. With the
// extra 2 or 4 those become 7115 and 7117, and the nine pairs fill 7114 to 7122.
int32_t TriStateKey(int32_t stateA, int32_t stateB) {
  return 7100 + stateA + stateB + (stateA == 8 ? 2 : stateA == 9 ? 4 : 0);
}

TriStateAnimation::TriStateAnimation(const UiRect& rect, const char* name, int32_t helpId)
    : AnimatedSelector(rect, name, helpId) {}

TextLabel* TriStateAnimation::AddTextChild(const char* text, SelectorLabelBox box, uint8_t colour,
                                           const char* fontName) {
  TextLabel* label = AnimatedSelector::AddTextChild(text, box, colour, fontName);
  label->Disable();
  Invalidate();
  return label;
}

void TriStateAnimation::ShowCurrentEntry() {
  if (!entries.empty()) ShowEntryPicture(entries.front());
  Highlight(7, true);
  Highlight(7, false);
}

void TriStateAnimation::Highlight(int32_t state, bool channelA) {
  if (state < 7 || state > 9) return;
  const char* text = LookupText(kTriStateTextKeys[state - 7], nullptr);
  const int32_t row = Rect().top + (channelA ? kChannelARow : kChannelBRow);
  TextLabel*& highlighted = channelA ? highlightedA : highlightedB;
  for (Widget* child : children) {
    auto* label = dynamic_cast<TextLabel*>(child);
    if (!label || label->rect.top != row || !TextEqualsNoCase(label->text.text ? label->text.text : "", text)) continue;
    // The old label is disabled before the new one is enabled, so choosing the same label again
    // leaves it enabled. If no child matches, the old highlight stays.
    if (highlighted) highlighted->Disable();
    label->Enable();
    highlighted = label;
    Invalidate();
    return;
  }
}

bool TriStateAnimation::HandleMessage(WidgetMessage* message) {
  if (message->id == channelAId) {
    stateA = NextState(stateA);
    Highlight(stateA, true);
  } else if (message->id == channelBId) {
    stateB = NextState(stateB);
    Highlight(stateB, false);
  }
  // A local key: stopping the animation posts 9000, which comes back here.
  const int32_t key = TriStateKey(stateA, stateB);
  for (const SelectorEntry& entry : entries) {
    // An entry whose id equals the message's parameter is passed over, so that message neither
    // stops the animation nor changes the picture.
    if (entry.messageId != key || entry.messageId == message->param) continue;
    if (animation && animation->playing) {
      animation->Stop();
      playing = 0;
    }
    ShowEntryPicture(entry);
    break;
  }
  if (message->id == 7010) {
    for (const SelectorEntry& entry : entries)
      if (entry.messageId == key) ReplaceAnimation(entry);
    StartAnimation();
  } else if (message->id == 7011) {
    StopAnimation();
  }
  return PlayableWidget::HandleMessage(message);
}

void TriStateAnimation::Paint(Canvas* canvas, const UiRect* clip) {
  if (Enabled()) PaintPictureAndAnimation(canvas, clip);
  for (TextLabel* label : {highlightedA, highlightedB})
    if (label && label->enabled) label->Draw(canvas, clip);
}
