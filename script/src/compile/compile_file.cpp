/*
 * Turns one script source into a program: head, then body tree, then code words, then handler
 * start positions. A failed step skips those after it, and the caller gets 0 and an emptied
 * program.
 */
#include <cstring>

#include "platform/text_names.h"
#include "platform/tokenizer.h"
#include "script/compiler.h"
#include "script/program.h"
#include "script/symtab.h"
#include "src/compile/compile_state.h"
#include "src/script_memory.h"

int scc_compile_file(const char* path, ScriptProgram* program) {
  scc = CompileState{};
  scc.program = program;
  scc.path = path;
  scc.label_counter = 1;
  // Unplaced labels must read -1, since 0 is a real code position.
  for (int32_t& position : scc.labels) position = -1;
  *program = ScriptProgram{};
  const char* base = path;
  FindFileNamePart(&base);
  std::strncpy(program->name, base, kScriptNameMax);

  bool ok = tok_open(path) != 0;
  if (!ok) scc_error(0, "cannot open the script");
  ok = ok && scc_read_head();
  int32_t root = ok ? scc_parse_body(tok_file()) : 0;
  // A tree can exist despite a reported error, so the failed flag is tested too.
  ok = root && !scc.failed && scc_emit_code(root);
  if (ok) {
    for (int32_t i = 0; i < program->handler_count; ++i) {
      ScriptHandler& h = program->handlers[i];
      h.start_pc = h.label > 0 && h.label < kSccLabelCount ? scc.labels[h.label] : -1;
    }
  }
  scc_empty_node_pool();
  tok_close();
  if (!ok) scc_release_program(program);
  scc = CompileState{};
  return ok ? 1 : 0;
}

void scc_release_program(ScriptProgram* program) {
  scc_symtab_free(program->symbols);
  script_free(program->code);
  *program = ScriptProgram{};
}
