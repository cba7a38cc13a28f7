// Collision queries and physics on the build's 200-room worldgen maze
// (worlds/maze.wld): 100,000 seeded sweeps per iteration of move queries
// (radius 0.25), rays (radius 0), ground drops and clear lines, from random
// points of random rooms; one physics frame of 300 bodies; and use-probe casts
// (seven rays each when nothing answers, one when every face does).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/collision.h"
#include "engine/defs_hooks.h"
#include "engine/defs_model.h"
#include "engine/defs_texset.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/probe.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/services.h"
#include "bench_world.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runtime.h"

namespace {

// Prepares one list of random sweeps when the maze is first loaded and feeds the same list to
// nearly every benchmark, so their costs can be compared on equal input. The maze is a shared
// static: each benchmark places its own bodies in it and releases them at the end, and the probe
// benchmark also puts back the flags, hooks and probe state it changed. Objects or flags left
// behind would alter the results of whatever runs next.
constexpr int kSweeps = 100000;

// The start lies within the sector's inner box and the direction has unit length, so length is a
// true distance.
struct Sweep {
  Sector* sector;
  Vec3 start, direction;
  float length;
};

// The maze loaded as the current level with the object module, the matrix
// and the physics entries started.
struct Maze {
  HostServices table{};
  bool loaded = false;
  std::vector<Sweep> sweeps;
  uint32_t seed = 12345;

  Maze() {
    bench_start_world_modules(&table);
    world_current = world_alloc();
    // The object array is allocated only when the loaded world did not bring one. A failed load
    // stops the chain, and the sweep list then stays empty.
    loaded = world_load(world_current, "maze.wld") && (world_current->objects || obj_alloc_array(OBJ_MAX_OBJECTS));
    for (int i = 0; loaded && i < kSweeps; ++i) sweeps.push_back(Next());
  }
  ~Maze() { bench_stop_world_modules(); }
  // Yields 0 to 1 with both ends included. The fixed seed makes the same sweeps in every run,
  // provided the order of draws in Next is kept.
  float Unit() {
    seed = seed * 1103515245u + 12345u;
    return float((seed >> 8) & 0xFFFF) / 65535.0f;
  }
  // A point of a random room's inner box, a mostly level direction, 0.5 to 3 long.
  Sweep Next() {
    // The first draw is about 0.8597, so with 200 rooms the index is int(0.8597 * 199) = 171.
    // Using the count less one keeps a draw of exactly 1 in range.
    Sector* s = &world_current->sectors[int(Unit() * float(world_current->sector_count - 1))];
    const float* b = s->box;
    // The height is 0.3 to 0.8 above the box's floor, so a sphere of radius 0.25 starts clear of
    // it.
    Vec3 p{b[0] + Unit() * (b[3] - b[0]), b[1] + Unit() * (b[4] - b[1]), b[2] + 0.3f + Unit() * 0.5f};
    float heading = Unit() * 6.2831853f, rise = (Unit() - 0.5f) * 0.4f;
    Vec3 d{std::cos(heading), std::sin(heading), rise};
    // The level part has length 1 and the rise is at most 0.2 either way, so n lies between 1 and
    // about 1.02 and cannot be zero.
    float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return Sweep{s, p, {d.x / n, d.y / n, d.z / n}, 0.5f + Unit() * 2.5f};
  }
  // The caller has to release the object, since the maze outlives the benchmark.
  GameObject* Place(int32_t klass, const Sweep& at) {
    GameObject* o = obj_alloc(klass);
    obj_place(o, &at.start, nullptr);
    o->radius = o->height = 0.25f;
    o->group = 1;
    obj_enter_sector(o, at.sector, 1, 1);
    return o;
  }
};

Maze& TheMaze() {
  static Maze maze;
  return maze;
}

void Sweeps(benchmark::State& state, float radius, uint32_t flags) {
  Maze& maze = TheMaze();
  if (!maze.loaded) return state.SkipWithError("maze.wld did not load");
  int contacts = 0;
  for (auto _ : state) {
    for (const Sweep& s : maze.sweeps) {
      // Each begin is paired with an end, and the contacts are drained in between, so the time
      // covers finding every contact and not just the first.
      coll_query_begin(s.sector, nullptr, &s.start, &s.direction, s.length, radius, flags);
      while (coll_query_next()) ++contacts;
      coll_query_end();
    }
  }
  benchmark::DoNotOptimize(contacts);
  state.SetItemsProcessed(state.iterations() * kSweeps);
}

void BM_MoveQueries(benchmark::State& state) { Sweeps(state, 0.25f, COLL_NEIGHBOURS); }
void BM_Rays(benchmark::State& state) { Sweeps(state, 0.0f, COLL_NO_CROSSINGS | COLL_OPEN_LINKS); }

void BM_GroundDrops(benchmark::State& state) {
  Maze& maze = TheMaze();
  if (!maze.loaded) return state.SkipWithError("maze.wld did not load");
  GameObject* body = maze.Place(OBJ_CLASS_PROP, maze.sweeps[0]);
  body->motion_kind = OBJ_MOTION_PHYSICS;
  body->phys.physics_flags = PHYS_GRAVITY | PHYS_DROP_TO_GROUND;
  body->phys.radius_override = 0.25f;
  int stood = 0;
  for (auto _ : state) {
    for (const Sweep& s : maze.sweeps) {
      body->position = s.start;
      // Replaces the sweep's own height, so every drop starts 0.3 above the floor, leaving a gap
      // of 0.05 under the radius of 0.25.
      body->position.z = s.sector->box[2] + 0.3f;
      // A sector change is made only when the room differs, as the body is reused for all the
      // sweeps.
      if (body->sector != s.sector) obj_enter_sector(body, s.sector, 1, 1);
      phys_drop_to_ground(body, 1);
      stood += body->contact_kind != 0;
      // Detached only after its contact has been counted, and before the next sweep moves it to
      // another place.
      obj_detach(body);
    }
  }
  benchmark::DoNotOptimize(stood);
  state.SetItemsProcessed(state.iterations() * kSweeps);
  obj_release(body);
}

void BM_ClearLines(benchmark::State& state) {
  Maze& maze = TheMaze();
  if (!maze.loaded) return state.SkipWithError("maze.wld did not load");
  GameObject* a = maze.Place(OBJ_CLASS_CREATURE, maze.sweeps[0]);
  GameObject* b = maze.Place(OBJ_CLASS_CREATURE, maze.sweeps[1]);
  int clear = 0;
  for (auto _ : state) {
    for (const Sweep& s : maze.sweeps) {
      a->position = s.start;
      if (a->sector != s.sector) obj_enter_sector(a, s.sector, 1, 1);
      // The rise is left out, so both ends are at the same height. A sweep of length 2 along +x
      // from x = 1 puts b at x = 3.
      b->position = Vec3{s.start.x + s.direction.x * s.length, s.start.y + s.direction.y * s.length, s.start.z};
      clear += coll_line_clear(a, b, 1);
    }
  }
  benchmark::DoNotOptimize(clear);
  state.SetItemsProcessed(state.iterations() * kSweeps);
  obj_release(a);
  obj_release(b);
}

// 300 crates falling, landing and standing across the rooms; per body.
void BM_PhysicsFrame(benchmark::State& state) {
  Maze& maze = TheMaze();
  if (!maze.loaded) return state.SkipWithError("maze.wld did not load");
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 300; ++i) {
    // Taking every seventh sweep spreads the crates over the rooms. The last index is 299 * 7 =
    // 2093, well inside the list.
    GameObject* o = maze.Place(OBJ_CLASS_PROP, maze.sweeps[size_t(i) * 7]);
    o->motion_kind = OBJ_MOTION_PHYSICS;
    o->phys.mass = 1;
    o->phys.friction = 0.2f;
    o->phys.ground_friction = 2;
    o->phys.physics_flags = PHYS_GRAVITY | PHYS_DROP_TO_GROUND;
    o->phys.velocity = Vec3{maze.sweeps[size_t(i)].direction.x * 2, maze.sweeps[size_t(i)].direction.y * 2, 0};
    bodies.push_back(o);
  }
  // The crates are not reset between iterations, so the average mixes early frames of falling with
  // later ones of standing.
  for (auto _ : state) obj_update_all(1.0f / 30.0f, 33);
  // Rate and invert together give time divided by count, so the figure is seconds per body per
  // frame.
  state.counters["per_body"] = benchmark::Counter(300.0 * double(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (GameObject* o : bodies) obj_release(o);
}

uint32_t every_face_answers(const GameObject*, const Face*) { return PROBE_BIT_EVENT47; }

// A creature 0.4 high at each sweep's start, looking along its direction,
// casts in mode 0 (reach 0.45); `hooked`: every face handles event 47.
void ProbeCasts(benchmark::State& state, bool hooked) {
  Maze& maze = TheMaze();
  if (!maze.loaded) return state.SkipWithError("maze.wld did not load");
  GameObject* user = maze.Place(OBJ_CLASS_CREATURE, maze.sweeps[0]);
  user->radius = user->height = 0.4f;
  probe.ability = PROBE_ABILITY_MODE0;
  ScriptHooks hooks{};
  // The callback is installed in both modes. Only the face flag set below tells the hooked run
  // from the other.
  hooks.use_event_bits = every_face_answers;
  script_hooks_install(hooks);
  World* w = world_current;
  for (int32_t i = 0; hooked && i < w->face_count; ++i) w->faces[i].face_flags |= FACE_HOOKED;
  int chosen = 0;
  for (auto _ : state) {
    for (const Sweep& s : maze.sweeps) {
      user->position = s.start;
      if (user->sector != s.sector) obj_enter_sector(user, s.sector, 1, 1);
      // Flattened to the level and normalised again. The level part comes from a cosine and sine,
      // so it is not zero.
      Vec3 forward{s.direction.x, s.direction.y, 0.0f};
      g3d_vec3_normalize(&forward);
      user->orientation.y_row = forward;
      user->orientation.z_row = Vec3{0, 0, 1};
      // The forward direction turned a quarter to the right, which keeps the three rows
      // perpendicular: forward (0, 1, 0) gives (1, 0, 0).
      user->orientation.x_row = Vec3{forward.y, -forward.x, 0};
      // The probe is global, so a face left from the previous cast would be counted again if this
      // one found nothing.
      probe.hit_face = nullptr;
      probe_cast(user, PROBE_BIT_EVENT47, 0);
      chosen += probe.hit_face != nullptr;
    }
  }
  benchmark::DoNotOptimize(chosen);
  state.SetItemsProcessed(state.iterations() * kSweeps);
  // The faces, hooks and probe are shared with the other benchmarks, so none of this setup may
  // outlast the run.
  for (int32_t i = 0; hooked && i < w->face_count; ++i) w->faces[i].face_flags &= ~FACE_HOOKED;
  script_hooks_reset();
  probe = {};
  obj_release(user);
}

void BM_ProbeCastsFindingNothing(benchmark::State& state) { ProbeCasts(state, false); }
void BM_ProbeCastsAtHookedFaces(benchmark::State& state) { ProbeCasts(state, true); }

BENCHMARK(BM_MoveQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroundDrops)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProbeCastsFindingNothing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbeCastsAtHookedFaces)->Unit(benchmark::kMillisecond);

}  // namespace
