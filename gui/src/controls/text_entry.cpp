// The text field: focus, editing keys, caret blink and painting.
#include "gui/text_entry.h"

#include <algorithm>
#include <cstring>

#include "control_sound.h"
#include "gui/draw2d.h"
#include "gui/gui_tuning.h"
#include "gui/input_state.h"

namespace {
constexpr uint8_t kFocusFrameColour = 7;
constexpr int32_t kTextIndent = 2;
constexpr int32_t kCaretWidth = 2;
}  // namespace

// A null font name becomes an empty one. The edited string stays the caller's, because the
// destructor frees only the font, so it has to outlive this widget.
TextEntry::TextEntry(const UiRect& r, const char* font_name, uint8_t text_colour, uint8_t selection_colour,
                     TextString* edited, int32_t focus_message_id, int32_t changed_message_id,
                     int32_t commit_message_id)
    : Widget(r),
      font(new Font(font_name ? font_name : "")),
      textColour(text_colour),
      selectionColour(selection_colour),
      text(edited),
      focusMessageId(focus_message_id),
      changedMessageId(changed_message_id),
      commitMessageId(commit_message_id) {}

TextEntry::~TextEntry() { delete font; }

// An id of 0 turns that message off. The parameter is the string's own character pointer, not a
// copy.
void TextEntry::Post(int32_t id) {
  if (id != 0) PostControlMessage(id, reinterpret_cast<intptr_t>(text->text));
}

int32_t TextEntry::Width(int32_t n) { return n > 0 && text->text ? font->TextWidth(text->text, n) : 0; }

// Selects the whole text by putting the caret at 0 and the other end at the length. The early
// return keeps a second call from resetting the selection or posting the focus message again.
void TextEntry::TakeFocus() {
  if (focused) return;
  FocusWidget = this;
  focused = 1;
  caretVisible = 1;
  blinkTimer = 0.0f;
  Invalidate();
  caret = 0;
  selectionEnd = text->length;
  Post(focusMessageId);
}

void TextEntry::EndEditing() {
  if (!focused) return;
  if (FocusWidget == this) FocusWidget = nullptr;
  focused = 0;
  Invalidate();
  Post(focusMessageId);
}

void TextEntry::DeleteSelection() {
  const int32_t low = std::min(caret, selectionEnd);
  const int32_t high = std::max(caret, selectionEnd);
  text->Erase(low, high);
  caret = selectionEnd = low;
  Invalidate();
}

// Takes each character's width off the distance until nothing is left. With characters 8 wide, a
// click 10 from the left edge leaves 2, then -6, and gives index 1. A click left of the field
// gives 0, one past the text gives its length.
int32_t TextEntry::CharIndexAtX(int32_t x) {
  if (text->length == 0) return 0;
  int32_t r = x - rect.left;
  for (int32_t i = 0; i < text->length; ++i) {
    r -= FontCharWidth(*font, uint8_t(text->text[i]));
    if (r <= 0) return i;
  }
  return text->length;
}

// Accepts printable ASCII except the characters that Windows bars from file names and the full
// stop.
bool TextEntry::AcceptsCharacter(uint8_t c) {
  if (c < 0x20 || c > 0x7E) return false;
  return std::strchr("\"*./:<>?\\|", c) == nullptr;
}

bool TextEntry::OnMouseDown(int16_t x, int16_t y) {
  const Point p{x, y};
  if (focused && !ContainsPoint(&p)) {
    EndEditing();
    // The press that ended editing is passed on from the root, so another widget can still react
    // to the same click.
    return RootWidget && RootWidget != this ? RootWidget->OnMouseDown(x, y) : false;
  }
  TakeFocus();
  selecting = 1;
  // Replaces the select-all that TakeFocus made, so it has to come after that call.
  caret = selectionEnd = CharIndexAtX(x);
  return true;
}

bool TextEntry::OnMouseMove(int16_t x, int16_t) {
  if (selecting) {
    selectionEnd = CharIndexAtX(x);
    Invalidate();
  }
  return false;
}

bool TextEntry::OnMouseUp(int16_t, int16_t) {
  if (focused) selecting = 0;
  return false;
}

bool TextEntry::OnKey(uint8_t code, int32_t repeat) {
  if (!focused || repeat == 0) return focused != 0;
  selecting = 0;
  bool edited = true;
  switch (code) {
    case 3:
    case 13:
      // Ending the edit first fixes the order of messages: focus, commit, then changed. The return
      // value is then false, as focus is gone.
      EndEditing();
      Post(commitMessageId);
      break;
    case 8:
      // Without a selection the caret steps back to make a one-character range: 5 and 5 become 4
      // and 5. At 0 the range stays empty.
      if (caret == selectionEnd && caret > 0) --caret;
      DeleteSelection();
      break;
    case 28:
      if (caret > 0) {
        caret = selectionEnd = caret - 1;
        Invalidate();
      }
      break;
    case 29:
      if (caret < text->length) {
        caret = selectionEnd = caret + 1;
        Invalidate();
      }
      break;
    default: {
      edited = false;
      if (!AcceptsCharacter(code)) break;
      // Erased before the fit test, so the replaced characters don't count against the width or
      // the maximum length.
      if (caret != selectionEnd) DeleteSelection();
      const int32_t w = FontCharWidth(*font, code) + Width(text->length);
      if (w < rect.Width() - 1 && text->length < maximumLength) {
        const char c = char(code);
        text->Insert(caret, &c, 1);
        edited = true;
        caret = selectionEnd = caret + 1;
      }
      Invalidate();
    }
  }
  if (edited) {
    PlayControlSound(kKeyClickSound);
    Post(changedMessageId);
  }
  return focused != 0;
}

void TextEntry::Update(float seconds) {
  blinkTimer += seconds;
  if (!focused || blinkTimer < kCaretBlinkSeconds) return;
  caretVisible ^= 1;
  // Drops whole periods and keeps the rest: at 2.5 periods the caret toggles once and 0.5 of a
  // period remains.
  blinkTimer -= kCaretBlinkSeconds * float(int32_t(blinkTimer / kCaretBlinkSeconds));
  Invalidate();
}

bool TextEntry::OnHelpClick(int16_t, int16_t) {
  if (focusMessageId == 0) return false;
  PostControlMessage(30001, focusMessageId);
  return true;
}

void TextEntry::Paint(Canvas* canvas, const UiRect* clip) {
  const int32_t line = font->LineHeight();
  const bool has_selection = caret != selectionEnd;
  if (focused && has_selection && text->length > 0) {
    UiRect band = rect;
    band.left = int16_t(rect.left + Width(std::min(caret, selectionEnd)));
    band.right = int16_t(rect.left + Width(std::max(caret, selectionEnd)));
    FillRect(canvas, band, selectionColour, clip);
  }
  if (focused && caretVisible && !has_selection) {
    UiRect bar = rect;
    bar.left = int16_t(text->length == 0 ? rect.left : rect.left + Width(caret) + 1);
    bar.right = int16_t(bar.left + kCaretWidth);
    FillRect(canvas, bar, textColour, clip);
  }
  if (focused) DrawFrameRect(canvas, rect, kFocusFrameColour, clip);
  if (text->length > 0) {
    const Point pen{int16_t(rect.left + kTextIndent), int16_t(rect.top + (rect.Height() - line) / 2 + font->Baseline())};
    DrawTextLine(canvas, *font, &pen, text->text, textColour, clip);
  }
}
