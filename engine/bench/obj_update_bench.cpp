// obj_update_all over a full array of 640 objects with the stand-in entries
// (creatures, physics bodies and plain props in turn, each with a step's
// displacement), and spawning an object from a template and releasing it.
#include <benchmark/benchmark.h>

#include "engine/objects.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/services.h"
#include "platform/runtime.h"

namespace {

Sector room;

// A current world whose objects all stand in one sector.
struct Objects {
  HostServices services{};
  World* world = nullptr;

  Objects() {
    sys_services_fill_defaults(&services);
    sys_startup(&services);
    g3d_services = &services;
    obj_init();
    world = world_alloc();
    world_current = world;
    obj_alloc_array(OBJ_MAX_OBJECTS);
  }
  ~Objects() {
    obj_free_array(world);
    world_release_record();
    obj_shutdown();
    sys_shutdown();
  }
  void world_release_record() {
    world_current = nullptr;
    sys_services()->Free(world);
  }
};

GameObject Template(int32_t klass, int32_t motion) {
  GameObject t{};
  obj_clear(&t);
  t.klass = klass;
  t.motion_kind = motion;
  t.phys.physics_flags = PHYS_VELOCITY_WORLD;
  return t;
}

void BM_ObjUpdateAll(benchmark::State& state) {
  Objects objects;
  room = Sector{};
  const GameObject templates[3] = {Template(OBJ_CLASS_CREATURE, OBJ_MOTION_PHYSICS),
                                   Template(OBJ_CLASS_PROJECTILE, OBJ_MOTION_PHYSICS),
                                   Template(OBJ_CLASS_PROP, OBJ_MOTION_NONE)};
  Vec3 at{0, 0, 0};
  for (int32_t i = 0; i < OBJ_MAX_OBJECTS; ++i) {
    GameObject* o = obj_spawn(&templates[i % 3], &at, nullptr, &room, nullptr);
    if (o->motion_kind == OBJ_MOTION_PHYSICS) o->phys.step_move = Vec3{0.01f, 0, 0};
  }
  for (auto _ : state) {
    obj_update_all(0.033f, 33);
    benchmark::ClobberMemory();
  }
  state.counters["per_object_ns"] = benchmark::Counter(
      double(state.iterations()) * OBJ_MAX_OBJECTS, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ObjUpdateAll);

void BM_ObjSpawnRelease(benchmark::State& state) {
  Objects objects;
  room = Sector{};
  const GameObject source = Template(OBJ_CLASS_PROP, OBJ_MOTION_NONE);
  Vec3 at{1, 2, 3};
  for (auto _ : state) {
    GameObject* o = obj_spawn(&source, &at, nullptr, &room, nullptr);
    obj_release(o);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ObjSpawnRelease);

}  // namespace
