// A one-line text field editing the caller's string: the focus while editing,
// a blinking caret and a selection, characters that may stand in a file name,
// never wider than the field; focus changes, edits and Enter are posted with
// the text's characters.
#pragma once
#include <cstdint>

#include "gui/font.h"
#include "gui/widget.h"
#include "platform/text_string.h"

class TextEntry : public Widget {
 public:
  uint8_t focused = 0;
  uint8_t selecting = 0;
  Font* font = nullptr;  // owned
  uint8_t textColour;
  uint8_t selectionColour;
  TextString* text;  // the caller's; outlives the field
  int32_t focusMessageId;
  int32_t changedMessageId;
  int32_t commitMessageId;
  int32_t maximumLength = 1024;
  int32_t caret = 0;         // also the fixed end of the selection
  int32_t selectionEnd = 0;  // the moving end; = caret: no selection
  uint8_t caretVisible = 0;
  float blinkTimer = 0.0f;

  // Ids of 0 post nothing.
  TextEntry(const UiRect& rect, const char* font_name, uint8_t text_colour, uint8_t selection_colour, TextString* text,
            int32_t focus_message_id, int32_t changed_message_id, int32_t commit_message_id);
  ~TextEntry() override;

  // Starts editing with the whole text selected.
  void TakeFocus();
  void EndEditing();
  void DeleteSelection();
  int32_t CharIndexAtX(int32_t x);
  // Letters, digits, punctuation and the blank, but none of " * . / : < > ? \ |
  static bool AcceptsCharacter(uint8_t c);

  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  // Handled while focused.
  bool OnKey(uint8_t code, int32_t repeat) override;
  void Update(float seconds) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  void Post(int32_t id);
  int32_t Width(int32_t n);
};
