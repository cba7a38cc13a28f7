/*
 * Runs script tests on the engine's clock, scheduler, world and script systems, with output
 * captured and time faked. SetUp empties two static lists, points the report and console hooks at
 * them and starts the systems; TearDown shuts those down and resets the shared engine state for
 * the next test. In between, a test writes script text to disk, puts worlds into the globals,
 * creates instances in them and steps time by frames.
 */
#include "system_fixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/clock.h"
#include "engine/console.h"
#include "engine/engine_state.h"
#include "engine/entries.h"
#include "engine/game_object.h"
#include "engine/scheduler.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "script/links.h"
#include "script/system.h"

std::vector<std::string> SystemTest::lines;
std::vector<std::string> SystemTest::diagnostics;

namespace {

int capture_line(const char* text) {
  SystemTest::lines.emplace_back(text);
  return 0;
}

int capture_diagnostic(const char* text) {
  SystemTest::diagnostics.emplace_back(text);
  return 0;
}

// Pairs with add_objects, which takes the array from the same services; the highest index goes
// back to -1 so that the world counts as having no slots.
void free_objects(World* world) {
  sys_services()->Free(world->objects);
  world->objects = nullptr;
  world->object_capacity = 0;
  world->object_highest = -1;
}

}  // namespace

void SystemTest::SetUp() {
  lines.clear();
  diagnostics.clear();
  sys_services()->ReportMessage = capture_diagnostic;
  con_print_hook = capture_line;
  PlatformClockSetFake(0, 33);
  sched_init();
  world_init();
  script_install_engine_hooks();
  ASSERT_TRUE(script_init());
  eng_entries.free_objects = free_objects;
  clock_reset();
  eng_level_state = 1;
}

void SystemTest::TearDown() {
  script_level_end();
  world_shutdown();
  script_shutdown();
  sched_shutdown();
  script_links_reset();
  eng_entries_reset();
  PlatformClockSetFake(0, 0);
  con_print_hook = nullptr;
  eng_level_state = 0;
}

std::string SystemTest::script(const std::string& name, const std::string& source) {
  const char* dir = std::getenv("TEST_TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp/") + name;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // path is handed out.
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
  // The create call takes just a path, so the target world goes in through this global, which is
  // put back afterwards.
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
  // Scripts and scheduler end while the level world still exists; the global is cleared last so
  // that it doesn't keep a freed pointer.
  script_level_end();
  sched_level_end();
  world_free(world_current);
  world_current = nullptr;
}

void SystemTest::add_objects(World* world, int32_t n) {
  world->objects = static_cast<GameObject*>(sys_services()->Allocate(sizeof(GameObject) * static_cast<size_t>(n)));
  std::memset(static_cast<void*>(world->objects), 0, sizeof(GameObject) * static_cast<size_t>(n));
  world->object_capacity = n;
  world->object_highest = n - 1;
  for (int32_t i = 0; i < n; ++i) {
    world->objects[i].index = i;
    world->objects[i].klass = OBJ_CLASS_PROP;
    world->objects[i].serial = 1;
  }
}

GameObject* SystemTest::object(int32_t i) { return &world_current->objects[i]; }
