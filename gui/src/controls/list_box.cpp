// The list box: sorted insertion, selection, scrolling and its rows.
#include "gui/list_box.h"

#include "control_sound.h"
#include "gui/draw2d.h"
#include "platform/text_names.h"

namespace {
constexpr uint8_t kActiveFrameColour = 7;
}

ListBox::ListBox(const UiRect& r, int32_t scroll_message_id, const char* font_name, uint8_t text_colour,
                 uint8_t selection_colour, int32_t selection_message_id)
    : Widget(r),
      textColour(text_colour),
      selectionColour(selection_colour),
      scrollMessageId(scroll_message_id),
      selectionMessageId(selection_message_id),
      firstShown(items.begin()) {
  if (font_name && *font_name) font = new Font(font_name);
}

ListBox::~ListBox() { delete font; }

// Without a font the height is 0, and the callers test for that before they divide by it or draw
// rows.
int32_t ListBox::LineHeight() { return font ? font->LineHeight() : 0; }

// Only whole rows count: a box 100 high with lines of 12 gives 100 / 12 = 8, and the 4 spare
// pixels are ignored.
int32_t ListBox::RowsThatFit() {
  const int32_t line = LineHeight();
  return line > 0 ? rect.Height() / line : 0;
}

// firstShownIndex and firstShown describe the same row as a number and as an iterator, so they
// have to change together.
void ListBox::ViewToTop() {
  firstShownIndex = 0;
  firstShown = items.begin();
}

void ListBox::UpdateScrolling() {
  scrolling = RowsThatFit() < count ? 1 : 0;
  if (!scrolling) ViewToTop();
}

// The new row goes in front of the first row whose text compares equal or greater without regard
// to case, so a duplicate lands ahead of the one already there.
void ListBox::AddItem(const char* key, const char* shown_text) {
  auto at = items.begin();
  const bool shown_empty = !shown_text || !*shown_text;
  for (; at != items.end(); ++at) {
    if (shown_empty || at->shownText.length == 0) break;
    if (TextCompareNoCase(at->shownText.text, shown_text) >= 0) break;
  }
  auto added = items.emplace(at);
  added->key.AssignCStr(key ? key : "");
  added->shownText.AssignCStr(shown_text ? shown_text : "");
  ++count;
  // Insertion changes row numbers, so the view goes back to the first row. The selection also
  // moves there, and no selection message is posted.
  ViewToTop();
  selected = &items.front();
  UpdateScrolling();
  Invalidate();
}

// The selected row is found by address, so rows with equal text are not confused. The selection
// passes to the row above, or to the new first row when the first one went: removing B from A, B,
// C selects A.
void ListBox::RemoveSelected() {
  if (!selected) return;
  auto at = items.begin();
  while (at != items.end() && &*at != selected) ++at;
  if (at == items.end()) return;
  const bool was_first = at == items.begin();
  auto next = items.erase(at);
  --count;
  // After the last row is erased, next is end() and must not be dereferenced. It is used directly
  // only when the first of several rows was removed, where it is a real row.
  if (items.empty())
    selected = nullptr;
  else if (was_first)
    selected = &*next;
  else
    selected = &*std::prev(next);
  // The view may have started at the removed row.
  ViewToTop();
  // The parameter is the address of the row's own key text, or 0 once the list is empty, so it is
  // meaningful only while that row exists.
  PostControlMessage(selectionMessageId, selected ? reinterpret_cast<intptr_t>(selected->key.text) : 0);
  UpdateScrolling();
  Invalidate();
}

bool ListBox::HasItemFileName(const char* name) {
  for (ListBoxItem& item : items) {
    const char* part = item.key.text ? item.key.text : "";
    FindFileNamePart(&part);
    if (TextEqualsNoCase(part, name)) return true;
  }
  return false;
}

// The row is counted from the first visible one: with the top at 40, lines of 12 and y at 70, 30 /
// 12 gives the second row below firstShown. A click under the last row keeps the selection but
// still activates the box.
bool ListBox::OnMouseDown(int16_t x, int16_t y) {
  const Point p{x, y};
  if (!ContainsPoint(&p)) {
    active = 0;
    Invalidate();
    return false;
  }
  const int32_t line = LineHeight();
  if (line > 0) {
    int32_t n = (y - rect.top) / line;
    auto at = firstShown;
    while (n > 0 && at != items.end()) {
      ++at;
      --n;
    }
    if (at != items.end()) {
      selected = &*at;
      selectionShown = 1;
      PostControlMessage(selectionMessageId, reinterpret_cast<intptr_t>(selected->key.text));
      Invalidate();
    }
  }
  active = 1;
  Invalidate();
  return false;
}

// The parameter is the wanted first row, and the iterator walks the difference from the present
// one: from 5 to 2 it steps back three times. A target past the end leaves the view as it was.
bool ListBox::HandleMessage(WidgetMessage* m) {
  if (m->id != scrollMessageId || !scrolling) return false;
  const int32_t p = int32_t(m->param);
  int32_t d = p - firstShownIndex;
  auto at = firstShown;
  while (d > 0 && at != items.end()) {
    ++at;
    --d;
  }
  while (d < 0 && at != items.begin()) {
    --at;
    ++d;
  }
  if (at != items.end()) {
    firstShown = at;
    firstShownIndex = p;
    Invalidate();
  }
  return false;
}

bool ListBox::OnHelpClick(int16_t, int16_t) {
  PostControlMessage(30001, selectionMessageId);
  return true;
}

void ListBox::Paint(Canvas* canvas, const UiRect* clip) {
  const int32_t line = LineHeight();
  const UiRect limit = clip ? *clip : rect;
  if (line > 0) {
    int32_t top = rect.top;
    for (auto at = firstShown; at != items.end() && top < limit.bottom; ++at, top += line) {
      if (selectionShown && &*at == selected) {
        UiRect row{rect.left, int16_t(top), rect.right, int16_t(top + line)};
        // The row is cut to the limit here, which is why the fill itself is given no clip.
        row.Intersect(limit);
        FillRect(canvas, row, selectionColour, nullptr);
      }
      const Point pen{rect.left, int16_t(top + font->Baseline())};
      if (at->shownText.length > 0) DrawTextLine(canvas, *font, &pen, at->shownText.text, textColour, clip);
    }
  }
  if (active) DrawFrameRect(canvas, rect, kActiveFrameColour, clip);
}
