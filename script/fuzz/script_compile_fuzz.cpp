// Arbitrary script files (head, declarations, body) compile or are rejected
// with a diagnostic, never reading or writing out of bounds; what compiled is
// listed, which walks every code word.
#include <cstdint>

#include "../../g3d/fuzz/memory_file.h"
#include "script/compiler.h"
#include "script/disasm.h"
#include "script/natives.h"
#include "script/program.h"

size_t fuzz_sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static bool started = script_globals_create();
  if (!started) return 0;
  ScriptProgram program{};
  if (scc_compile_file("fuzz.scp", &program)) {
    fuzz_sink += script_disasm(program).size();
    scc_release_program(&program);
  }
  return 0;
}
