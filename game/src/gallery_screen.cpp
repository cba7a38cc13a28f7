#include "game/gallery_screen.h"

#include "gui/buttons.h"
#include "gui/message_box.h"
#include "gui/text_label.h"
#include "media/sound_manager.h"
#include "platform/runner.h"

namespace {

constexpr uint8_t kEscape = 27;
// Where gallery.scr puts the label that shows the message box's answer.
constexpr UiRect kAnswerRect{40, 360, 600, 380};

}  // namespace

void GalleryScreen::Enter() {
  ScreenBase::Enter();
  if (started_) return;
  started_ = true;
  for (Widget* w : children.children)
    if (auto* flashing = dynamic_cast<FlashingButton*>(w)) flashing->StartBlink();
}

TextLabel* GalleryScreen::AnswerLabel() {
  for (Widget* w : children.children)
    if (auto* label = dynamic_cast<TextLabel*>(w); label && label->rect == kAnswerRect) return label;
  return nullptr;
}

bool GalleryScreen::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case kGallerySpeakMessage:
      if (TheSoundManager) TheSoundManager->PlayFromStart(kGalleryVoiceLine);
      return true;
    case kGalleryAskMessage: {
      const int32_t answer = ShowMessageBox("msgbox", "msgbox_question");
      if (TextLabel* label = AnswerLabel()) {
        label->ClearText();
        label->SetText(LookupText(answer == kMessageBoxOk ? "answer_ok" : "answer_cancel", localStrings));
        label->Invalidate();
      }
      return true;
    }
    default:
      return ScreenBase::HandleMessage(message);
  }
}

bool GalleryScreen::OnKey(uint8_t code, int32_t repeat) {
  if (code == kEscape && !helpOverlayActive) {
    PlatformDestroyWindow(MainWindow());
    return true;
  }
  return ScreenBase::OnKey(code, repeat);
}
