/*
 * Shows timed text labels in three slots over a background image. AddEntry only stores the
 * descriptions; SelectKey, or a message whose id equals an entry's key, makes Fill build the label
 * and put it in the slot chosen by the entry's kind. Each label is handed to a DelayedAction with
 * its show delay and hide time, and Update passes the time on to it. No label is painted until all
 * three slots have been filled once.
 */
#include <string>

#include "gui/animated_selectors.h"
#include "gui/gui_tuning.h"
#include "gui/image_file.h"

namespace {

int32_t SlotOf(int32_t kind) { return kind == 1 ? 0 : kind == 2 ? 1 : 2; }

}  // namespace

SlotSpriteWidget::SlotSpriteWidget(const UiRect& rect, const char* name, int32_t helpId)
    : Widget(rect), helpId(helpId) {
  backgroundName.AssignCStr(name);
  SlotSpriteWidget::LoadResources();
}

SlotSpriteWidget::~SlotSpriteWidget() {
  SlotSpriteWidget::ReleaseResources();
  // Only the actions are deleted here; labels holds a second pointer to the label that each action
  // was given.
  for (DelayedAction* slot : slots) delete slot;
}

void SlotSpriteWidget::AddEntry(const UiRect& at, const char* text, const char* fontName, int32_t colour,
                                int32_t key, int32_t kind, const char* styleWord, float showDelay, float hideTime) {
  entries.push_back(SlotEntry{at, TextString(text, 0), TextString(fontName, 0), colour, key, kind,
                              TextString(styleWord, 0), showDelay, hideTime});
}

// A slot holds one label at a time, so the old action goes first, and labels and slots are then
// replaced together so that both refer to the new label.
void SlotSpriteWidget::Fill(const SlotEntry& entry) {
  const int32_t slot = SlotOf(entry.kind);
  delete slots[slot];
  const std::string style = std::string(kSlotStylePrefix) + (entry.styleWord.text ? entry.styleWord.text : "") +
                            kSlotStyleSuffix;
  auto* label = new TextLabel(entry.rect, 0, entry.fontName.text, uint8_t(entry.colour), style.c_str());
  label->SetText(entry.text.text);
  labels[slot] = label;
  slots[slot] = new DelayedAction(label, entry.showDelay, entry.hideTime);
  Invalidate();
}

void SlotSpriteWidget::SelectKey(int32_t key) {
  for (const SlotEntry& entry : entries) {
    if (entry.key != key) continue;
    Fill(entry);
    // The search ends at the first match for the last slot. Earlier matches for the other slots
    // are all applied, a later one replacing an earlier one in the same slot.
    if (SlotOf(entry.kind) == 2) return;
  }
}

bool SlotSpriteWidget::HandleMessage(WidgetMessage* message) {
  for (const SlotEntry& entry : entries)
    if (entry.key == message->id) Fill(entry);
  return false;
}

void SlotSpriteWidget::Update(float seconds) {
  if (!enabled) return;
  for (DelayedAction* slot : slots)
    if (slot) slot->Update(seconds);
}

void SlotSpriteWidget::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled) return;
  LoadResources();
  if (background) background->DrawTo(canvas, rect.left, rect.top, clip);
  if (!labels[0] || !labels[1] || !labels[2]) return;
  for (TextLabel* label : labels)
    if (label->enabled) label->Draw(canvas, clip);
}

void SlotSpriteWidget::LoadResources() {
  if (!background && backgroundName.length > 0) background = LoadImage(backgroundName.text);
}

void SlotSpriteWidget::ReleaseResources() {
  delete background;
  background = nullptr;
}
