/*
 * Parses the small fields that definition lines have in common and edits text held in TextString.
 * The field readers take values at the reader's cursor and fall back to zero, so callers need no
 * error path. ReadTextFieldHead builds on them and depends on the column order.
 */
#include "front/keyword_lines.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/text_reader.h"
#include "platform/text_string.h"

UiRect ReadRectField(TextReader& reader) {
  UiRect rect{};
  reader.ReadRect(&rect.left, &rect.top, &rect.right, &rect.bottom);
  return rect;
}

int32_t ReadIntField(TextReader& reader) {
  int32_t v = 0;
  reader.ReadInt(&v);
  return v;
}

void ReadTextFieldHead(TextReader& reader, TextFieldHead* out) {
  out->rect = ReadRectField(reader);
  reader.NextTokenInto(out->font);
  out->textColour = uint8_t(ReadIntField(reader));
  out->selectionColour = uint8_t(ReadIntField(reader));
}

void ReadRestOfLine(TextReader& reader, TextString* out) {
  const char* rest = reader.cursor;
  // The reader's cursor is not moved here, so the same text can still be read afterwards.
  int32_t n = int32_t(std::strlen(rest));
  while (n > 0 && (rest[n - 1] == ' ' || rest[n - 1] == '\t')) --n;
  out->AssignText(n > 0 ? rest : "", n);
}

void TrimBlanks(TextString* s) {
  if (!s->text) return;
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  int32_t from = 0;
  while (from < s->length && blank(s->text[from])) ++from;
  // The front is cut first, so the scan from the end must use the shortened length; a string of
  // blanks only is already empty by then.
  s->Erase(0, from);
  int32_t to = s->length;
  while (to > 0 && blank(s->text[to - 1])) --to;
  s->Erase(to, s->length);
}

bool AppendFormat(TextString* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring call uses up args, so the real write needs its own copy of the list.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // Grows by doubling, so a text built line by line is copied a few times only.
  const int32_t want = out->length + (n > 0 ? n : 0);
  // With length 30 and 10 new characters, want is 40; if 41 bytes do not fit, 80 are requested.
  const int32_t grown = want + 1 > out->capacity ? (want < 32 ? 64 : want * 2) : want;
  bool ok = n >= 0 && (want + 1 <= out->capacity || out->Reserve(grown));
  if (ok) {
    // The extra byte is for the terminator, which length does not count.
    std::vsnprintf(out->text + out->length, size_t(n) + 1, format, again);
    out->length += n;
  }
  va_end(again);
  return ok;
}
