// Messages about a description, each "file:line: text", in the order found.
#pragma once
#include <string>
#include <vector>

namespace worldc {

class Diagnostics {
 public:
  // After this many messages the rest are counted, not kept.
  static constexpr size_t kKept = 50;

  void Report(const std::string& where, const std::string& text);
  bool Empty() const { return count_ == 0; }
  size_t Count() const { return count_; }
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
  size_t count_ = 0;
};

}  // namespace worldc
