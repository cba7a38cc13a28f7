// Natives on the natives' test world (data/worlds/natives.wld) with the engine
// started as the game starts it: one call of each of a few natives (arguments
// pushed, the native run, its result taken), and a script loop that calls an
// object native through the interpreter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/item_table.h"
#include "engine/lifecycle.h"
#include "engine/world.h"
#include "g3d/services.h"
#include "platform/clock.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"
#include "platform/sound_device.h"
#include "script/compiler.h"
#include "script/native_table.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/system.h"
#include "script/vm.h"

namespace {

// Starts the engine on the test world and times natives in two ways: called directly on an
// instance's value stack, and called from a compiled script loop. One shared Level does the
// start-up on first use and the shutdown at exit, and both benchmarks check its ready flag before
// they touch the world. Names are resolved to object indices and function pointers ahead of the
// timed loops, so the searches are not measured.
struct Level {
  HostServices services{};
  // Stays false when the constructor returns early. The destructor still runs in that case, since
  // an early return completes the construction.
  bool ready = false;

  Level() {
    sys_services_fill_defaults(&services);
    services.ReportMessage = [](const char*) { return 0; };
    FileLayerOptions layer;
    layer.install_path = WS_DATA_DIR;
    layer.program = "script_bench";
    FileLayerSetOptions(layer);
    InstallFileLayer(&services);
    sys_startup(&services);
    g3d_services = &services;
    PlatformClockSetFake(0, 33);
    // The output is chosen before the sound device starts.
    sdev_set_output(MixOutput::Memory);
    sdev_startup();
    script_install_engine_hooks();
    if (!eng_init(&services) || !cam_init() || !input_init()) return;
    if (!eng_load_persistent_world(ENG_PERSISTENT_WORLD) || item_table_define_kinds("items.itm") < 0) return;
    std::string path = std::string(WS_DATA_DIR) + "/worlds/natives.wld";
    if (!eng_load_level(path.c_str())) return;
    eng_level_begin();
    // At least one instance is needed because BM_NativeCall runs its natives on instances[0].
    ready = world_current && world_current->instance_count > 0;
  }
  // The game's engine stop; the sound device's thread ends with it.
  ~Level() {
    // Undoes the constructor's steps in reverse order. The services member outlives this body, so
    // g3d_services stays valid throughout the shutdown.
    eng_level_end();
    eng_free_persistent_world();
    input_shutdown();
    cam_shutdown();
    eng_shutdown();
    sdev_shutdown();
    sys_shutdown();
    RemoveFileLayer();
  }
};

// The static is built by the first call, so registering benchmarks does not start the engine;
// later calls return the same Level.
Level& level() {
  static Level l;
  return l;
}

// Returns the index of the first object in use with this name, or -1. The bound is inclusive
// because object_highest is itself an index.
int32_t object_named(const char* name) {
  const World* w = world_current;
  for (int32_t i = 0; i <= w->object_highest; ++i)
    if (w->objects[i].klass != OBJ_CLASS_FREE && std::strcmp(w->objects[i].name, name) == 0) return i;
  return -1;
}

// Searches the families in order and returns the first match, or null, which BM_NativeCall reports
// as an error.
ScriptNative native_named(const char* name) {
  for (int32_t f = 0; f < kNativeFamilyCount; ++f) {
    const NativeFamily& family = script_native_family(f);
    for (int32_t i = 0; i < family.count; ++i)
      if (std::strcmp(family.rows[i].name, name) == 0) return family.rows[i].function;
  }
  return nullptr;
}

struct Call {
  const char* native;
  const char* object;  // the first argument's object, or null
  // Pushed after the object's index, in this order.
  std::vector<ScriptValue> rest;
};

void BM_NativeCall(benchmark::State& state, const Call& call) {
  if (!level().ready) return state.SkipWithError("the test world did not load");
  ScriptNative native = native_named(call.native);
  if (!native) return state.SkipWithError("no such native");
  std::vector<ScriptValue> arguments;
  if (call.object) arguments.push_back(script_value_int(object_named(call.object)));
  arguments.insert(arguments.end(), call.rest.begin(), call.rest.end());
  ScriptInstance* in = &world_current->instances[0];
  for (auto _ : state) {
    // Emptying the stack puts the arguments at the bottom on each turn and drops what the previous
    // turn left, so the stack cannot grow with the iteration count.
    in->stack_count = in->stack_floor = 0;
    for (const ScriptValue& v : arguments) vm_push_value(in, v);
    native(in);
    // Reads the bottom slot, where the first push went, so that the compiler must keep the work.
    benchmark::DoNotOptimize(in->stack[0]);
  }
  // The instance belongs to the shared world, so it is handed back with an empty stack.
  in->stack_count = 0;
  state.SetItemsProcessed(state.iterations());
}

const Call kCalls[] = {
    {"vec_add", nullptr, {script_value_vector(1, 2, 3), script_value_vector(4, 5, 6)}},
    {"obj_get_position", "ball1", {}},
    {"obj_set_velocity", "ball1", {script_value_vector(0, 0, 0)}},
    {"sector_get_light", nullptr, {script_value_int(0)}},
    {"face_get_level", nullptr, {script_value_int(0)}},
    {"attr_get", "player", {script_value_int(0)}},
    {"ai_get_state", "crawler1", {}},
    {"obj_get_health", "crawler1", {}},
};

// Per turn: the test (4 ops), v = obj_get_position(o) (push_ref, call, store: 4),
// i = i + 1 (5) and the jump (1): 14 ops.
constexpr int kTurns = 1000;
constexpr int kOpsPerTurn = 14;

void BM_ScriptObjectLoop(benchmark::State& state) {
  if (!level().ready) return state.SkipWithError("the test world did not load");
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp") + "/natives_bench.scp";
  // The object's index is written into the source as a constant, so the script does no lookup. The
  // unnamed stream is destroyed at the end of this statement, which closes the file before the
  // compiler opens it.
  std::ofstream(path) << "declare\nint n=" << kTurns << " fixed\nint o=" << object_named("ball1")
                      << " fixed\nvector v fixed\non ev_use\nend\ncode\n"
                         "ev_use: i = 0; while (i < n) { v = obj_get_position(o); i = i + 1; } return;\n";
  ScriptProgram program{};
  if (!scc_compile_file(path.c_str(), &program)) return state.SkipWithError("the loop did not compile");
  std::remove(path.c_str());
  auto* in = new ScriptInstance{};
  in->program = &program;
  // The instance gets its own copy of the symbols, which is why it is freed apart from the program
  // below.
  in->vars = scc_symtab_copy(program.symbols);
  for (auto _ : state) {
    // The handler sets i to 0 itself, so each run makes all 1000 turns.
    vm_run_entry(in, 0);
    benchmark::DoNotOptimize(in->stack_count);
  }
  // One iteration counts as 1000 * 14 = 14000 ops.
  double ops = double(state.iterations()) * kTurns * kOpsPerTurn;
  // The rate is ops per second; inverting it gives seconds per op.
  state.counters["time_per_op"] = benchmark::Counter(ops, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Items are loop turns here, one native call each, so the figure compares with BM_NativeCall's
  // items.
  state.SetItemsProcessed(state.iterations() * kTurns);
  // The instance points to the program, so it goes first and the program last.
  scc_symtab_free(in->vars);
  delete in;
  scc_release_program(&program);
}
BENCHMARK(BM_ScriptObjectLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Each row needs its own name and argument, so the rows are registered at run time, before the
  // run that picks them up.
  for (const Call& call : kCalls)
    benchmark::RegisterBenchmark((std::string("BM_NativeCall/") + call.native).c_str(), BM_NativeCall, call);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
