// A sorted list of text rows in one font with one selected row; a click
// selects and posts the item's key; a slider posting the scroll id moves the
// first shown row.
#pragma once
#include <cstdint>
#include <list>

#include "gui/font.h"
#include "gui/widget.h"
#include "platform/text_string.h"

struct ListBoxItem {
  TextString key;
  TextString shownText;
};

class ListBox : public Widget {
 public:
  uint8_t textColour;
  uint8_t selectionColour;
  uint8_t selectionShown = 1;
  uint8_t scrolling = 0;
  int32_t scrollMessageId;
  int32_t selectionMessageId;  // also the param of its help click
  int32_t count = 0;
  int32_t firstShownIndex = 0;
  std::list<ListBoxItem> items;  // in display order
  std::list<ListBoxItem>::iterator firstShown;
  ListBoxItem* selected = nullptr;
  Font* font = nullptr;  // owned; null without a font name
  uint8_t active = 0;

  ListBox(const UiRect& rect, int32_t scroll_message_id, const char* font_name, uint8_t text_colour,
          uint8_t selection_colour, int32_t selection_message_id);
  ~ListBox() override;

  // Sorted in by shown text ignoring case; the view returns to the top and the
  // first item becomes the selection. Posts nothing.
  void AddItem(const char* key, const char* shown_text);
  // Selects the follower of a removed first item, else its predecessor, posts
  // {selection id, that key's characters or 0} and returns the view to the top.
  void RemoveSelected();
  // Some key's file name part equals `name` ignoring case.
  bool HasItemFileName(const char* name);
  // Rows that fit: none without a font (or with a line height of 0).
  int32_t RowsThatFit();

  bool OnMouseDown(int16_t x, int16_t y) override;
  bool HandleMessage(WidgetMessage* message) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  int32_t LineHeight();
  void UpdateScrolling();
  void ViewToTop();
};
