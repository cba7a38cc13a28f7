/*
 * Splits marked-up text into the text to show and, on request, a list of its tagged spans, and
 * maps tag names to link messages. Each pass of the loop takes the plain text before a tag, the
 * tag, its text and the closing tag.
 */
#include "gui/markup_tags.h"

#include <cstring>

// An unknown or null name gives 0, which callers take as not being a link.
int32_t MarkupLinkMessage(const char* tagName) {
  for (const MarkupLinkWord& link : kMarkupLinkWords)
    if (tagName && std::strcmp(tagName, link.word) == 0) return link.messageId;
  return 0;
}

std::string StripMarkup(const char* text, std::vector<MarkupSpan>* spans) {
  std::string shown;
  if (!text) return shown;
  const char* p = text;
  for (;;) {
    const char* open = std::strchr(p, '<');
    const char* close = open ? std::strchr(open + 1, '>') : nullptr;
    // An opening bracket without a closing one is no tag, so the rest is shown as it stands.
    if (!close) {
      shown.append(p);
      return shown;
    }
    shown.append(p, size_t(open - p));
    MarkupSpan span;
    const char* nameEnd = open + 1;
    while (nameEnd < close && *nameEnd != ' ' && *nameEnd != '\t' && *nameEnd != '=') ++nameEnd;
    span.tagName.assign(open + 1, size_t(nameEnd - open - 1));
    // Searches from the back, so the value follows the last equals sign while the name ends at the
    // first: x=a=b gives name x and value b.
    for (const char* q = close - 1; q > open; --q) {
      if (*q == '=') {
        span.value.assign(q + 1, size_t(close - q - 1));
        break;
      }
    }
    const char* spanStart = close + 1;
    const char* spanEnd = std::strchr(spanStart, '<');
    if (!spanEnd) spanEnd = spanStart + std::strlen(spanStart);
    span.text.assign(spanStart, size_t(spanEnd - spanStart));
    // Must be taken before the append, so that it is the index of the span's first character in
    // the shown text.
    span.offset = int32_t(shown.size());
    shown.append(span.text);
    if (spans) spans->push_back(std::move(span));
    const char* closingEnd = *spanEnd ? std::strchr(spanEnd + 1, '>') : nullptr;
    if (!closingEnd) {
      shown.append(spanEnd);
      return shown;
    }
    // Whatever tag ends the span is skipped without comparing its name, so tags do not nest.
    p = closingEnd + 1;
  }
}
