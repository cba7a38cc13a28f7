#include "system_fixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/clock.h"
#include "engine/console.h"
#include "engine/engine_state.h"
#include "engine/scheduler.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "script/links.h"
#include "script/system.h"

std::vector<std::string> SystemTest::lines;
std::vector<std::string> SystemTest::diagnostics;
std::vector<FakeObject> SystemTest::objects;

namespace {

int capture_line(const char* text) {
  SystemTest::lines.emplace_back(text);
  return 0;
}

int capture_diagnostic(const char* text) {
  SystemTest::diagnostics.emplace_back(text);
  return 0;
}

FakeObject* fake(const GameObject* o) { return reinterpret_cast<FakeObject*>(const_cast<GameObject*>(o)); }

GameObject* object_at(World*, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(SystemTest::objects.size())) return nullptr;
  return reinterpret_cast<GameObject*>(&SystemTest::objects[index]);
}

}  // namespace

void SystemTest::SetUp() {
  lines.clear();
  diagnostics.clear();
  objects.clear();
  sys_services()->ReportMessage = capture_diagnostic;
  con_print_hook = capture_line;
  PlatformClockSetFake(0, 33);
  sched_init();
  world_init();
  script_install_engine_hooks();
  ASSERT_TRUE(script_init());
  script_links.object_at = object_at;
  script_links.object_slots = [](const World*) { return static_cast<int32_t>(objects.size()); };
  script_links.object_index = [](const GameObject* o) { return fake(o)->index; };
  script_links.object_serial = [](const GameObject* o) { return fake(o)->serial; };
  script_links.object_class = [](const GameObject* o) { return fake(o)->object_class; };
  script_links.object_script = [](const GameObject* o, int32_t which) { return fake(o)->scripts[which]; };
  script_links.object_mark_hooked = [](GameObject* o) { fake(o)->hooked = true; };
  script_links.object_mover_bits = [](const GameObject* o) { return fake(o)->mover_bits; };
  clock_reset();
  eng_level_state = 1;
}

void SystemTest::TearDown() {
  script_level_end();
  world_shutdown();
  script_shutdown();
  sched_shutdown();
  script_links_reset();
  PlatformClockSetFake(0, 0);
  con_print_hook = nullptr;
  eng_level_state = 0;
}

std::string SystemTest::script(const std::string& name, const std::string& source) {
  const char* dir = std::getenv("TEST_TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp/") + name;
  std::ofstream(path) << source;
  return path;
}

World* SystemTest::make_world(bool persistent, int32_t n) {
  World* world = world_alloc();
  if (!world) return nullptr;
  if (persistent) {
    world->flags |= WORLD_PERSISTENT;
    world_persistent = world;
  } else {
    world_current = world;
  }
  script_programs_alloc(world, n);
  script_instances_alloc(world, n);
  return world;
}

ScriptInstance* SystemTest::instance(World* world, const std::string& path) {
  World* saved = world_loading;
  world_loading = world;
  ScriptInstance* in = script_instance_create(path.c_str());
  world_loading = saved;
  return in;
}

void SystemTest::frames(int n) {
  for (int i = 0; i < n; ++i) {
    PlatformClockAdvanceFrame();
    clock_update();
    sched_update();
    script_tick_all();
  }
}

void SystemTest::end_level() {
  script_level_end();
  sched_level_end();
  world_free(world_current);
  world_current = nullptr;
}

GameObject* SystemTest::object(int32_t i) { return reinterpret_cast<GameObject*>(&objects[i]); }
