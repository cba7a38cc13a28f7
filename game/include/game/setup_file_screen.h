// The setup browser: a panel sliding up over the darkened setup screen that
// lists the offered setup files by their shown names, with type-ahead in its
// name field; choosing one makes it the current setup.
#pragma once
#include <cstdint>

#include "game/sliding_panel_screen.h"
#include "gui/list_box.h"
#include "gui/text_entry.h"
#include "gui/value_controls.h"
#include "platform/text_string.h"

constexpr int32_t kMsgSetupFilesRefresh = 7030;
constexpr int32_t kMsgSetupFilesTypeAhead = 7031;
constexpr int32_t kMsgSetupFilesCancel = 7032;
constexpr int32_t kMsgSetupFilesChoose = 7033;
constexpr int32_t kMsgSetupFilesPick = 7034;
constexpr int32_t kMsgSetupFilesRowsMoved = 7035;

inline constexpr const char* kSetupFilesDefinition = "setup_files";
inline constexpr const char* kSetupListingKeyword = "listing";
inline constexpr const char* kSetupNotFoundSound = "part_nofit.wav";
// Counted steps after which a type-ahead search gives up.
constexpr int32_t kTypeAheadStepLimit = 95;

class SetupFileList : public ListBox {
 public:
  int32_t typeAheadMessageId;
  uint8_t stepCounter = 0;

  SetupFileList(const UiRect& rect, int32_t scroll_message_id, const char* font_name, uint8_t text_colour,
                uint8_t selection_colour, int32_t selection_message_id, int32_t type_ahead_message_id);

  // Selects the first row at or beyond the current one, searching towards the
  // typed text, whose shown name starts with `typed` ignoring case; the rows
  // moved are posted. The not-found sound when there is none: at either end,
  // when the search turns back, or after as many steps as there are rows.
  void TypeAhead(const char* typed);

  // The row under the pointer becomes the selection, posted with its shown name.
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool HandleMessage(WidgetMessage* message) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
};

class SetupFileScrollBar : public Slider {
 public:
  int32_t rowMoveMessageId;
  SetupFileScrollBar(const UiRect& rect, int32_t value_id, int32_t towards_minimum_id, int32_t towards_maximum_id,
                     int32_t maximum, const char* thumb_image, int32_t row_move_id);
  bool HandleMessage(WidgetMessage* message) override;
};

class SetupFileNameField : public TextEntry {
 public:
  int32_t showNameMessageId;
  SetupFileNameField(const UiRect& rect, const char* font_name, uint8_t text_colour, uint8_t selection_colour,
                     TextString* text, int32_t focus_id, int32_t changed_id, int32_t show_name_id);
  bool HandleMessage(WidgetMessage* message) override;
};

// Its list is a SetupFileList, its scroll bar a SetupFileScrollBar and its
// name field a SetupFileNameField.
class SetupFileScreen : public SlidingPanelScreen {
 public:
  TextString nameText;  // what the name field edits

  // The backdrop is the caller's.
  explicit SetupFileScreen(Surface* backdrop_image);

  bool HandleMessage(WidgetMessage* message) override;
  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;

 protected:
  void Refresh() override;
  void OnSlidIn() override;

 private:
  void FillFileList();
  void DisableWidgets();
  void TakeSelection();
};

// The shown name of a setup file (its first name line), or empty.
void ReadSetupShownName(const char* file_name, TextString* shown);
// True when the browser offers the file: its first name line (the shown name)
// is followed by a listing line whose number is 0 or missing.
bool ReadSetupListing(const char* file_name, TextString* shown);
