/*
 * Shows setup files as a sorted drop-down list whose entries may open further lists beside them,
 * and sends the chosen entry's file name as a message. Constructing a list reads the matching
 * files at once and builds its sub-lists recursively, each knowing its parent and the common root.
 * Mouse moves select a row and place its sub-list, while FocusWidget is handed between the lists
 * as the pointer crosses them. Sub-lists are painted from the list above them, so the root's
 * rectangle has to enclose them, and Regrow on the root must follow a change in which lists are
 * shown.
 */
#include "gui/drop_down_list.h"

#include <algorithm>

#include "gui/display_manager.h"
#include "gui/draw2d.h"
#include "gui/gui_tuning.h"
#include "gui/image_file.h"
#include "gui/input_state.h"
#include "gui/setup_keywords.h"
#include "media/sound_manager.h"
#include "platform/debug_trace.h"
#include "platform/file_kinds.h"
#include "platform/string_list.h"
#include "platform/text_names.h"
#include "platform/text_reader.h"

namespace {

constexpr uint8_t kBlendColour = 220;
constexpr uint8_t kOutlineColour = 31;

void PlayNamed(const TextString& name) {
  if (name.length > 0 && TheSoundManager) TheSoundManager->Play(name.text);
}

// Clamps instead of wrapping: 40000 becomes 32767, not a negative coordinate.
int16_t ToInt16(int32_t v) { return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

UiRect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return UiRect{ToInt16(left), ToInt16(top), ToInt16(right), ToInt16(bottom)};
}

const char* TextOf(const TextString& s) { return s.text ? s.text : ""; }

}  // namespace

// The names, the fonts and the key must be set before LoadItems, which matches files against the
// key, measures entries with the list font and passes the names on to new sub-lists. A list
// without a parent is its own root at depth 1.
DropDownList::DropDownList(const UiRect& button, const char* listFontName, uint8_t itemColour, int32_t messageId,
                           const char* closedImage, const char* openImage, const char* selectSound,
                           const char* subSelectSound, const char* openSound, const char* hoverSound,
                           const char* key, uint8_t captionColour, const char* captionFontName, bool isSubList,
                           DropDownList* parent)
    : Widget(button),
      isSubList(isSubList),
      root(parent ? parent->root : this),
      parent(parent),
      depth(parent ? parent->depth + 1 : 1),
      buttonRect(button),
      listRect(button),
      listFont(listFontName),
      captionFont(captionFontName),
      itemColour(itemColour),
      captionColour(captionColour),
      messageId(messageId) {
  closedImageName.AssignCStr(closedImage);
  openImageName.AssignCStr(openImage);
  this->listFontName.AssignCStr(listFontName);
  this->key.AssignCStr(key);
  this->hoverSound.AssignCStr(hoverSound);
  this->openSound.AssignCStr(openSound);
  this->selectSound.AssignCStr(selectSound);
  this->subSelectSound.AssignCStr(subSelectSound);
  if (!isSubList) DropDownList::LoadResources();
  LoadItems();
  // A sub-list counts as open from the start but stays invisible until its row is highlighted,
  // because ShownSubList and PaintList also ask for the highlight of the list above.
  if (isSubList) open = shown = true;
}

// Deleting a sub-list runs this destructor again, so the whole tree below goes with its root.
DropDownList::~DropDownList() {
  DropDownList::ReleaseResources();
  for (DropDownItem* entry : entries) {
    delete entry->subList;
    delete entry;
  }
}

void DropDownList::LoadItems() {
  StringList files;
  ListFilesOfKind(isSubList ? kSubSetupFilePattern : kSetupFilePattern, &files);
  for (StringListNode* node = files.First(); node; node = node->next) ReadFile(node->text.text);
}

// A file adds at most one entry, from its first item line with this list's key. The name line has
// to precede that item line, as the entry takes the name read so far.
void DropDownList::ReadFile(const char* fileName) {
  TextReader reader;
  reader.Open(fileName);
  TextString name;
  while (reader.NextLine()) {
    const char* keyword = reader.NextToken();
    if (TextEqualsNoCase(keyword, kSetupNameKeyword)) {
      name.AssignCStr(reader.cursor);
      continue;
    }
    if (!TextEqualsNoCase(keyword, kSetupItemKeyword)) continue;
    TextString itemKey;
    reader.NextTokenInto(itemKey);
    int32_t withSubList = 0;
    reader.ReadInt(&withSubList);
    if (!TextEqualsNoCase(TextOf(itemKey), TextOf(key))) {
      // A sub-list judges a file by its first item line alone, while a root list goes on to look
      // for a matching one.
      if (isSubList) return;
      continue;
    }
    DropDownList* subList = nullptr;
    if (withSubList != 0) {
      // An entry named like a list on the path above would open that list again and recurse
      // without end, so it is dropped entirely. Reaching the depth limit is milder: the entry
      // stays, without a sub-list.
      if (PathHolds(TextOf(name))) {
        DebugTrace("%s(%d): \"%s\" already opens a list above it; skipped", reader.FileName(), reader.LineNumber(),
                   TextOf(name));
        return;
      }
      if (depth >= kDropDownMaxDepth)
        DebugTrace("%s(%d): lists nest at most %d deep; \"%s\" gets no sub-list", reader.FileName(),
                   reader.LineNumber(), kDropDownMaxDepth, TextOf(name));
      else
        subList = CreateSubList(TextOf(name));
    }
    AddItem(fileName, TextOf(name), TextOf(itemKey), messageId, subList);
    listHeight += LineHeight();
    return;
  }
}

// Walks up from this list and stops at the root, whose own key is not compared.
bool DropDownList::PathHolds(const char* name) const {
  for (const DropDownList* list = this; list && list->isSubList; list = list->parent)
    if (TextEqualsNoCase(TextOf(list->key), name)) return true;
  return false;
}

void DropDownList::AddItem(const char* fileName, const char* name, const char* itemKey, int32_t id,
                           DropDownList* subList) {
  auto* entry = new DropDownItem{TextString(fileName, 0), TextString(name, 0), TextString(itemKey, 0), id, subList};
  // Keeps the entries sorted by name without regard to case. A name equal to an existing one goes
  // in front of it.
  auto at = std::lower_bound(entries.begin(), entries.end(), entry, [](const DropDownItem* a, const DropDownItem* b) {
    return TextCompareNoCase(TextOf(a->name), TextOf(b->name)) < 0;
  });
  entries.insert(at, entry);
  ++count;
  if (!listFont.Empty()) listWidth = std::max(listWidth, listFont.TextWidth(TextOf(entry->name), 0) + 4);
  // An insertion can shift the rows, so an earlier index might mean another entry.
  selected = 0;
  Invalidate();
}

// The entry's name becomes the key by which the sub-list picks its files. It gets no caption font
// because only a root paints a caption.
DropDownList* DropDownList::CreateSubList(const char* entryName) {
  return new DropDownList(UiRect{}, listFontName.text, itemColour, messageId, closedImageName.text,
                          openImageName.text, selectSound.text, subSelectSound.text, openSound.text,
                          hoverSound.text, entryName, 0, nullptr, true, this);
}

// With the list's top at 100 and rows 12 high, y = 130 gives 30 / 12 = row 2. The list is one
// pixel taller than its rows, so its last pixel line would give a row too many, and the clamp
// assigns it to the last row.
int32_t DropDownList::RowAt(int16_t y) const {
  if (!HasRows()) return -1;
  const int32_t row = (int32_t(y) - listRect.top) / LineHeight();
  return std::clamp(row, 0, count - 1);
}

// At most one sub-list is shown per list, the one of the highlighted row. Changing selected or
// highlightShown first therefore loses track of it, so it must be closed before.
DropDownList* DropDownList::ShownSubList() const {
  if (!highlightShown || selected < 0 || selected >= count) return nullptr;
  DropDownList* sub = entries[size_t(selected)]->subList;
  return sub && sub->open && sub->shown ? sub : nullptr;
}

UiRect DropDownList::Extent() const {
  UiRect r = listRect;
  if (const DropDownList* sub = ShownSubList()) r.Unite(sub->Extent());
  return r;
}

// Invalidates before and after the change, so that both the area given up and the area gained are
// repainted.
void DropDownList::Regrow() {
  Invalidate();
  rect = open ? Extent() : buttonRect;
  Invalidate();
}

void DropDownList::OpenRoot() {
  open = shown = true;
  FocusWidget = this;
  const int32_t width = std::max(buttonRect.Width(), listWidth);
  // The list overlaps the button's bottom line by one pixel and is at least as wide as the button.
  // A button 100 wide with a listWidth of 130 gives a list 134 wide.
  listRect = MakeRect(buttonRect.left, buttonRect.bottom - 1, buttonRect.left + width + 4,
                      buttonRect.bottom + listHeight);
  rect = listRect;
  PlayNamed(openSound);
  Invalidate();
}

// The sub-list closes first, while highlightShown still leads to it. Closing a sub-list does not
// shrink the root's rectangle, so the caller follows with Regrow on the root.
void DropDownList::Close() {
  if (DropDownList* sub = ShownSubList()) sub->Close();
  Invalidate();
  open = shown = hover = highlightShown = false;
  if (!isSubList) {
    AddDirtyRect(buttonRect);
    rect = buttonRect;
  }
}

void DropDownList::PlaceBeside(const DropDownList& list, int32_t row) {
  const int32_t width = listWidth;
  const int32_t top = list.listRect.top + row * list.LineHeight();
  const int32_t bottom = top + count * LineHeight() + 1;
  int32_t left = list.listRect.right + 1;
  int32_t right = left + width + 2;
  // Without room on the right the list flips to the left at the same width. For a parent from 200
  // to 300 and a width of 80, it takes 301 to 383, or 117 to 199 when flipped.
  if (right > DisplayArea().right) {
    right = list.listRect.left - 1;
    left = list.listRect.left - width - 3;
  }
  listRect = MakeRect(left, top, right, bottom);
  rect = listRect;
  open = shown = true;
}

// Over this list's rows: the row's entry is selected; its sub-list is shown
// beside the row and gets the move.
void DropDownList::SelectRow(int16_t x, int16_t y) {
  const int32_t row = RowAt(y);
  if (row < 0) return;
  if (row != selected || !highlightShown) {
    if (DropDownList* old = ShownSubList()) old->Close();
    Invalidate();
  }
  selected = row;
  highlightShown = true;
  if (DropDownList* sub = entries[size_t(row)]->subList) {
    // Placing comes before Regrow, which reads the sub-list's new rectangle through Extent.
    sub->PlaceBeside(*this, row);
    root->Regrow();
    // With the pointer still on the row, the sub-list finds it over its parent, gives the parent
    // the focus and stays open because the row is the selected one.
    sub->OnMouseMove(x, y);
  } else {
    root->Regrow();
  }
}

// The tests run from the most specific place outwards: own rows, the root's button, the parent's
// rows, the shown sub-list, then anywhere else. A closed root only tracks hovering, and takes the
// focus while the pointer is on its button.
bool DropDownList::OnMouseMove(int16_t x, int16_t y) {
  const Point p{x, y};
  if (!isSubList && !open) {
    if (buttonRect.Contains(p)) {
      if (hoverSound.length > 0 && !hover) {
        hover = true;
        PlayNamed(hoverSound);
        Invalidate();
      }
      rect = buttonRect;
      FocusWidget = this;
      return true;
    }
    if (hover) {
      hover = false;
      Invalidate();
    }
    if (FocusWidget == this) FocusWidget = nullptr;
    return false;
  }
  if (listRect.Contains(p) && HasRows()) {
    if (isSubList) FocusWidget = this;
    SelectRow(x, y);
    return true;
  }
  if (!isSubList && buttonRect.Contains(p)) {
    // A sub-list on row 0 may stay, since that row is highlighted again right below.
    if (DropDownList* old = ShownSubList(); old && selected != 0) old->Close();
    selected = 0;
    highlightShown = true;
    Regrow();
    return true;
  }
  if (isSubList && parent->listRect.Contains(p)) {
    FocusWidget = parent;
    // Back over the parent, the sub-list closes only if the pointer is on a different row from the
    // one that opened it.
    if (parent->RowAt(y) != parent->selected) {
      Close();
      root->Regrow();
    }
    return true;
  }
  if (DropDownList* sub = ShownSubList(); sub && sub->listRect.Contains(p)) {
    FocusWidget = sub;
    return sub->OnMouseMove(x, y);
  }
  if (!isSubList) {
    // Above the button's bottom edge the open list closes, while beside or below the list it stays
    // open.
    if (y < buttonRect.bottom) Close();
    return true;
  }
  // Moving above both lists closes this one and lets the parent judge the same position, which can
  // repeat up to the root.
  if (y < std::min(listRect.top, parent->listRect.top)) {
    Close();
    root->Regrow();
    FocusWidget = parent;
    return parent->OnMouseMove(x, y);
  }
  return true;
}

void DropDownList::Choose(const DropDownItem& entry) {
  // The param points into the entry's own string, so it is valid only as long as the entry exists.
  WidgetMessage message{messageId, reinterpret_cast<intptr_t>(entry.fileName.text), nullptr, nullptr};
  if (!isSubList) {
    Close();
    FocusWidget = nullptr;
    message.Send();
    return;
  }
  root->Close();
  PlayNamed(subSelectSound);
  message.Send();
  FocusWidget = nullptr;
}

bool DropDownList::OnMouseDown(int16_t x, int16_t y) {
  const Point p{x, y};
  if (!isSubList && !open) {
    if (!buttonRect.Contains(p)) return false;
    OpenRoot();
    return true;
  }
  if (!isSubList && buttonRect.Contains(p)) {
    Close();
    return true;
  }
  if (shown && listRect.Contains(p) && HasRows()) {
    selected = RowAt(y);
    highlightShown = true;
    const DropDownItem& entry = *entries[size_t(selected)];
    // A final entry of a sub-list is silent here because Choose plays subSelectSound for it, which
    // leaves one sound per click.
    if (!isSubList || entry.subList) PlayNamed(selectSound);
    if (entry.subList) return true;
    Choose(entry);
    return true;
  }
  if (!isSubList) {
    Close();
    if (FocusWidget == this) FocusWidget = nullptr;
    return true;
  }
  // A press outside this sub-list closes it and is tried on the parent, so it can still hit a row
  // there or travel up and close the root.
  Close();
  root->Regrow();
  FocusWidget = parent;
  return parent->OnMouseDown(x, y);
}

// While the root is open its rectangle covers the lists and not necessarily the button, which is
// still painted and must not be clipped away.
void DropDownList::ClipToRect(UiRect* r) {
  UiRect drawn = rect;
  if (!isSubList) drawn.Unite(buttonRect);
  r->Intersect(drawn);
}

void DropDownList::LoadResources() {
  if (!closedImage && closedImageName.length > 0 && !isSubList) closedImage = LoadImage(closedImageName.text);
  if (!openImage && openImageName.length > 0 && !isSubList) openImage = LoadImage(openImageName.text);
}

void DropDownList::ReleaseResources() {
  delete closedImage;
  closedImage = nullptr;
  delete openImage;
  openImage = nullptr;
}

void DropDownList::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled) return;
  if (!isSubList) {
    LoadResources();
    if (hover || shown) {
      if (openImage) openImage->DrawTo(canvas, buttonRect.left, buttonRect.top, clip);
      if (!captionFont.Empty() && key.length > 0) {
        const Point pen{ToInt16(buttonRect.left + (buttonRect.Width() - captionFont.TextWidth(key.text, 0)) / 2),
                        ToInt16(buttonRect.top + captionFont.Baseline() +
                                (buttonRect.Height() - captionFont.LineHeight()) / 2)};
        DrawTextLine(canvas, captionFont, &pen, key.text, captionColour, clip);
      }
    } else if (closedImage) {
      closedImage->DrawTo(canvas, buttonRect.left, buttonRect.top, clip);
    }
  }
  PaintList(canvas, clip);
}

// Sub-lists are drawn by the list of their entry, below it in the call.
void DropDownList::PaintList(Canvas* canvas, const UiRect* clip) {
  if (!open || !shown || !HasRows()) return;
  BlendRect(canvas, listRect, kBlendColour, clip);
  DrawFrameRect(canvas, listRect, kOutlineColour, clip);
  const UiRect shadow = MakeRect(listRect.left + 1, listRect.top + 1, listRect.right + 1, listRect.bottom + 1);
  DrawFrameRect(canvas, shadow, PaletteBlackIndex, clip);
  const int32_t lineHeight = LineHeight();
  // Rows starting at or below the clip's bottom are skipped.
  const int32_t clipBottom = clip ? clip->bottom : listRect.bottom;
  int32_t top = listRect.top;
  for (int32_t i = 0; i < count && top < clipBottom; ++i, top += lineHeight) {
    const DropDownItem& entry = *entries[size_t(i)];
    if (highlightShown && i == selected) {
      // The sub-list is painted before this row's highlight and before the rows further down, so
      // these lie on top wherever they meet.
      if (entry.subList) entry.subList->PaintList(canvas, clip);
      const UiRect row = MakeRect(listRect.left, top, listRect.right, top + lineHeight);
      BlendRect(canvas, row, kBlendColour, clip);
      DrawFrameRect(canvas, row, kOutlineColour, clip);
    }
    const char* name = TextOf(entry.name);
    const Point shade{ToInt16(listRect.left + 4), ToInt16(top + listFont.Baseline() + 1)};
    DrawTextLine(canvas, listFont, &shade, name, PaletteBlackIndex, clip);
    const Point pen{ToInt16(listRect.left + 3), ToInt16(top + listFont.Baseline())};
    DrawTextLine(canvas, listFont, &pen, name, itemColour, clip);
  }
}
