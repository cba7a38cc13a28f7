// scriptc: checks, lints, lists and runs script source files
// (docs/formats/script.md).
//
//   scriptc check FILE...      diagnostics at file lines; exit 1 when one fails
//   scriptc lint FILE...       warnings as well: upper-case declared names,
//                              handlers that run on into the next, names the
//                              body creates as reals
//   scriptc disasm FILE        one op a line with its operands and label targets
//   scriptc natives            the natives' reference page, from their tables
//   scriptc commands           the game commands' reference page, from their table
//   scriptc run FILE [--frames N] [--fake-clock MS]
//                              one instance in an empty world: events 16 and 3,
//                              then N frames of clock, scheduler and tick, each
//                              console line printed with its frame
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/clock.h"
#include "engine/console.h"
#include "engine/engine_state.h"
#include "engine/script_hooks.h"
#include "engine/scheduler.h"
#include "engine/world.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "script/compiler.h"
#include "script/disasm.h"
#include "script/events.h"
#include "script/host_commands.h"
#include "script/native_table.h"
#include "script/natives.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/system.h"
#include "tools/arguments.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: scriptc check FILE...\n"
               "       scriptc lint FILE...\n"
               "       scriptc disasm FILE\n"
               "       scriptc natives\n"
               "       scriptc commands\n"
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

void WriteStdout(const char* text, void*) { std::fputs(text, stdout); }

int frame_number = 0;

int PrintWithFrame(const char* text) {
  std::printf("frame %d: %s\n", frame_number, text);
  return 0;
}

bool ParseCount(const std::string& text, uint32_t* out) {
  char* end = nullptr;
  unsigned long v = std::strtoul(text.c_str(), &end, 10);
  if (text.empty() || *end || text[0] == '-' || v > 1000000000ul) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

// One instance of the file's program in an empty world: events 16 (instance
// start) and 3 (level started) on frame 0, then `frames` frames of clock,
// scheduler and tick.
int RunScript(const std::string& path, uint32_t frames, uint32_t fake_ms) {
  if (fake_ms) PlatformClockSetFake(0, fake_ms);
  con_print_hook = PrintWithFrame;
  sched_init();
  world_init();
  script_install_engine_hooks();
  int status = 1;
  World* world = world_alloc();
  if (script_init() && world && script_programs_alloc(world, 1) && script_instances_alloc(world, 1)) {
    script_register_host_command_stand_ins(script_globals());
    world_current = world_loading = world;
    if (script_instance_create(path.c_str())) {
      status = 0;
      clock_reset();
      sched_level_start();
      eng_level_state = 1;
      script_level_start();
      script_broadcast(kEventLevelStarted, 0, 0, 0, 0);
      for (frame_number = 1; frame_number <= static_cast<int>(frames); ++frame_number) {
        PlatformClockAdvanceFrame();
        clock_update();
        sched_update();
        script_tick_all();
      }
      --frame_number;
      script_level_end();
      sched_level_end();
      eng_level_state = 0;
    }
  }
  world_free(world);
  world_shutdown();
  script_shutdown();
  sched_shutdown();
  con_print_hook = nullptr;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("scriptc", argc, argv, {{"--frames", 1}, {"--fake-clock", 1}}, &args) ||
      args.files.empty())
    return Usage();
  const std::string& command = args.files[0];
  if (command == "natives") {
    if (args.files.size() != 1) return Usage();
    script_natives_page(WriteStdout, nullptr);
    return 0;
  }
  if (command == "commands") {
    if (args.files.size() != 1) return Usage();
    script_host_commands_page(WriteStdout, nullptr);
    return 0;
  }
  if (args.files.size() < 2) return Usage();
  sys_services()->ReportMessage = ToStderr;
  if (command == "run") {
    uint32_t frames = 0, fake_ms = 0;
    for (const GivenOption& o : args.options) {
      if (!ParseCount(o.values[0], o.name == "--frames" ? &frames : &fake_ms)) return Usage();
    }
    return args.files.size() == 2 ? RunScript(args.files[1], frames, fake_ms) : Usage();
  }
  if (!script_globals_create()) return 1;
  script_register_host_command_stand_ins(script_globals());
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
