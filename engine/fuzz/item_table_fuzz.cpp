// An item table of arbitrary bytes: every line defines a kind or is reported,
// and the kinds stay well-formed.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/item_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/ws_item_table_fuzz_" + std::to_string(getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  attr_clear_kinds();
  if (item_table_define_kinds(path.c_str()) < 0) std::abort();
  for (const ItemKind& k : item_kinds) {
    if (std::memchr(k.kind_name, 0, sizeof k.kind_name) == nullptr) std::abort();
    if ((k.kind_flags & ITEM_DEFINED) && k.min_count > k.max_count) std::abort();
  }
  std::remove(path.c_str());
  return 0;
}
