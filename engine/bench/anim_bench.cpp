// One animation step (aset_update) for 200 crawlers walking: classification,
// speed matching and the player's update of the demo's walk clip on a
// nine-node model.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/anim_sets.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/anim_player.h"
#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "g3d/services.h"
#include "bench_services.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runtime.h"

namespace {

// Builds 200 animated objects by hand, without loading a level, and times updating them all. The
// constructor starts services, world and animation sets in that order, fetches one clip, and then
// gives each object an instance, a model, a player and an animation state. Any failed step returns
// early with ready still false, and the benchmark then skips.
constexpr int kObjects = 200;
constexpr uint32_t kNodes = 9;

struct Crawlers {
  HostServices table{};
  Model model{};
  ModelNode nodes[kNodes]{};
  AnimSet set{};
  Sector ground{};
  // Sized once and not grown later, because each visual instance is initialised with its object's
  // address.
  std::vector<GameObject> objects = std::vector<GameObject>(kObjects);
  bool ready = false;

  Crawlers() {
    bench_install_services(&table);
    sys_startup(&table);
    g3d_services = &table;
    world_init();
    if (!aset_init()) return;
    // aset_clip_get takes no world, so world_loading is set first. The count of 1 matches the
    // single clip fetched.
    world_loading = world_alloc();
    aset_clips_alloc(world_loading, 1);
    KeyframeAnimation* walk = aset_clip_get("crawler_walk.kfa");
    if (!walk) return;
    // Makes a flat tree: node 0 is the parent of nodes 1 to 8, which are chained as siblings, with
    // node 8 ending the chain.
    for (uint32_t i = 0; i < kNodes; ++i) {
      nodes[i].index = int32_t(i);
      nodes[i].mesh_index = -1;
      if (i > 0) nodes[i].parent = &nodes[0];
      if (i > 0 && i + 1 < kNodes) nodes[i].next_sibling = &nodes[i + 1];
    }
    nodes[0].first_child = &nodes[1];
    nodes[0].child_count = kNodes - 1;
    model.nodes = nodes;
    model.node_count = kNodes;
    set.modes[0][ASET_STILL] = {walk, 0x18, 1, 1};
    set.modes[0][ASET_WALK] = {walk, 0x19, 2, 2};
    for (int i = 0; i < kObjects; ++i) {
      GameObject& o = objects[size_t(i)];
      std::memset(&o, 0, sizeof(o));
      o.index = i;
      o.klass = OBJ_CLASS_CREATURE;
      o.motion_kind = OBJ_MOTION_PHYSICS;
      o.sector = &ground;
      o.orientation = g3d_matrix_identity;
      o.contact_kind = 1;
      // Speeds run from 0.3 to 0.499, so the objects do not all ask for the same speed match.
      o.phys.velocity = {0, 0.3f + 0.001f * float(i), 0};
      g3d_inst_init(&o.visual, &o);
      if (!g3d_inst_bind_model(&o.visual, &model) || !g3d_anim_create_player(&o.visual)) return;
      o.animset = &set;
      aset_state_create(&o);
      if (!o.animstate) return;
    }
    ready = true;
  }
};

void BM_AsetUpdate200Walking(benchmark::State& state) {
  static Crawlers crawlers;
  if (!crawlers.ready) return state.SkipWithError("the crawlers were not made");
  for (auto _ : state) {
    // Animation state carries over between iterations, so the walk goes on instead of restarting.
    for (GameObject& o : crawlers.objects) aset_update(&o, 0.033f);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_AsetUpdate200Walking)->Unit(benchmark::kMicrosecond);

}  // namespace
