// Small readers and writers shared by the front end's keyword files.
#pragma once
#include <cstdint>

#include "gui/ui_rect.h"
#include "platform/text_string.h"

class TextReader;

// A rectangle of four integers at the cursor; the zero rectangle when they do not read.
UiRect ReadRectField(TextReader& reader);
// An integer at the cursor; 0 when it does not read.
int32_t ReadIntField(TextReader& reader);

// The head every text field's line starts with: rectangle, font name, text and
// selection colours.
struct TextFieldHead {
  UiRect rect;
  TextString font;
  uint8_t textColour = 0;
  uint8_t selectionColour = 0;
};
void ReadTextFieldHead(TextReader& reader, TextFieldHead* out);

// The rest of the current line from the cursor, without trailing blanks.
void ReadRestOfLine(TextReader& reader, TextString* out);
// Leading and trailing blanks (as the character classification defines them) removed.
void TrimBlanks(TextString* s);
// Appends the formatted text; false (the string unchanged) when formatting or
// memory fails.
bool AppendFormat(TextString* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
