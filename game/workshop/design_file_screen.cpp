// The design file panel: its keywords, the file list, the two modes, save,
// load and delete, and the slide in and out.
#include "game/design_file_screen.h"

#include <cctype>
#include <cstring>

#include "campaign/campaign_tuning.h"
#include "game/design_file.h"
#include "game/part.h"
#include "gui/display_manager.h"
#include "gui/hint_popup.h"
#include "gui/list_box.h"
#include "gui/message_box.h"
#include "gui/scene.h"
#include "gui/screen_keywords.h"
#include "gui/text_entry.h"
#include "gui/value_controls.h"
#include "front/keyword_lines.h"
#include "front/list_lines.h"
#include "media/sound_manager.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"
#include "platform/string_list.h"
#include "platform/text_reader.h"
#include "campaign/profile_words.h"

namespace {

// The panel's own keywords; the scroll buttons and the frame are the sliding panel's.
enum PanelKeyword : int32_t {
  kPanelHintPopup, kPanelFileList, kPanelScrollBar, kPanelNameField, kPanelLoadButton, kPanelSaveButton,
  kPanelDeleteButton, kPanelKeywordCount,
};

// The order must match PanelKeyword, because ParseKeyword switches on the index found in this
// table.
const char* const kPanelKeywords[kPanelKeywordCount] = {
    "hint_popup", "file_list", "scroll_bar", "name_field", "load_button", "save_button", "delete_button",
};

// Texts of the panel's message boxes (keys of its string table).
constexpr const char* kAskNameKey = "design_name_needed";
constexpr const char* kOverwriteKey = "design_overwrite";
constexpr const char* kDeleteKey = "design_delete";
constexpr const char* kDeleteFailedKey = "design_delete_failed";
constexpr const char* kSaveFailedKey = "design_save_failed";
constexpr const char* kLoadFailedKey = "design_load_failed";

}  // namespace

namespace {

constexpr PanelSlide kDesignPanelSlide = {kDesignPanelSlideSpeed, kDesignPanelEscSlideTime, kDesignPanelSlideSound,
                                          kDesignPanelSlideStartVolume};

}  // namespace

DesignFileScreen::DesignFileScreen(Surface* backdrop_image)
    : SlidingPanelScreen(kDesignPanelDefinition, backdrop_image, kDesignPanelSlide) {}

void DesignFileScreen::DropWidgets() {
  SlidingPanelScreen::DropWidgets();
  // ParseKeyword looks at loadButton while the panel is being read, so no pointer to a dropped
  // button may survive into the next read.
  loadButton = saveButton = deleteButton = nullptr;
}

// Each matching file is read only as far as its title line. The rest of that line becomes the text
// shown in the list and the file name becomes the item's key. A file without a title line gets no
// item, and a title line with nothing after the keyword gives an empty text.
void DesignFileScreen::FillFileList() {
  StringList files;
  ListFilesMatching(kDesignFilePattern, &files);
  for (StringListNode* f = files.First(); f; f = f->next) {
    TextReader reader;
    reader.Open(f->text.text);
    while (reader.NextLine()) {
      if (DesignKeywordIndex(reader.NextToken()) != kDesignWordTitle) continue;
      TextString shown;
      shown.AssignCStr(reader.cursor);
      fileList->AddItem(f->text.text, shown.text ? shown.text : "");
      break;
    }
    reader.Close();
  }
}

Widget* DesignFileScreen::ParseKeyword(const char* keyword, TextReader* reader) {
  switch (FindKeyword(keyword, kPanelKeywords, kPanelKeywordCount)) {
    case kPanelHintPopup: {
      const int16_t* r = kDesignPanelHintRect;
      return new HintPopup(UiRect{r[0], r[1], r[2], r[3]}, nullptr, kHintDesignFiles);
    }
    case kPanelFileList:
      fileList = ReadListBox(*reader);
      FillFileList();
      return fileList;
    case kPanelScrollBar:
      // The bar is tied to the list read so far, so the definition has to name file_list before
      // scroll_bar.
      scrollBar = ReadListScrollBar(*reader, fileList);
      return scrollBar;
    case kPanelNameField: {
      TextFieldHead head;
      ReadTextFieldHead(*reader, &head);
      // The field's commit message is fixed here, from the state of the load button at this
      // moment. A name_field line that comes before the load_button line therefore gets the save
      // message.
      const int32_t commit = loadButton && loadButton->enabled ? kMsgDesignFileLoad : kMsgDesignFileSave;
      nameField = new TextEntry(head.rect, head.font.text, head.textColour, head.selectionColour, &gDesign.name,
                                kMsgDesignFileNameFocus, 0, commit);
      return nameField;
    }
    case kPanelLoadButton:
    case kPanelSaveButton:
    case kPanelDeleteButton: {
      // The three buttons share one case, so the index is looked up again to tell them apart.
      const int32_t k = FindKeyword(keyword, kPanelKeywords, kPanelKeywordCount);
      Widget* button = CreateWidgetFromLine(kWidgetKeywordWords[kWidgetPushButton], reader, localStrings);
      if (!button) return nullptr;
      const bool empty = gDesign.list.Count() == 0;
      if (k == kPanelLoadButton) loadButton = button;
      if (k == kPanelSaveButton) saveButton = button;
      if (k == kPanelDeleteButton) deleteButton = button;
      // A design with no parts can only be replaced, so saving is disabled; a design with parts
      // starts with load and delete disabled instead. Refresh later sets the same buttons from the
      // mode and the number of files.
      if (k == kPanelSaveButton ? empty : !empty) button->Disable();
      return button;
    }
    default: return SlidingPanelScreen::ParseKeyword(keyword, reader);
  }
}

void DesignFileScreen::Enter() {
  SlidingPanelScreen::Enter();
  if (!saveMode && fileList && fileList->selected) {
    // The key's address serves as a non-zero parameter, which HandleMessage takes as load mode;
    // zero would mean save mode.
    WidgetMessage select = {kMsgDesignFileMode, reinterpret_cast<intptr_t>(fileList->selected->key.text), nullptr,
                            nullptr};
    select.Send(this);
    lastWidgetUpdateTime = GetTime();
    fileList->active = 1;
  }
}

// Brings every control into line with the mode, the design and the file list. Call it after
// changing any of these. Load and delete need load mode and at least one file, while save needs
// save mode.
void DesignFileScreen::Refresh() {
  const bool empty = gDesign.list.Count() == 0;
  // An empty design cannot be saved, so a request for save mode is turned back into load mode
  // here.
  if (empty) saveMode = 0;
  SetEnabled(nameField, !empty);
  const bool files = fileList && fileList->count > 0;
  SetEnabled(loadButton, !saveMode && files);
  SetEnabled(deleteButton, !saveMode && files);
  SetEnabled(saveButton, saveMode);
  if (fileList) {
    fileList->selectionShown = !saveMode && files;
    fileList->Invalidate();
  }
  EnableScrolling();
  Invalidate();
}

void DesignFileScreen::OnSlidIn() {
  if (saveMode && nameField) nameField->TakeFocus();
}

// Saves the design under its own name. The panel slides out only after a successful write; an
// empty or rejected name, a declined overwrite or a failed write leaves it open for another try.
void DesignFileScreen::Save() {
  if (gDesign.list.Count() == 0) return;
  TrimBlanks(&gDesign.name);
  if (gDesign.name.length == 0) {
    ShowMessageBox(kDesignPanelBox, kAskNameKey);
    if (nameField) nameField->TakeFocus();
    return;
  }
  TextString file;
  file.Assign(gDesign.name);
  // The file name is the design name in lower case plus the extension, so names that differ only
  // in case give the same file. The cast is needed because tolower is undefined for negative char
  // values.
  for (int32_t i = 0; i < file.length; ++i) file.text[i] = char(std::tolower(static_cast<unsigned char>(file.text[i])));
  file.Append(kDesignExtension, 0);
  // A name that cannot serve as a single path component is turned away with the same box as an
  // empty one, before anything is written.
  if (!NameIsSafePathComponent(gDesign.name.text, kDesignExtensionLength)) {
    ShowMessageBox(kDesignPanelBox, kAskNameKey);
    if (nameField) nameField->TakeFocus();
    return;
  }
  // The question appears only if the list already holds this file name; any answer but OK ends the
  // save.
  if (fileList && fileList->HasItemFileName(file.text) &&
      ShowMessageBox(kDesignPanelBox, kOverwriteKey) != kMessageBoxOk)
    return;
  if (!SaveDesignFile(file.text, gDesign.name.text, gDesign.list)) {
    ShowMessageBox(kDesignPanelBox, kSaveFailedKey);
    return;
  }
  SlideOut();
}

void DesignFileScreen::Load() {
  if (!fileList || !fileList->selected) return;
  TextString file;
  file.Assign(fileList->selected->key);
  // The old parts go first, so that the loaded design replaces them and does not join them. The
  // panel slides out whether or not the load succeeds.
  gDesign.list.Clear();
  if (!LoadDesignFile(file.text, &gDesign.name, &gDesign.list)) ShowMessageBox(kDesignPanelBox, kLoadFailedKey);
  SlideOut();
}

void DesignFileScreen::Delete() {
  if (!fileList || !fileList->selected) return;
  if (ShowMessageBox(kDesignPanelBox, kDeleteKey) != kMessageBoxOk) return;
  TextString path;
  // The file is opened only to find out whether it exists and which path it was found under. It is
  // closed before the deletion, since some systems refuse to delete an open file.
  HostFile file = OpenByFileKind(fileList->selected->key.text, "r", &path);
  bool deleted = false;
  if (file) {
    sys_services()->Close(file);
    deleted = DeleteFileByPath(path.text);
  }
  if (!deleted) {
    ShowMessageBox(kDesignPanelBox, kDeleteFailedKey);
    return;
  }
  fileList->RemoveSelected();
  if (scrollBar) {
    // The maximum is the last item's index: five remaining files give 4, and an empty list gives
    // 0, not -1.
    scrollBar->maximum = fileList->count > 0 ? fileList->count - 1 : 0;
    scrollBar->SetValue(0);
  }
  Refresh();
}

bool DesignFileScreen::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case kMsgDesignFileMode: {
      // Refresh may clear saveMode again when the design is empty, so the code below tests the
      // member and not the parameter.
      saveMode = message->param == 0;
      Refresh();
      // The mode sounds belong to a resting panel; while it slides, the mode changes without them.
      const bool resting = slideSpeed == 0.0f;
      if (resting && TheSoundManager) {
        TheSoundManager->Play(kDesignPanelModeSound);
        if (!saveMode) TheSoundManager->PlayLooping(kDesignPanelLoadLoopSound);
      }
      const bool handled = ScreenBase::HandleMessage(message);
      if (resting && saveMode && TheSoundManager) {
        TheSoundManager->Stop(kDesignPanelLoadLoopSound);
        TheSoundManager->Play(kDesignPanelSaveSound);
      }
      // This case has already passed the message to the base class, so it must not fall through to
      // the call at the end.
      return handled;
    }
    case kMsgDesignFileDelete: Delete(); break;
    case kMsgDesignFileSave: Save(); break;
    case kMsgDesignFileLoad: Load(); break;
    case kMsgDesignFileClose: SlideOut(); break;
    case kMsgDesignFileNameFocus: {
      // Focusing the name field means the user wants to save, so it is turned into a mode message
      // with parameter 0.
      WidgetMessage mode = {kMsgDesignFileMode, 0, nullptr, nullptr};
      mode.Send(this);
      break;
    }
    default: break;
  }
  return ScreenBase::HandleMessage(message);
}
