// An ordered list of owned strings: file names found by a listing, the pairs of
// a key-value table. Nodes and texts come from the runtime's host services table.
#pragma once
#include <cstdint>

#include "platform/text_string.h"

struct StringListNode {
  StringListNode* next;
  TextString text;
};

class StringList {
 public:
  StringList() = default;
  StringList(const StringList&) = delete;
  StringList& operator=(const StringList&) = delete;
  ~StringList() { Clear(); }

  // Appends a copy of at most n characters (n = 0: the whole text); false when
  // memory runs out, the list unchanged.
  bool Append(const char* text, int32_t n = 0);
  bool ContainsNoCase(const char* text) const;
  int32_t Count() const { return count_; }
  // In order of appending; walk through `next`.
  StringListNode* First() const { return head_; }
  // Unlinks and frees every node and its text.
  void Clear();

 private:
  StringListNode* head_ = nullptr;
  StringListNode* tail_ = nullptr;
  int32_t count_ = 0;
};
