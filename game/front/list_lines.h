// Definition lines of a scrolling list's controls, shared by the screens that
// list files or profiles: the list's fields, its two scroll buttons and its
// scroll bar. Buttons and bar are disabled when the list does not scroll.
#pragma once
#include <cstdint>

#include "gui/ui_rect.h"
#include "platform/text_string.h"

class EventButton;
class ListBox;
class Slider;
class TextReader;

// rect scroll-id font text-colour (second integer form) selection-colour selection-id
struct ListBoxFields {
  UiRect rect{};
  int32_t scrollId = 0;
  TextString font;
  int32_t textColour = 0;
  int32_t selectionColour = 0;
  int32_t selectionId = 0;
};
void ReadListBoxFields(TextReader& reader, ListBoxFields* fields);
ListBox* ReadListBox(TextReader& reader);

// rect id normal-image pressed-image
EventButton* ReadListScrollButton(TextReader& reader, const ListBox* list);
// rect value-id down-id up-id thumb-image: range 0..(items - 1), or 0..0 for none.
Slider* ReadListScrollBar(TextReader& reader, const ListBox* list);
