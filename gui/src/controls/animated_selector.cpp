// The selectors' shared part and the animation selector.
#include "gui/animated_selectors.h"

#include "gui/display_manager.h"
#include "gui/gui_tuning.h"
#include "gui/image_file.h"
#include "gui/screen_base.h"

// The rectangle goes to both bases, so MoveBy has to move both of them by the same amount.
AnimatedSelector::AnimatedSelector(const UiRect& rect, const char* name, int32_t helpId)
    : PlayableWidget(rect, 0, true), ContainerWidget(rect), helpId(helpId) {
  imageName.AssignCStr(name);
  if (imageName.length > 0) image = LoadImage(imageName.text);
}

// ReleaseResources comes first because it still calls into the animation and the children, which
// are deleted after it.
AnimatedSelector::~AnimatedSelector() {
  AnimatedSelector::ReleaseResources();
  delete animation;
  ClearWidgetList(&children);
}

void AnimatedSelector::AddEntry(const char* file, int32_t id, int32_t value, const char* name, const char* extra) {
  entries.push_back(SelectorEntry{TextString(file, 0), id, value, TextString(name, 0), TextString(extra, 0)});
}

TextLabel* AnimatedSelector::AddTextChild(const char* text, SelectorLabelBox box, uint8_t colour,
                                          const char* fontName) {
  // The box is relative to the selector's top-left corner: with the selector at left 100, a box of
  // x 10 and width 50 gives a label from 110 to 160. The label belongs to the children list, so
  // the caller must not delete the returned pointer.
  const UiRect at{int16_t(Rect().left + box.x), int16_t(Rect().top + box.y), int16_t(Rect().left + box.x + box.width),
                  int16_t(Rect().top + box.y + box.height)};
  auto* label = new TextLabel(at, 0, fontName, colour, kSelectorLabelStyle);
  label->SetText(text);
  children.push_back(label);
  return label;
}

// The animation is not among the children, so it is advanced here, and only while the selector is
// enabled. The children are updated either way.
void AnimatedSelector::Update(float seconds) {
  if (Enabled() && animation) animation->Update(seconds);
  ContainerWidget::Update(seconds);
}

bool AnimatedSelector::OnHelpClick(int16_t, int16_t) {
  WidgetMessage message{kHelpClickMessage, helpId, nullptr, nullptr};
  message.Send();
  return true;
}

void AnimatedSelector::MoveBy(int32_t dx, int32_t dy) {
  PlayableWidget::MoveBy(dx, dy);
  ContainerWidget::MoveBy(dx, dy);
  if (animation) animation->MoveBy(dx, dy);
}

void AnimatedSelector::Invalidate() { AddDirtyRect(Rect()); }

void AnimatedSelector::LoadResources() {
  if (!image && imageName.length > 0) image = LoadImage(imageName.text);
  if (animation) animation->LoadResources();
  ContainerWidget::LoadResources();
}

// The name is kept and the pointer nulled, which is what lets LoadResources load the same picture
// again.
void AnimatedSelector::ReleaseResources() {
  delete image;
  image = nullptr;
  if (animation) animation->ReleaseResources();
  ContainerWidget::ReleaseResources();
}

// An entry without a picture name leaves the current picture in place. Otherwise imageName changes
// too, so a reload after ReleaseResources brings back this entry's picture and not the earlier
// one.
void AnimatedSelector::ShowEntryPicture(const SelectorEntry& entry) {
  if (entry.imageName.length == 0) return;
  delete image;
  image = nullptr;
  imageName.Assign(entry.imageName);
  image = LoadImage(imageName.text);
  Invalidate();
}

void AnimatedSelector::DropAnimation() {
  if (!animation) return;
  if (animation->playing) animation->Stop();
  playing = 0;
  delete animation;
  animation = nullptr;
}

void AnimatedSelector::ReplaceAnimation(const SelectorEntry& entry) {
  DropAnimation();
  animation = CreateFlicAnimation(Rect(), entry.animationFile.text, entry.messageId, false);
}

void AnimatedSelector::StartAnimation() {
  if (!animation) return;
  animation->Start(true);
  playing = 1;
  Invalidate();
}

void AnimatedSelector::StopAnimation() {
  if (!animation) return;
  animation->Stop();
  playing = 0;
  Invalidate();
}

void AnimatedSelector::PaintPictureAndAnimation(Canvas* canvas, const UiRect* clip) {
  // Loads again whatever ReleaseResources dropped since the last paint.
  LoadResources();
  if (image) image->DrawTo(canvas, Rect().left, Rect().top, clip);
  if (animation) animation->Draw(canvas, clip);
}

AnimationSelector::AnimationSelector(const UiRect& rect, const char* name, int32_t helpId)
    : AnimatedSelector(rect, name, helpId) {}

// A single entry gets its animation at once. With several, only the first picture appears and the
// animation waits for a message.
void AnimationSelector::ShowCurrentEntry() {
  if (entries.empty()) return;
  ShowEntryPicture(entries.front());
  if (entries.size() == 1) ReplaceAnimation(entries.front());
}

// An entry's id selects that entry, 7010 starts the animation and 7011 stops it. The message goes
// on to PlayableWidget in every case. If two entries share an id, the first one wins.
bool AnimationSelector::HandleMessage(WidgetMessage* message) {
  for (const SelectorEntry& entry : entries) {
    if (entry.messageId != message->id) continue;
    DropAnimation();
    ShowEntryPicture(entry);
    messageId = entry.messageId;
    ReplaceAnimation(entry);
    entryChosen = true;
    break;
  }
  if (message->id == 7010) {
    if (animation && animation->playing) {
      animation->Stop();
      playing = 0;
      Invalidate();
    }
    // With several entries and none chosen by message, the first one plays. entryChosen stays
    // false, so each further start builds that animation anew.
    if (!entryChosen && entries.size() > 1) {
      messageId = entries.front().messageId;
      ReplaceAnimation(entries.front());
    }
    StartAnimation();
  } else if (message->id == 7011) {
    StopAnimation();
  }
  return PlayableWidget::HandleMessage(message);
}

// Disabling hides the picture and the animation, but the children are still passed the paint call.
void AnimationSelector::Paint(Canvas* canvas, const UiRect* clip) {
  if (Enabled()) PaintPictureAndAnimation(canvas, clip);
  ContainerWidget::Paint(canvas, clip);
}
