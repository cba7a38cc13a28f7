/*
 * A singly linked list of text nodes in memory from the host's Allocate, so nodes are built by
 * placement new and need an explicit destructor call before Free. Append adds at the tail to keep
 * the order of insertion, and a failed append leaves the list unchanged.
 */
#include "platform/string_list.h"

#include <new>

#include "platform/runtime.h"
#include "platform/text_names.h"

bool StringList::Append(const char* text, int32_t n) {
  void* block = sys_services()->Allocate(sizeof(StringListNode));
  if (!block) return false;
  StringListNode* node = new (block) StringListNode{nullptr, TextString()};
  node->text.AssignText(text, n);
  // Empty text may leave no buffer, so only non-empty text without one counts as a failure.
  if (text && *text && !node->text.text) {  // the copy failed
    node->~StringListNode();
    sys_services()->Free(block);
    return false;
  }
  (tail_ ? tail_->next : head_) = node;
  tail_ = node;
  ++count_;
  return true;
}

bool StringList::ContainsNoCase(const char* text) const {
  for (StringListNode* n = head_; n; n = n->next)
    if (TextCompareNoCase(n->text.text, text) == 0) return true;
  return false;
}

void StringList::Clear() {
  while (head_) {
    StringListNode* next = head_->next;
    head_->~StringListNode();
    sys_services()->Free(head_);
    head_ = next;
  }
  tail_ = nullptr;
  count_ = 0;
}
