// The interpreter on three loops (an iterative Fibonacci, calls of a code
// label, calls of a native), each beside the same loop in Lua 5.4; the time
// per op and, at the end, the ratio of each pair. Op counts are those of one
// loop turn as the compiler emits it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "script/compiler.h"
#include "script/natives.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/vm.h"

namespace {

constexpr int kTurns = 1000;

// Per turn: the test (push_ref, push_ref, lt, jump_zero), then
//   fib:    t = a + b; a = b; b = t; i = i + 1; jump       4 + 5 + 3 + 3 + 5 + 1 = 21
//   label:  call f; (f:) return; i = i + 1; jump           4 + 1 + 1 + 5 + 1 = 12
//   native: x = event_hook(); i = i + 1; jump              4 + 4 + 5 + 1 = 14
struct Loop {
  const char* name;
  const char* body;
  int ops_per_turn;
  const char* lua;
};

const Loop kLoops[] = {
    {"fib", "a = 0; b = 1; i = 0; while (i < n) { t = a + b; a = b; b = t; i = i + 1; } return;", 21,
     "return function(n) local a, b, i = 0, 1, 0 while i < n do local t = a + b a = b b = t i = i + 1 end "
     "return a end"},
    {"label", "i = 0; while (i < n) { call f; i = i + 1; } return; f: return;", 12,
     "local function f() end return function(n) local i = 0 while i < n do f() i = i + 1 end return i end"},
    {"native", "i = 0; while (i < n) { x = event_hook(); i = i + 1; } return;", 14,
     "return function(n) local i, x = 0, 0 while i < n do x = hook() i = i + 1 end return x end"},
};

void report(benchmark::State& state, int ops_per_turn) {
  double ops = double(state.iterations()) * kTurns * ops_per_turn;
  state.counters["ops"] = benchmark::Counter(ops);
  state.counters["time_per_op"] = benchmark::Counter(ops, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Script(benchmark::State& state, const Loop& loop) {
  if (!script_globals_create()) std::abort();
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp") + "/vm_bench_" + loop.name + ".scp";
  std::ofstream(path) << "declare\nint n=" << kTurns << " fixed\non ev_use\nend\ncode\nev_use: " << loop.body << "\n";
  ScriptProgram program{};
  if (!scc_compile_file(path.c_str(), &program)) std::abort();
  std::remove(path.c_str());
  auto* in = new ScriptInstance{};
  in->program = &program;
  in->vars = scc_symtab_copy(program.symbols);
  for (auto _ : state) {
    vm_run_entry(in, 0);
    benchmark::DoNotOptimize(in->stack_count);
  }
  report(state, loop.ops_per_turn);
  scc_symtab_free(in->vars);
  delete in;
  scc_release_program(&program);
  script_globals_free();
}

int lua_hook(lua_State* L) {
  lua_pushinteger(L, 0);
  return 1;
}

void BM_Lua(benchmark::State& state, const Loop& loop) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_register(L, "hook", lua_hook);
  if (luaL_dostring(L, loop.lua) != LUA_OK) std::abort();
  int fn = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, fn);
    lua_pushinteger(L, kTurns);
    lua_call(L, 1, 1);
    lua_pop(L, 1);
  }
  report(state, loop.ops_per_turn);
  lua_close(L);
}

// Keeps each run's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Loop& loop : kLoops) {
    benchmark::RegisterBenchmark((std::string("BM_Script/") + loop.name).c_str(), BM_Script, loop);
    benchmark::RegisterBenchmark((std::string("BM_Lua/") + loop.name).c_str(), BM_Lua, loop);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const Loop& loop : kLoops) {
    auto s = reporter.times.find(std::string("BM_Script/") + loop.name);
    auto l = reporter.times.find(std::string("BM_Lua/") + loop.name);
    if (s != reporter.times.end() && l != reporter.times.end() && l->second > 0) {
      std::printf("%-8s script / Lua 5.4 time: %.2f\n", loop.name, s->second / l->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
