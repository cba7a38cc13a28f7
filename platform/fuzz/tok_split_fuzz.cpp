// tok_split over arbitrary bytes: every pair must point at terminated text
// inside the buffer, and plain words must share one pointer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> buffer(data, data + size);
  buffer.push_back(0);
  const char* begin = buffer.data();
  const char* end = begin + buffer.size();
  tok_split(buffer.data());
  if (tok_count() < 0 || tok_count() > kTokMaxPairs) std::abort();
  for (int i = 0; i < tok_count(); ++i) {
    const TokenPair& p = tok_pairs()[i];
    for (const char* t : {p.key, p.value}) {
      if (t < begin || t >= end) std::abort();
      if (!std::memchr(t, 0, static_cast<size_t>(end - t))) std::abort();
    }
    if (p.value < p.key) std::abort();
  }
  return 0;
}
