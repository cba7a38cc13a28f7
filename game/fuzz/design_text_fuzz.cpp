// Mutated design files read into a part list over a small catalogue, written
// out again and freed without reading or writing out of bounds; every joint
// read keeps the list a tree.
#include <cstdint>

#include "fuzz_catalogue.h"
#include "game/design_file.h"
#include "game/part.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  fuzz_catalogue::start(".dsn");
  PartList list;
  TextString name, text;
  ReadDesignFile("fuzz.dsn", &name, &list);
  FormatDesign(&text, name.text, list);
  for (Part* part : list.parts) {
    int32_t steps = 0;
    for (const Part* up = part; up; up = up->plug.attached)
      if (++steps > list.Count()) __builtin_trap();
  }
  return 0;
}
