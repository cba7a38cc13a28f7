// scriptc: checks, lints, lists and runs script source files
// (docs/formats/script.md).
//
//   scriptc check FILE...      diagnostics at file lines; exit 1 when one fails
//   scriptc lint FILE...       warnings as well: upper-case declared names,
//                              handlers that run on into the next, names the
//                              body creates as reals
//   scriptc disasm FILE        one op a line with its operands and label targets
//   scriptc run FILE [--frames N] [--fake-clock MS]
//                              one instance in an empty world: events 16 and 3,
//                              then N frames of clock, scheduler and tick, each
//                              console line printed with its frame
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/runtime.h"
#include "script/compiler.h"
#include "script/disasm.h"
#include "script/natives.h"
#include "script/program.h"
#include "tools/arguments.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: scriptc check FILE...\n"
               "       scriptc lint FILE...\n"
               "       scriptc disasm FILE\n"
               "       scriptc run FILE [--frames N] [--fake-clock MS]\n");
  return 2;
}

int ToStderr(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  return 0;
}

void LintLine(const char* path, int32_t line, const char* text) {
  const char* base = sys_path_base_name(path);
  std::fprintf(stderr, "%s(%d): warning: %s\n", base, line, text);
}

// Compiles every file; 0 when all compile.
int CheckFiles(const SplitCommandLine& args) {
  int status = 0;
  for (size_t i = 1; i < args.files.size(); ++i) {
    ScriptProgram program{};
    if (scc_compile_file(args.files[i].c_str(), &program)) {
      scc_release_program(&program);
    } else {
      status = 1;
    }
  }
  return status;
}

int Disasm(const std::string& path) {
  ScriptProgram program{};
  if (!scc_compile_file(path.c_str(), &program)) return 1;
  std::fputs(script_disasm(program).c_str(), stdout);
  scc_release_program(&program);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("scriptc", argc, argv, {{"--frames", 1}, {"--fake-clock", 1}}, &args) ||
      args.files.size() < 2)
    return Usage();
  const std::string& command = args.files[0];
  sys_services()->ReportMessage = ToStderr;
  if (!script_globals_create()) return 1;
  int status = 2;
  if (command == "check") {
    status = CheckFiles(args);
  } else if (command == "lint") {
    scc_set_lint_sink(LintLine);
    status = CheckFiles(args);
  } else if (command == "disasm" && args.files.size() == 2) {
    status = Disasm(args.files[1]);
  } else {
    status = Usage();
  }
  script_globals_free();
  scc_free_node_pool();
  return status;
}
