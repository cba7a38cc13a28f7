/*
 * Turns the definition lines of a scrolling list into its controls. The list must be built first,
 * since the buttons and the bar look at its scrolling flag and item count to decide their state
 * and range. Fields are read strictly in column order, and the new controls are returned to the
 * caller.
 */
#include "front/list_lines.h"

#include "front/keyword_lines.h"
#include "gui/buttons.h"
#include "gui/list_box.h"
#include "gui/value_controls.h"
#include "platform/text_reader.h"

namespace {

// A missing list counts as one that does not scroll, so its controls are built but disabled.
bool scrolls(const ListBox* list) { return list && list->scrolling; }

}  // namespace

void ReadListBoxFields(TextReader& reader, ListBoxFields* f) {
  f->rect = ReadRectField(reader);
  f->scrollId = ReadIntField(reader);
  reader.NextTokenInto(f->font);
  // This colour alone is read in the second integer form; the selection colour is a plain integer.
  reader.ReadIntForm2(&f->textColour);
  f->selectionColour = ReadIntField(reader);
  f->selectionId = ReadIntField(reader);
}

ListBox* ReadListBox(TextReader& reader) {
  ListBoxFields f;
  ReadListBoxFields(reader, &f);
  return new ListBox(f.rect, f.scrollId, f.font.text, uint8_t(f.textColour), uint8_t(f.selectionColour),
                     f.selectionId);
}

EventButton* ReadListScrollButton(TextReader& reader, const ListBox* list) {
  const UiRect rect = ReadRectField(reader);
  const int32_t id = ReadIntField(reader);
  TextString normal, pressed;
  reader.NextTokenInto(normal);
  reader.NextTokenInto(pressed);
  auto* button = new EventButton(rect, normal.text, pressed.text, id);
  if (!scrolls(list)) button->Disable();
  return button;
}

Slider* ReadListScrollBar(TextReader& reader, const ListBox* list) {
  const UiRect rect = ReadRectField(reader);
  const int32_t value_id = ReadIntField(reader);
  const int32_t down_id = ReadIntField(reader);
  const int32_t up_id = ReadIntField(reader);
  TextString thumb;
  reader.NextTokenInto(thumb);
  // Five items give the range 0..4; an empty or missing list gives 0..0 instead of ending at -1.
  const int32_t last = list && list->count > 0 ? list->count - 1 : 0;
  auto* bar = new Slider(rect, value_id, down_id, up_id, 0, last, nullptr, thumb.text);
  if (!scrolls(list)) bar->Disable();
  return bar;
}
