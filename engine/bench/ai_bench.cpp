// AI senses and hearing on the large level (worlds/level3.wld, 320 rooms): a
// hearing tick of 32 noises from seeded rooms, the sense update and enemy look
// of 16 controllers, and a view-cone search among 300 creatures; and a trailed
// instant ray down a row of the 20 x 20 grid (worlds/grid.wld), through 10
// doorways.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/collision.h"
#include "engine/defs_hooks.h"
#include "engine/defs_model.h"
#include "engine/defs_texset.h"
#include "engine/engine_state.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/scheduler.h"
#include "engine/weapons.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/services.h"
#include "bench_world.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runtime.h"

namespace {

// Runs four benchmarks against one shared Setup, which loads both worlds once and stocks the large
// one with creatures. Each benchmark calls Use before its timed loop to make its level current and
// restart controllers and noise. RandomRoom and Creature read world_current, so a level has to be
// in use before either is called. The generator state carries on from one benchmark to the next,
// so the rooms drawn for the noises depend on what ran earlier.
constexpr int kNoises = 32;
constexpr int kCreatures = 300;

struct Level {
  World* world = nullptr;
  std::vector<GameObject*> creatures;
};

// Both worlds loaded, the object module, matrix, physics, controllers and
// hearing started; the one in use is world_current.
struct Setup {
  // g3d_services keeps the address of this table, so it has to live as long as the modules do.
  HostServices table{};
  Level large, grid;
  AiProfile profile{};
  uint32_t seed = 12345;

  Setup() {
    bench_start_world_modules(&table);
    sched_init();
    aictl_init();
    weapon_init();
    profile.sight_range = 30.0f;
    profile.view_cone_cos = 0.5f;
    large.world = Load("level3.wld");
    grid.world = Load("grid.wld");
    Use(large);
    // Creature places into world_current, which is why Use(large) comes first. The grid level gets
    // no creatures.
    for (int i = 0; large.world && i < kCreatures; ++i) large.creatures.push_back(Creature());
  }
  // The level-end calls run while a world is still current. Both worlds are then freed before the
  // modules they were loaded through are stopped.
  ~Setup() {
    noise_level_end();
    aictl_level_end();
    world_current = nullptr;
    for (Level* l : {&large, &grid})
      if (l->world) world_free(l->world);
    aictl_shutdown();
    sched_shutdown();
    bench_stop_world_modules();
  }
  // Makes the new world current before loading, because obj_alloc_array takes no world argument. A
  // null result makes the benchmarks of that level skip with an error.
  World* Load(const char* name) {
    World* w = world_alloc();
    world_current = w;
    if (!w || !world_load(w, name)) return nullptr;
    if (!w->objects && !obj_alloc_array(OBJ_MAX_OBJECTS)) return nullptr;
    return w;
  }
  // Ends the old level before world_current changes and starts the new one after. The
  // constructor's call comes before any start, so both end calls must cope with that.
  void Use(Level& l) {
    noise_level_end();
    aictl_level_end();
    world_current = l.world;
    aictl_level_start();
    noise_level_start();
  }
  // Steps a linear congruential generator that wraps at 32 bits, drops the weak low 8 bits and
  // scales the next 16 to 0 to 1, both ends included. From seed 12345 the first step gives
  // 3554416254, whose middle bits are 56342, so about 0.8597.
  float Unit() {
    seed = seed * 1103515245u + 12345u;
    return float((seed >> 8) & 0xFFFF) / 65535.0f;
  }
  Sector* RandomRoom() {
    // Scaling by the count less one keeps the index in range even when Unit returns 1. With 320
    // rooms, 0.8597 * 319 is 274.2, so room 274.
    return &world_current->sectors[int(Unit() * float(world_current->sector_count - 1))];
  }
  // A creature at a random point of a random room's inner box.
  GameObject* Creature() {
    Sector* s = RandomRoom();
    const float* b = s->box;
    // Braces evaluate left to right, so x is drawn before y and the layout is repeatable.
    Vec3 p{b[0] + Unit() * (b[3] - b[0]), b[1] + Unit() * (b[4] - b[1]), b[2] + 0.5f};
    GameObject* o = obj_alloc(OBJ_CLASS_CREATURE);
    if (!o) return nullptr;
    obj_place(o, &p, nullptr);
    o->radius = o->height = 0.25f;
    o->group = 1;
    o->actor.health = 10.0f;
    obj_enter_sector(o, s, 1, 1);
    return o;
  }
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void BM_HearingTick32Noises(benchmark::State& state) {
  Setup& s = TheSetup();
  if (!s.large.world) return state.SkipWithError("level3.wld did not load");
  s.Use(s.large);
  std::vector<Sector*> rooms;
  for (int i = 0; i < kNoises; ++i) rooms.push_back(s.RandomRoom());
  const Vec3 at = rooms[0]->centre;
  for (auto _ : state) {
    for (int i = 0; i < kNoises; ++i) noise_emit(rooms[i], &at, i % NOISE_CHANNELS, 3.0f + float(i % 5), nullptr);
    noise_tick(0, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kNoises);
}

void BM_SensesAndLooksOf16(benchmark::State& state) {
  Setup& s = TheSetup();
  if (!s.large.world) return state.SkipWithError("level3.wld did not load");
  s.Use(s.large);
  GameObject* target = s.large.creatures[0];
  target->klass = OBJ_CLASS_PLAYER;
  std::vector<AiController*> controllers;
  // Creature 0 is the target, so the controllers go to creatures 1 and up, one for each slot.
  for (int i = 1; i <= AI_CONTROLLER_SLOTS; ++i) {
    GameObject* o = s.large.creatures[i];
    o->controller_kind = OBJ_CTL_AI;
    o->aiprofile = &s.profile;
    aictl_attach(o);
    AiController* c = aictl_of(o);
    c->watched = c->enemy = target;
    controllers.push_back(c);
  }
  for (auto _ : state) {
    // Each iteration counts as a new frame, shared by all the controllers in it.
    ++eng_frame_counter;
    for (AiController* c : controllers) {
      ai_update_senses(c);
      ai_look(c);
    }
  }
  // The library may call this function again with more iterations, so the slots are given back and
  // the target becomes a creature again, which the cone search's class mask also relies on.
  for (AiController* c : controllers) aictl_detach(c->object);
  target->klass = OBJ_CLASS_CREATURE;
  state.SetItemsProcessed(state.iterations() * AI_CONTROLLER_SLOTS);
}

void BM_ConeSearch(benchmark::State& state) {
  Setup& s = TheSetup();
  if (!s.large.world) return state.SkipWithError("level3.wld did not load");
  s.Use(s.large);
  GameObject* from = s.large.creatures[1];
  Matrix34 view = g3d_matrix_identity;
  view.translation = from->position;
  GameObject* found[16];
  int total = 0;
  for (auto _ : state) {
    // The limit of 16 must not exceed the size of found, which each search overwrites.
    total += ai_cone_search(from->sector, &view, 120.0f, 90.0f, 16, found, 1u << OBJ_CLASS_CREATURE, 30.0f);
  }
  benchmark::DoNotOptimize(total);
}

void BM_TrailedRayAcross10Portals(benchmark::State& state) {
  Setup& s = TheSetup();
  if (!s.grid.world) return state.SkipWithError("grid.wld did not load");
  s.Use(s.grid);
  GameObject trail{};
  obj_clear(&trail);
  trail.klass = OBJ_CLASS_PROP;
  // The y row is the forward direction, here +x, so a ray of range 40 from x = 2 reaches at most x
  // = 42.
  Matrix34 along_x{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}};
  Sector* first = &world_current->sectors[0];
  const Vec3 start{2.0f, 2.0f, 1.0f};
  int trails = 0;
  for (auto _ : state) {
    GameObject* ray = obj_alloc(OBJ_CLASS_PROJECTILE);
    obj_place(ray, &start, &along_x);
    obj_enter_sector(ray, first, 1, 1);
    ray->projectile.class_flags = PROJ_RAY | PROJ_TRAIL;
    ray->projectile.range = 40.0f;
    // The ray holds a pointer to the local template, so no ray may outlive this function.
    ray->projectile.trail_template = &trail;
    ray->projectile.trail_spacing = 1.0f;
    weapon_proj_update(ray, 0.033f);
    state.PauseTiming();
    // Empties the array outside the timed part, so each ray starts with the same free slots. Trail
    // pieces are told from the ray by their prop class, and object_highest is itself a valid
    // index.
    for (int i = 0; i <= world_current->object_highest; ++i) {
      GameObject* o = &world_current->objects[i];
      if (o->klass == OBJ_CLASS_FREE) continue;
      trails += o->klass == OBJ_CLASS_PROP;
      obj_unlink(o);
      obj_free_slot(o->index);
    }
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(trails);
}

BENCHMARK(BM_HearingTick32Noises);
BENCHMARK(BM_SensesAndLooksOf16);
BENCHMARK(BM_ConeSearch);
BENCHMARK(BM_TrailedRayAcross10Portals);

}  // namespace

// Supplies main, so no other file linked into the same program may use this macro.
BENCHMARK_MAIN();
