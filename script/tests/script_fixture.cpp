/*
 * Compiles script source given as a string and runs its event handlers without the rest of the
 * engine. compile writes the text to a file and fills the fixture's program; instance and send
 * work on that program, so compile has to come first. Compiler reports go to diagnostics and
 * console output to lines.
 */
#include "script_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/console.h"
#include "platform/runtime.h"
#include "script/compiler.h"
#include "script/natives.h"
#include "script/symtab.h"
#include "script/vm.h"

std::vector<std::string> ScriptTest::lines;
std::vector<std::string> ScriptTest::diagnostics;

namespace {

int capture_line(const char* text) {
  ScriptTest::lines.emplace_back(text);
  return 0;
}

int capture_diagnostic(const char* text) {
  ScriptTest::diagnostics.emplace_back(text);
  return 0;
}

}  // namespace

// Both lists are static, so text from the previous test has to be cleared here.
void ScriptTest::SetUp() {
  lines.clear();
  diagnostics.clear();
  sys_services()->ReportMessage = capture_diagnostic;
  con_print_hook = capture_line;
  ASSERT_TRUE(script_globals_create());
}

void ScriptTest::TearDown() {
  for (ScriptInstance* in : instances) {
    scc_symtab_free(in->vars);
    delete in;
  }
  instances.clear();
  scc_release_program(&program);
  script_globals_free();
  scc_free_node_pool();
  con_print_hook = nullptr;
}

bool ScriptTest::compile(const std::string& source, const char* name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp/") + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(source.data(), 1, source.size(), f);
  std::fclose(f);
  // Frees the result of an earlier compile, so one test can compile many sources. Instances made
  // before this still point to the same program.
  scc_release_program(&program);
  return scc_compile_file(path.c_str(), &program) == 1;
}

ScriptInstance* ScriptTest::instance() {
  auto* in = new ScriptInstance{};
  in->program = &program;
  in->flags = program.flags;
  in->handle = static_cast<int32_t>(instances.size());
  std::strncpy(in->name, program.name, kScriptNameMax);
  // Each instance gets its own copy of the symbols, so a variable set in one does not show in
  // another.
  in->vars = scc_symtab_copy(program.symbols);
  instances.push_back(in);
  return in;
}

int32_t ScriptTest::handler_index(int32_t event) const {
  for (int32_t i = 0; i < program.handler_count; ++i) {
    if (program.handlers[i].event == event) return i;
  }
  return -1;
}

// Returns -1 when the program has no handler for the event, so a handler that answers -1 looks the
// same. Arguments other than the first real stay zero.
float ScriptTest::send(ScriptInstance* in, int32_t event, float r1) {
  int32_t i = handler_index(event);
  if (i < 0) return -1.0f;
  ScriptEventArgs args{};
  args.real[0] = r1;
  vm_run_event(in, i, args);
  return in->answer;
}
