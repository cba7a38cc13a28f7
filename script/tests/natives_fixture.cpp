/*
 * Brings the engine up once per test suite and lets tests run script natives straight on an
 * instance's stack. SetUpTestSuite starts the services, loads the level and fills world; SetUp
 * then picks the first instance for the test. Console and report text lands in lines. The level
 * and its objects are shared by the suite's tests, so a change one test makes is still there for
 * the next.
 */
#include "natives_fixture.h"

#include <cstring>

#include "engine/camera.h"
#include "engine/console.h"
#include "engine/defs_template.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/item_table.h"
#include "engine/lifecycle.h"
#include "g3d/services.h"
#include "platform/clock.h"
#include "platform/file_kinds.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/sound_device.h"
#include "script/symtab.h"
#include "script/system.h"
#include "script/vm.h"

std::vector<std::string> NativesWorld::lines;
World* NativesWorld::world = nullptr;

namespace {

HostServices services;

// Serves both as ReportMessage and as con_print_hook, so reports and console text end up in one
// list in the order they came.
int capture(const char* text) {
  NativesWorld::lines.emplace_back(text);
  return 0;
}

}  // namespace

ScriptValue V(int32_t n) { return script_value_int(n); }
ScriptValue V(double f) { return script_value_real(static_cast<float>(f)); }
ScriptValue V(float x, float y, float z) { return script_value_vector(x, y, z); }

void NativesWorld::SetUpTestSuite() {
  sys_services_fill_defaults(&services);
  services.ReportMessage = capture;
  FileLayerOptions layer;
  layer.install_path = WS_DATA_DIR;
  layer.program = "script_tests";
  FileLayerSetOptions(layer);
  InstallFileLayer(&services);
  sys_startup(&services);
  g3d_services = &services;
  con_print_hook = capture;
  // The fake clock and the fixed seed below keep runs repeatable.
  PlatformClockSetFake(0, 33);
  sys_srand(1);
  sdev_set_output(MixOutput::Memory);
  sdev_startup();
  script_install_engine_hooks();
  eng_option_word |= ENG_OPTION_DEVELOPER;  // the developer natives are registered too
  ASSERT_TRUE(eng_init(&services));
  ASSERT_TRUE(cam_init());
  ASSERT_TRUE(input_init());
  // Set again so that the startup calls above cannot leave another hook in place.
  con_print_hook = capture;
  ASSERT_TRUE(eng_load_persistent_world(ENG_PERSISTENT_WORLD));
  ASSERT_GE(item_table_define_kinds("items.itm"), 0);
  std::string path = std::string(WS_DATA_DIR) + "/worlds/natives.wld";
  ASSERT_TRUE(eng_load_level(path.c_str())) << (lines.empty() ? "" : lines.back());
  // Reached only when the asserted steps above passed: a failed ASSERT returns early, world stays
  // null and SetUp then fails on it.
  world = world_current;
  cam_level_start();
  cam_switch_to(CAM_SLOT_CHASE);
  eng_level_begin();
}

void NativesWorld::TearDownTestSuite() {
  eng_level_end();
  eng_free_persistent_world();
  input_shutdown();
  cam_shutdown();
  eng_shutdown();
  sdev_shutdown();
  world = nullptr;
  con_print_hook = nullptr;
  PlatformClockSetFake(0, 0);
  sys_shutdown();
  RemoveFileLayer();
}

void NativesWorld::SetUp() {
  ASSERT_NE(world, nullptr);
  ASSERT_GE(world->instance_count, 1);
  in = &world->instances[0];
  in->state = kStateIdle;  // the door script sleeps from the level start
  lines.clear();
}

void NativesWorld::TearDown() {
  in->stack_count = in->stack_floor = 0;
}

const NativeRow* NativesWorld::row(const char* name) {
  for (int32_t f = 0; f < kNativeFamilyCount; ++f) {
    const NativeFamily& family = script_native_family(f);
    for (int32_t i = 0; i < family.count; ++i) {
      if (std::strcmp(family.rows[i].name, name) == 0) return &family.rows[i];
    }
  }
  ADD_FAILURE() << "no native " << name;
  return nullptr;
}

// The stack is emptied first, so the native sees just these arguments, and whatever is left on it
// afterwards counts as the result: two arguments popped and one value pushed give a vector of one.
std::vector<ScriptValue> NativesWorld::call(const char* name, const std::vector<ScriptValue>& arguments) {
  const NativeRow* r = row(name);
  if (!r) return {};
  in->stack_count = in->stack_floor = 0;
  for (const ScriptValue& v : arguments) vm_push_value(in, v);
  r->function(in);
  std::vector<ScriptValue> pushed(in->stack, in->stack + in->stack_count);
  in->stack_count = 0;
  return pushed;
}

// With a wrong count the test has already failed; the returned value then just keeps the caller
// going.
ScriptValue NativesWorld::call1(const char* name, const std::vector<ScriptValue>& arguments) {
  std::vector<ScriptValue> pushed = call(name, arguments);
  EXPECT_EQ(pushed.size(), 1u) << name;
  return pushed.empty() ? script_value_int(-12345) : pushed[0];
}

int32_t NativesWorld::object(const char* name) {
  // object_highest is an index, hence the inclusive bound.
  for (int32_t i = 0; i <= world->object_highest; ++i) {
    if (world->objects[i].klass != OBJ_CLASS_FREE && std::strcmp(world->objects[i].name, name) == 0) return i;
  }
  ADD_FAILURE() << "no object " << name;
  return -1;
}

int32_t NativesWorld::templ(const char* name) {
  GameObject* t = defs_template_lookup(name);
  if (!t) ADD_FAILURE() << "no template " << name;
  return t ? t->index : -1;
}

ScriptValue NativesWorld::text(const char* value) {
  // Each call gets a global of its own, test_text_0, then test_text_1, so a reference handed out
  // earlier keeps its text.
  static int counter = 0;
  std::string name = "test_text_" + std::to_string(counter++);
  ScriptSymbol* symbol = scc_symtab_add(script_globals(), name.c_str());
  EXPECT_NE(symbol, nullptr);
  if (!symbol) return script_value_int(0);
  scc_symbol_store(symbol, script_value_string(value), true);
  return script_value_varref(symbol->id);
}
