// Fields of definition lines, read from the reader's cursor: a failed read
// gives the zero rectangle or 0.
#pragma once
#include <cstdint>

#include "gui/ui_rect.h"
#include "platform/text_reader.h"

inline UiRect ReadRect(TextReader* r) {
  UiRect rect{};
  r->ReadRect(&rect.left, &rect.top, &rect.right, &rect.bottom);
  return rect;
}

inline int32_t ReadInt(TextReader* r) {
  int32_t v = 0;
  r->ReadInt(&v);
  return v;
}
