// worldc over arbitrary descriptions: every input is compiled or refused with
// diagnostics, never a crash, hang or runaway allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "world_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string world;
  worldc::Diagnostics diagnostics;
  bool ok = worldc::CompileWorld(text, "fuzz.wdl", &world, &diagnostics);
  if (ok != diagnostics.Empty()) __builtin_trap();  // success exactly when nothing was reported
  return 0;
}
