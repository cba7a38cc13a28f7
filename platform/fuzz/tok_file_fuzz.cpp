// A file of arbitrary bytes read through the tokenizer, split and raw reads
// mixed: no line may exceed the limit, and reading must end.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/ws_tok_file_fuzz_" + std::to_string(getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  if (!tok_open(path.c_str())) std::abort();
  size_t lines = 0;
  for (;;) {
    bool raw = lines < size && (data[lines] & 1);
    if (!(raw ? tok_next_raw() : tok_next())) break;
    if (std::strlen(tok_raw_line()) > static_cast<size_t>(kTokLineMax)) std::abort();
    if (++lines > size + 1) std::abort();  // every line read consumes at least one byte
  }
  tok_close();
  std::remove(path.c_str());
  return 0;
}
