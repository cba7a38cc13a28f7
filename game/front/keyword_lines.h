// Small readers and writers shared by the front end's keyword files.
#pragma once

class TextReader;
class TextString;

// The rest of the current line from the cursor, without trailing blanks.
void ReadRestOfLine(TextReader& reader, TextString* out);
// Appends the formatted text; false (the string unchanged) when formatting or
// memory fails.
bool AppendFormat(TextString* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
