// The setup browser: its keywords, the list of offered setups, type-ahead,
// choosing and the slide.
#include "game/setup_file_screen.h"

#include <cctype>
#include <cstring>

#include "campaign/campaign_tuning.h"
#include "game/profile.h"
#include "gui/screen_keywords.h"
#include "gui/setup_keywords.h"
#include "front/keyword_lines.h"
#include "front/list_lines.h"
#include "media/sound_manager.h"
#include "platform/file_kinds.h"
#include "platform/string_list.h"
#include "platform/text_names.h"
#include "platform/text_reader.h"

namespace {

// The browser's own keywords; the scroll buttons and the frame are the sliding panel's.
enum BrowserKeyword : int32_t { kBrowserFileList, kBrowserScrollBar, kBrowserNameField, kBrowserKeywordCount };

// FindKeyword's result is used as the case label in ParseKeyword, so this order must match the
// enum above: "scroll_bar" sits at index 1 and has to stay kBrowserScrollBar.
const char* const kBrowserKeywords[kBrowserKeywordCount] = {"file_list", "scroll_bar", "name_field"};

// At this speed a panel that travels 600 pixels needs 0.4 seconds.
constexpr float kSetupFilesSlideSpeed = 1500.0f;  // pixels per second
constexpr PanelSlide kSetupFilesSlide = {kSetupFilesSlideSpeed, kDesignPanelEscSlideTime, kDesignPanelSlideSound,
                                         kDesignPanelSlideStartVolume};

// Sends without naming a target, unlike Refresh, which sends its type-ahead message to the screen
// itself.
void Post(int32_t id, intptr_t param) { WidgetMessage{id, param, nullptr, nullptr}.Send(); }

// The typed text against the first characters of a shown name, ignoring case.
int ComparePrefix(const char* typed, const char* shown, size_t n) {
  // A result of zero means all n typed characters matched, even when the shown name is longer.
  // Otherwise the sign tells TypeAhead which way to walk: "c" against "Bravo" gives 1, so the
  // match lies further down.
  for (size_t i = 0; i < n; ++i) {
    // tolower is undefined for negative values, so a char above 127 has to go through unsigned
    // char first.
    const int a = std::tolower(static_cast<unsigned char>(typed[i]));
    const int b = std::tolower(static_cast<unsigned char>(shown[i]));
    // Stopping at the shown name's end keeps the loop inside a name shorter than n. Typed "ab"
    // against shown "a" yields 'b' - 0, which is positive and moves the search down.
    if (a != b || b == 0) return a - b;
  }
  return 0;
}

char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

void ReadSetupShownName(const char* file_name, TextString* shown) {
  // Cleared first, so a file without the name keyword leaves an empty string and not the caller's
  // old text.
  shown->AssignCStr("");
  TextReader reader;
  reader.Open(file_name);
  while (reader.NextLine()) {
    if (TextCompareNoCase(reader.NextToken(), kSetupNameKeyword) != 0) continue;
    ReadRestOfLine(reader, shown);
    return;
  }
}

bool ReadSetupListing(const char* file_name, TextString* shown) {
  TextReader reader;
  reader.Open(file_name);
  while (reader.NextLine()) {
    if (TextCompareNoCase(reader.NextToken(), kSetupNameKeyword) != 0) continue;
    ReadRestOfLine(reader, shown);
    // The listing keyword has to be on the very next line the reader yields after the name. A
    // setup without it is not offered, although shown has already been filled by then; callers
    // must go by the return value.
    if (!reader.NextLine() || TextCompareNoCase(reader.NextToken(), kSetupListingKeyword) != 0) return false;
    // Zero means the setup is offered; any other number hides it.
    return ReadIntField(reader) == 0;
  }
  return false;
}

SetupFileList::SetupFileList(const UiRect& rect, int32_t scroll_message_id, const char* font_name,
                             uint8_t text_colour, uint8_t selection_colour, int32_t selection_message_id,
                             int32_t type_ahead_message_id)
    : ListBox(rect, scroll_message_id, font_name, text_colour, selection_colour, selection_message_id),
      typeAheadMessageId(type_ahead_message_id) {}

// Walks from the selected row towards the typed text, one row at a time, so it relies on rows in
// ascending order ignoring case. With Alpha, Bravo and Castle, Alpha selected and "c" typed, it
// compares 2, then 1, then 0, ending on Castle with moved at 2. A failed search plays the
// not-found sound and leaves selection and scrolling as they were.
void SetupFileList::TypeAhead(const char* typed) {
  stepCounter = 0;
  int32_t moved = 0;
  if (!typed || !*typed || items.empty()) return;
  const size_t n = std::strlen(typed);
  auto row = items.begin();
  while (row != items.end() && &*row != selected) ++row;
  // With no selection, or one that is not among the rows, the walk starts at the top.
  if (row == items.end()) row = items.begin();
  int32_t direction = 0;
  for (int32_t steps = 0; steps <= count; ++steps) {
    const char* shown = row->shownText.text ? row->shownText.text : "";
    const int c = ComparePrefix(typed, shown, n);
    if (c == 0) {
      selected = &*row;
      selectionShown = 1;
      if (moved != 0) {
        // The view shifts by as many rows as the selection did, then is clamped to 0..count - 1.
        // From first row 0 with moved at 2 and three rows, row 2 becomes the top one.
        int32_t first = firstShownIndex + moved;
        if (first < 0) first = 0;
        if (first > count - 1) first = count - 1;
        // The iterator and firstShownIndex describe the same row, so both are rebuilt together
        // here.
        firstShown = items.begin();
        for (int32_t i = 0; i < first; ++i) ++firstShown;
        firstShownIndex = first;
        // Tells listeners the signed row count; a SetupFileScrollBar whose row-move id is this
        // message adds it to its value.
        Post(kMsgSetupFilesRowsMoved, moved);
      }
      Invalidate();
      return;
    }
    const int32_t step = c < 0 ? -1 : 1;
    // Turning back means the text falls between two rows: nothing starts with it.
    if ((direction != 0 && step != direction) || stepCounter >= kTypeAheadStepLimit) break;
    direction = step;
    moved += step;
    if (step < 0 ? row == items.begin() : std::next(row) == items.end()) break;
    // Taken before row changes, because the step is judged by the letters on both sides of it.
    // Steps between rows that share the typed text's first letter are free; others count towards
    // kTypeAheadStepLimit. Typing "sa" and moving from "Sc" to "Sb" costs nothing, while "Tb" to
    // "Sc" costs one.
    const char first = Lower(shown[0]);
    if (step < 0) --row;
    else ++row;
    const char* next = row->shownText.text ? row->shownText.text : "";
    if (!(Lower(next[0]) == first && first == Lower(typed[0]))) ++stepCounter;
  }
  if (TheSoundManager) TheSoundManager->Play(kSetupNotFoundSound);
}

bool SetupFileList::OnMouseDown(int16_t x, int16_t y) {
  const Point p{x, y};
  const int32_t line = font ? font->LineHeight() : 0;
  // A line height of zero, as when there is no font, must be turned away before the division
  // below.
  if (!ContainsPoint(&p) || line <= 0) return false;
  // Rows are counted from the first one shown: with top 100, line height 20 and y 145, n is 2, the
  // third visible row.
  int32_t n = (y - rect.top) / line;
  auto at = firstShown;
  while (n > 0 && at != items.end()) {
    ++at;
    --n;
  }
  // A click below the last row changes nothing.
  if (at == items.end()) return false;
  selected = &*at;
  selectionShown = 1;
  active = 1;
  // The parameter points at the row's own text, so a receiver that needs it later must copy it, as
  // SetupFileNameField does.
  Post(selectionMessageId, reinterpret_cast<intptr_t>(selected->shownText.text));
  Invalidate();
  return false;
}

bool SetupFileList::HandleMessage(WidgetMessage* message) {
  if (message->id != typeAheadMessageId) return ListBox::HandleMessage(message);
  TypeAhead(reinterpret_cast<const char*>(message->param));
  Invalidate();
  // The base still sees the type-ahead message, but its answer is dropped and true is returned.
  ListBox::HandleMessage(message);
  return true;
}

bool SetupFileList::OnHelpClick(int16_t, int16_t) { return false; }

SetupFileScrollBar::SetupFileScrollBar(const UiRect& rect, int32_t value_id, int32_t towards_minimum_id,
                                       int32_t towards_maximum_id, int32_t maximum, const char* thumb_image,
                                       int32_t row_move_id)
    : Slider(rect, value_id, towards_minimum_id, towards_maximum_id, 0, maximum, nullptr, thumb_image),
      rowMoveMessageId(row_move_id) {}

bool SetupFileScrollBar::HandleMessage(WidgetMessage* message) {
  // The parameter is a signed row count, so a negative one moves the value towards the minimum.
  if (message->id == rowMoveMessageId) SetValue(value + int32_t(message->param));
  return Slider::HandleMessage(message);
}

SetupFileNameField::SetupFileNameField(const UiRect& rect, const char* font_name, uint8_t text_colour,
                                       uint8_t selection_colour, TextString* text, int32_t focus_id,
                                       int32_t changed_id, int32_t show_name_id)
    : TextEntry(rect, font_name, text_colour, selection_colour, text, focus_id, changed_id, kMsgSetupFilesChoose),
      showNameMessageId(show_name_id) {}

bool SetupFileNameField::HandleMessage(WidgetMessage* message) {
  if (message->id == showNameMessageId && message->param) {
    text->AssignCStr(reinterpret_cast<const char*>(message->param));
    // Caret and selection end meet after the last character, so nothing is selected and no index
    // is left from a longer old text.
    caret = selectionEnd = text->length;
    Invalidate();
  }
  return TextEntry::HandleMessage(message);
}

SetupFileScreen::SetupFileScreen(Surface* backdrop_image)
    : SlidingPanelScreen(kSetupFilesDefinition, backdrop_image, kSetupFilesSlide) {}

void SetupFileScreen::FillFileList() {
  // Files of both patterns are gathered in one list before filtering. The file name becomes the
  // row's key and the name read from the file its shown text; TakeSelection later uses the key.
  StringList files;
  ListFilesMatching(kSetupFilePattern, &files);
  ListFilesMatching(kSubSetupFilePattern, &files);
  for (StringListNode* f = files.First(); f; f = f->next) {
    TextString shown;
    if (ReadSetupListing(f->text.text, &shown)) fileList->AddItem(f->text.text, shown.text ? shown.text : "");
  }
}

// Fields must be read in the order they stand on the line, which is why they go into locals and
// not straight into the constructor calls, whose argument order of evaluation is not fixed.
Widget* SetupFileScreen::ParseKeyword(const char* keyword, TextReader* reader) {
  switch (FindKeyword(keyword, kBrowserKeywords, kBrowserKeywordCount)) {
    case kBrowserFileList: {
      ListBoxFields f;
      ReadListBoxFields(*reader, &f);
      const int32_t type_ahead_id = ReadIntField(*reader);
      fileList = new SetupFileList(f.rect, f.scrollId, f.font.text, uint8_t(f.textColour), uint8_t(f.selectionColour),
                                   f.selectionId, type_ahead_id);
      FillFileList();
      return fileList;
    }
    case kBrowserScrollBar: {
      const UiRect rect = ReadRectField(*reader);
      const int32_t value_id = ReadIntField(*reader);
      const int32_t down_id = ReadIntField(*reader);
      const int32_t up_id = ReadIntField(*reader);
      TextString thumb;
      reader->NextTokenInto(thumb);
      const int32_t row_move_id = ReadIntField(*reader);
      // The range comes from the filled list, so file_list has to precede scroll_bar in the
      // definition. Twelve rows give 0..11; an empty or absent list gives 0..0.
      const int32_t last = fileList && fileList->count > 0 ? fileList->count - 1 : 0;
      scrollBar = new SetupFileScrollBar(rect, value_id, down_id, up_id, last, thumb.text, row_move_id);
      if (!fileList || !fileList->scrolling) scrollBar->Disable();
      return scrollBar;
    }
    case kBrowserNameField: {
      TextFieldHead head;
      ReadTextFieldHead(*reader, &head);
      const int32_t focus_id = ReadIntField(*reader);
      const int32_t changed_id = ReadIntField(*reader);
      ReadIntField(*reader);  // kept for the line's shape
      const int32_t show_name_id = ReadIntField(*reader);
      // nameText is filled before the field is built on it. The field works on this member through
      // a pointer, so the screen's string must outlive it.
      ReadSetupShownName(CurrentSetupName.text, &nameText);
      nameField = new SetupFileNameField(head.rect, head.font.text, head.textColour, head.selectionColour, &nameText,
                                         focus_id, changed_id, show_name_id);
      return nameField;
    }
    default: return SlidingPanelScreen::ParseKeyword(keyword, reader);
  }
}

void SetupFileScreen::OnSlidIn() {
  if (nameField) nameField->TakeFocus();
}

void SetupFileScreen::Refresh() {
  SetEnabled(nameField, true);
  if (saveMode && fileList) {
    // In save mode the name in the field is run through type-ahead to select the matching row.
    fileList->selectionShown = 1;
    WidgetMessage typed{kMsgSetupFilesTypeAhead, reinterpret_cast<intptr_t>(nameText.text), nullptr, nullptr};
    typed.Send(this);
  }
  EnableScrolling();
  Invalidate();
}

void SetupFileScreen::DisableWidgets() {
  for (Widget* w : children.children) SetEnabled(w, false);
}

void SetupFileScreen::TakeSelection() {
  // Stores the file name, not the shown text. With nothing selected, CurrentSetupName stays as it
  // was.
  if (fileList && fileList->selected) CurrentSetupName.Assign(fileList->selected->key);
}

bool SetupFileScreen::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case kMsgSetupFilesRefresh: Refresh(); break;
    case kMsgSetupFilesCancel:
      DisableWidgets();
      Refresh();
      SlideOut();
      break;
    case kMsgSetupFilesChoose:
      DisableWidgets();
      // The selection is taken before Refresh, whose type-ahead in save mode can move it to
      // another row.
      TakeSelection();
      Refresh();
      SlideOut();
      break;
    case kMsgSetupFilesPick:
      if (TheSoundManager) TheSoundManager->Play(kDesignPanelModeSound);
      // A pick stores the name at once while the browser stays open.
      TakeSelection();
      break;
    default: break;
  }
  return ScreenBase::HandleMessage(message);
}
