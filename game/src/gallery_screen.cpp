/*
 * Shows widgets at work and reports what they send in a text label. The first entry starts the
 * flashing buttons and adds two widgets in code. Their messages then come back to the handler,
 * which plays a voice line, asks a question or writes an answer, and leaves the rest to the base
 * screen.
 */
#include "game/gallery_screen.h"

#include <string>

#include "gui/buttons.h"
#include "gui/drop_down_list.h"
#include "gui/hypertext_panel.h"
#include "gui/markup_tags.h"
#include "gui/message_box.h"
#include "gui/text_label.h"
#include "media/sound_manager.h"
#include "platform/runner.h"

namespace {

constexpr uint8_t kEscape = 27;
// Where gallery.scr puts the label that shows the message box's answer.
constexpr UiRect kAnswerRect{40, 360, 600, 380};
// The introduction with its link, and the drop-down list of the gallery's
// setup files (key "Rovers"), made here: no screen keyword builds them.
constexpr UiRect kIntroRect{40, 56, 600, 104};
constexpr UiRect kChoiceButton{440, 300, 600, 332};

}  // namespace

void GalleryScreen::Enter() {
  ScreenBase::Enter();
  // The base runs on every entry, but a second pass below would add the introduction and the list
  // again.
  if (started_) return;
  started_ = true;
  for (Widget* w : children.children)
    if (auto* flashing = dynamic_cast<FlashingButton*>(w)) flashing->StartBlink();
  auto* intro = new HypertextPanel(kIntroRect, "ui", 1, 159, 4, "BLU", "", 0, LookupText("gallery_intro", localStrings));
  children.AddChild(intro->AsWidget());
  children.AddChild(new DropDownList(kChoiceButton, "ui", 1, kGalleryChoiceMessage, "gallery_button_up.bmp",
                                     "gallery_button_down.bmp", "ui_press.wav", "ui_press.wav", "ui_open.wav",
                                     "ui_hover.wav", "Rovers", 4, "ui", false));
}

void GalleryScreen::ShowAnswer(const char* key, const char* detail) {
  TextLabel* label = AnswerLabel();
  if (!label) return;
  std::string text = LookupText(key, localStrings);
  // The detail follows a space and ends with a full stop: "Chosen:" with "Rover" gives "Chosen:
  // Rover."
  if (detail) text += std::string(" ") + detail + ".";
  label->ClearText();
  label->SetText(text.c_str());
  label->Invalidate();
}

// Finds the label by its exact rectangle, so kAnswerRect must match the layout file. Without a
// match the answer is silently dropped.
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
      // Every result other than OK counts as cancel.
      ShowAnswer(answer == kMessageBoxOk ? "answer_ok" : "answer_cancel", nullptr);
      return true;
    }
    case kMarkupSetupLinkMessage:
      // The message's integer parameter carries a pointer to the text; null leaves the detail out.
      ShowAnswer("answer_link", reinterpret_cast<const char*>(message->param));
      return true;
    case kGalleryChoiceMessage:
      ShowAnswer("answer_choice", reinterpret_cast<const char*>(message->param));
      return true;
    default:
      return ScreenBase::HandleMessage(message);
  }
}

bool GalleryScreen::OnKey(uint8_t code, int32_t repeat) {
  // While the help overlay is up, Escape goes to the base screen instead of ending the program.
  if (code == kEscape && !helpOverlayActive) {
    PlatformDestroyWindow(MainWindow());
    return true;
  }
  return ScreenBase::OnKey(code, repeat);
}
