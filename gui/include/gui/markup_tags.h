// Link tags in shown texts (docs/formats/markup-text.md): the two link words
// and what a link of each posts, and the scan that cuts every tag out of a text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct MarkupLinkWord {
  const char* word;
  int32_t messageId;  // posted with the tag's value as param
};

inline constexpr int32_t kMarkupSetupLinkMessage = 7000;
inline constexpr int32_t kMarkupWebLinkMessage = 7009;
inline constexpr MarkupLinkWord kMarkupLinkWords[2] = {{"setup", kMarkupSetupLinkMessage},
                                                       {"web", kMarkupWebLinkMessage}};

// The message id of a link word (compared exactly), 0 for any other tag name.
int32_t MarkupLinkMessage(const char* tagName);

struct MarkupSpan {
  std::string tagName;
  std::string value;  // empty when the tag has no '='
  std::string text;
  int32_t offset;     // characters before the span in the stripped text
};

// `text` with every opening tag and the closing tag after its span removed,
// keeping the spans; null counts as the empty text. A tag runs from '<' to the
// next '>'; a '<' without a later '>' ends the scan (it and the rest stay). A
// tag's name ends at its first blank, its '=' or its '>'; its value lies
// between its last '=' and its '>'. A span runs to the next '<' (or the end);
// the tag from there to the next '>' is removed whatever it says. Linear in
// the text's length.
std::string StripMarkup(const char* text, std::vector<MarkupSpan>* spans);
