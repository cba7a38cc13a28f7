/*
 * Stores the first kKept messages as text and counts every report.
 */
#include "diagnostics.h"

namespace worldc {

void Diagnostics::Report(const std::string& where, const std::string& text) {
  if (messages_.size() < kKept) messages_.push_back(where + ": " + text);
  ++count_;
}

}  // namespace worldc
