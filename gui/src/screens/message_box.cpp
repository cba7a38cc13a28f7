/*
 * Runs a modal box: ShowMessageBox opens it as a scene overlay and runs frames until HandleMessage
 * writes a nonzero id through the result pointer both share. The box is a ScreenBase, so its
 * widgets come from a definition, with one extra keyword that places the message text. The answer
 * is a local of ShowMessageBox, so the box must not outlive that call.
 */
#include "gui/message_box.h"

#include <string>
#include <strings.h>

#include "gui/display_manager.h"
#include "gui/gui_tuning.h"
#include "gui/input_state.h"
#include "gui/screen_keywords.h"
#include "gui/text_label.h"
#include "media/sound_manager.h"
#include "platform/debug_trace.h"
#include "platform/runner.h"
#include "platform/text_reader.h"

void (*MessageBoxRunFrame)() = RunPlatformFrame;

MessageBoxScreen::MessageBoxScreen(const char* definition_name, const char* message_text, int32_t* answer)
    : ScreenBase(definition_name, nullptr), result(answer) {
  text.AssignCStr(message_text);
  background = CaptureDarkenedDisplay();
}

MessageBoxScreen::~MessageBoxScreen() = default;

Widget* MessageBoxScreen::ParseKeyword(const char* keyword, TextReader* reader) {
  if (!keyword || strcasecmp(keyword, kMessageBoxKeyword) != 0) return ScreenBase::ParseKeyword(keyword, reader);
  UiRect area{};
  reader->ReadRect(&area.left, &area.top, &area.right, &area.bottom);
  std::string font = reader->NextToken();
  int32_t colour = 0;
  reader->ReadInt(&colour);
  LabelLayout layout{LabelAlignLeft, LabelAlignTop, LabelBreakAtWidth, LabelDrawPlain};
  auto* label = new TextLabel(area, 0, font.c_str(), static_cast<uint8_t>(colour & 0xFF), layout, nullptr);
  label->ClearText();
  // The message may be a string key or plain text: a key found in neither table is shown as it
  // stands.
  label->SetText(LookupText(text.text, localStrings));
  return label;
}

bool MessageBoxScreen::HandleMessage(WidgetMessage* message) {
  // The message id is itself the answer, so it must be nonzero to end the wait.
  if (message->id == kMessageBoxOk || message->id == kMessageBoxCancel) {
    *result = message->id;
    return true;
  }
  return ScreenBase::HandleMessage(message);
}

int32_t ShowMessageBox(const char* definition_name, const char* text) {
  WidgetMessage close{kClosePopupsMessage, 0, nullptr, nullptr};
  close.Send();
  const int32_t shape = CurrentCursorShape();
  int32_t result = 0;
  auto* box = new MessageBoxScreen(definition_name, text, &result);
  Widget* focus = FocusWidget;
  FocusWidget = box;
  SetCursorShape(1);
  if (TheSoundManager) TheSoundManager->PlayFromStart(kMessageBoxOpenSound);
  SceneOpenOverlay(box);
  // Without widgets no button could post an answer, so the wait is skipped and 0 is returned.
  if (box->children.children.empty()) {
    DebugTrace("%s: the message box has no widgets; nothing can answer it",
               box->definitionName.text ? box->definitionName.text : "(no definition)");
  } else {
    while (result == 0 && SceneManagerRunning()) MessageBoxRunFrame();
  }
  // The overlay is closed while the box still exists; the delete comes after.
  SceneCloseOverlay();
  delete static_cast<Scene*>(box);
  FocusWidget = focus;
  SetCursorShape(shape);
  return result;
}
