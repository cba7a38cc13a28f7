/*
 * Checks the single model, clips and figures that DesignModel::Build makes from a tree of attached
 * parts, and the sound set filled from a part list. Parts come from the demo catalogue or from
 * small models and clips written as text by the tests. Parts are attached first, then Build runs
 * on the root, and the results are read from the composite until it is freed. Many expectations
 * rest on node order: the root's nodes come first, then each socket's subtree, so a part's nodes
 * start at the sum of the node counts before it.
 */
#include <cmath>

#include "engine/sound_samples.h"
#include "engine/sound_sets.h"
#include "engine/world.h"
#include "g3d/anim_player.h"
#include "g3d/keyframe.h"
#include "game/design_model.h"
#include "game/random_design.h"
#include "part_fixture.h"
#include "platform/random.h"
#include "platform/sound_device.h"

namespace {

class DesignModelTest : public PartTest {
 protected:
  void TearDown() override {
    // Reached also by tests that never built a composite or have freed it already, so Free has to
    // accept both. It comes before the base fixture is taken down.
    composite.Free();
    PartTest::TearDown();
  }
  // Every node reached once from node 0 along first child / next sibling, each
  // child naming its parent, indices and mesh indices in range.
  static void CheckStructure(const Model& m) {
    ASSERT_GT(m.node_count, 0u);
    // Visits are counted, not just marked: a node linked in twice gives 2 and one that no list
    // reaches gives 0, and the last loop reports both.
    std::vector<int> seen(m.node_count, 0);
    std::vector<const ModelNode*> stack = {&m.nodes[0]};
    EXPECT_EQ(m.nodes[0].parent, nullptr);
    while (!stack.empty()) {
      const ModelNode* n = stack.back();
      stack.pop_back();
      // The range is asserted before the pointer difference serves as an index into seen.
      ASSERT_GE(n - m.nodes, 0);
      ASSERT_LT(uint32_t(n - m.nodes), m.node_count);
      EXPECT_EQ(n->index, n - m.nodes);
      ++seen[size_t(n->index)];
      EXPECT_TRUE(n->mesh_index == -1 || uint32_t(n->mesh_index) < m.mesh_sets[0].mesh_count);
      uint32_t count = 0;
      for (const ModelNode* c = n->first_child; c; c = c->next_sibling, ++count) {
        EXPECT_EQ(c->parent, n);
        stack.push_back(c);
      }
      EXPECT_EQ(count, n->child_count);
    }
    for (uint32_t i = 0; i < m.node_count; ++i) EXPECT_EQ(seen[i], 1) << "node " << i;
  }
  // The parts in the order their nodes were appended: root, then each socket's subtree.
  static void Walk(Part* part, std::vector<Part*>* out) {
    out->push_back(part);
    for (int32_t s = 0; s < part->socketCount; ++s)
      if (part->sockets[s].attached) Walk(part->sockets[s].attached, out);
  }
  // Reads each matrix as 12 floats in a row starting at x_row.x, so it depends on Matrix34 having
  // no gaps. The tolerance is absolute, and the assertion stops at the first element that differs.
  static void ExpectNear(const Matrix34& a, const Matrix34& b, const std::string& where) {
    const float* x = &a.x_row.x;
    const float* y = &b.x_row.x;
    for (int i = 0; i < 12; ++i) ASSERT_NEAR(x[i], y[i], 2e-4f) << where << " element " << i;
  }
  DesignModel composite;
};

TEST_F(DesignModelTest, StatisticsEdgeCases) {
  // A row gives the parent's index, whether the node has a mesh, its code and its position.
  WriteFile("one.mdl", ModelText({{-1, false, 16, 0, 0, 0}, {0, true, 16, 0, 0, 0}, {1, false, 8, 0, 0, 0}}));
  WriteFile("root.mdl", ModelText({{-1, true, 16, 0, 0, 0}, {0, false, 8, 0, 0, 0}}));
  LoadText("part Root\ncategory hull\nmodel root.mdl\nweight 100\nend\n"
           "part Pod\ncategory capacity\ncapacity 40\nmodel one.mdl\nvoice CM\nend\n"
           "part Cab\ncategory cabin\nmodel one.mdl\nvoice FE\nweight 50\nfactor 3\nend\n"
           "part Light\ncategory cabin\nmodel one.mdl\nweight 0\nnoflag_10\nend\n");
  Part* root = Make("Root");
  DesignStats stats;
  // With true, AddPart goes on to the attached parts; with false it takes one part alone, as the
  // loop over the list below needs. Sums pile up from call to call, hence the Reset before each
  // new count.
  stats.AddPart(root, true);
  EXPECT_FLOAT_EQ(stats.factorAverage, 1.0f);
  EXPECT_EQ(stats.flags & 0x10u, 0x10u);
  EXPECT_EQ(stats.nodeCount, 2u);
  // Only node 0 of the root has a mesh, and the fixture's mesh is one triangle: 1 face with 3
  // vertices.
  EXPECT_EQ(stats.faceCount, 1u);
  EXPECT_EQ(stats.vertexCount, 3u);

  Part* pod = Make("Pod");
  pod->amount = 40;
  ASSERT_TRUE(pod->Attach(root, &root->sockets[0]));  // a fixture socket: Attach takes any plug
  stats.Reset();
  stats.AddPart(root, true);
  // The pod declares a capacity of 40 and carries 40, which gives a capacity of 0 and an amount of
  // 40.
  EXPECT_EQ(stats.capacity, 0);
  EXPECT_EQ(stats.amount, 40);
  EXPECT_EQ(stats.voice[0], 'C');

  Part* cab = Make("Cab");
  ASSERT_TRUE(cab->Attach(pod, &pod->sockets[0]));
  stats.Reset();
  stats.AddPart(root, true);
  EXPECT_EQ(stats.voice[0], 'C');  // the parent's letters win over its child's
  // An average weighted by weight: root 100 x 1, pod 100 x 1 and cab 50 x 3 make 350, and 350 /
  // 250 = 1.4.
  EXPECT_FLOAT_EQ(stats.factorAverage, (100.0f + 100.0f + 150.0f) / 250.0f);  // the pod weighs 100 by default
  stats.Reset();
  for (Part* p : list.parts) stats.AddPart(p, false);
  EXPECT_EQ(stats.voice[0], 'F');  // list order: the last part with letters
  EXPECT_FLOAT_EQ(stats.weight, 250.0f);

  DesignStats light;
  light.AddPart(Make("Light"), false);
  // The only part weighs 0, so the weighted average has no divisor; the result must be 0. The flag
  // 0x10, set on the root above by default, is taken away by noflag_10.
  EXPECT_EQ(light.factorAverage, 0.0f);
  EXPECT_EQ(light.flags & 0x10u, 0u);
}

TEST_F(DesignModelTest, MirroredPartsKeepTheirFlagsApart) {
  LoadDemo();
  Part* hull = Make("hull_scout");
  Part* wheel = Make("wheel_small");
  ASSERT_TRUE(wheel->Attach(hull, SocketFor(hull, 1)));
  ASSERT_EQ(wheel->mirrored, 1);
  composite.Build(hull, list);
  // Flags and grade go to the mirrored or the normal side by the part's own mirrored state: the
  // wheel fills one side and the hull, which is not mirrored, the other.
  EXPECT_EQ(composite.stats.mirroredFlags, wheel->type->flags & kPartSideFlags);
  EXPECT_EQ(composite.stats.mirroredGrade, 1);
  EXPECT_EQ(composite.stats.normalGrade, 0);
  EXPECT_EQ(composite.stats.normalFlags, hull->type->flags & kPartSideFlags);
  // Slot 2 of the mirrored wheel comes from its slot-18 file: the tyre spins in the composite.
  ASSERT_NE(composite.animations[2], nullptr);
  // The wheel's nodes follow the hull's, so its node 2 has the hull's node count plus 2 as its
  // index in the composite, and the track must name that index.
  const uint32_t tyre = hull->model->node_count + 2;
  EXPECT_GT(composite.animations[2]->tracks[tyre].key_count, 0u);
  EXPECT_EQ(composite.animations[2]->tracks[tyre].node, int32_t(tyre));
  EXPECT_EQ(composite.animations[2]->group_mask & 4u, 4u);  // a mirrored wheel's group
}

TEST_F(DesignModelTest, CompositeMatchesThePartsOverManySeeds) {
  LoadDemo();
  // Two kinds with 24 seeds each make 48 designs. The seed is set before each one and named in the
  // trace, so a failing design can be built again.
  for (int32_t kind : {1, 2}) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " seed " + std::to_string(seed));
      sys_srand(seed);
      RandomDesign(kind, &list);
      Part* root = list.Root();
      ASSERT_NE(root, nullptr);
      // Moves the root off the origin, so a composite that loses or doubles the root's position
      // cannot match. UpdateTree then brings the parts' own matrices up to date for the
      // comparison.
      root->Move({1.5f, -2.0f, 0.75f});
      root->UpdateTree();
      composite.Build(root, list);
      CheckStructure(composite.model);
      SceneInstance instance;
      g3d_inst_init(&instance, nullptr);
      ASSERT_EQ(g3d_inst_bind_model(&instance, &composite.model), 1);
      g3d_anim_evaluate(&instance, &root->transform);
      std::vector<Part*> order;
      Walk(root, &order);
      // Index of the current part's first node in the composite. After a root of 5 nodes the first
      // attached part starts at 5, and at the end base must equal the whole node count.
      uint32_t base = 0;
      for (Part* part : order) {
        for (uint32_t k = 0; k < part->model->node_count; ++k)
          ExpectNear(instance.node_matrices[base + k], part->instance.node_matrices[k],
                     std::string(part->type->name.text) + " node " + std::to_string(k));
        base += part->model->node_count;
      }
      EXPECT_EQ(base, composite.model.node_count);
      g3d_inst_free(&instance);
      // Derived slots and the set's table.
      KeyframeAnimation** a = composite.animations;
      EXPECT_EQ(a[18], nullptr);
      EXPECT_EQ(a[19], nullptr);
      // Slot 4 is derived from slot 2, so a design with the one must have the other.
      if (a[2]) {
        ASSERT_NE(a[4], nullptr);
        EXPECT_EQ(composite.animSet.modes[0][4].flags, 0x49u);
      }
      for (int32_t j : {9, 10})
        if (a[j]) {
          ASSERT_GT(a[j]->event_count, 0u);
          // Whatever events the parts' clips bring, the last one kept in slots 9 and 10 must have
          // id 16.
          EXPECT_EQ(a[j]->event_ids[a[j]->event_count - 1], 16);
          EXPECT_EQ(composite.animSet.modes[0][j].priority, 3);
        }
      for (int32_t j = 0; j < ASET_SLOTS; ++j) {
        EXPECT_EQ(composite.animSet.modes[0][j].clip, a[j]) << j;
        // Each clip has a track for every node of the composite, also for nodes that no part's
        // clip moves.
        if (a[j]) EXPECT_EQ(a[j]->track_count, composite.model.node_count);
      }
      // Frees this composite before the next round builds into the same object.
      composite.Free();
    }
  }
}

TEST_F(DesignModelTest, DerivedSlotsPlayBackwardsAndTheTableFills) {
  WriteFile("root.mdl", ModelText({{-1, true, 16, 0, 0, 0}, {0, false, 8, 0, 0, 1}}));
  // The arguments are the clip's length, its number of tracks and its number of events.
  WriteFile("walk.kfa", ClipText(10, 1, 2));
  WriteFile("side.kfa", ClipText(20, 1));
  LoadText("part Root\ncategory hull\nmodel root.mdl\nanimations\nwalk walk.kfa\nside_right side.kfa\n"
           "action_9 side.kfa\naction_17 walk.kfa\nend_animations\nend\n");
  Part* root = Make("Root");
  composite.Build(root, list);
  KeyframeAnimation** a = composite.animations;
  // Files exist for slots 2, 6, 9 and 17 only. Slots 4 and 5 are the reversals of 2 and 6, and 20
  // comes along with 9. Slot 3 has no file and is not derived, so it stays null.
  ASSERT_TRUE(a[2] && a[4] && a[5] && a[6] && a[9] && a[17] && a[20]);
  EXPECT_EQ(a[3], nullptr);
  EXPECT_STREQ(a[2]->name, "walk");
  // In a reversed clip of length 10, an event at time t moves to 10 - t.
  EXPECT_FLOAT_EQ(a[4]->event_times[0], 10.0f - a[2]->event_times[0]);
  EXPECT_EQ(a[4]->tracks[0].key_count, 10u);  // one key per time unit
  EXPECT_EQ(a[5]->tracks[0].key_count, 20u);  // slot 5 is slot 6 reversed
  EXPECT_EQ(a[6]->tracks[0].key_count, 2u);   // slot 6 stays as merged
  EXPECT_EQ(a[2]->group_mask, 0x70u);         // a root's clips
  EXPECT_EQ(a[20]->tracks[0].key_count, 0u);  // present with slot 9, filled from no file
  EXPECT_EQ(a[17]->header_value & 1, 1);
  EXPECT_EQ(a[20]->header_value & 1, 1);
  struct Row {
    int32_t slot;
    uint32_t flags;
    int32_t v1, v2;
  } rows[] = {{2, 0x49, 2, 2}, {4, 0x49, 2, 2}, {5, 0x49, 2, 2}, {6, 0x49, 2, 2}, {9, 0x4A, 3, 3}, {17, 0x48, 3, 3}};
  // Slots 2 and 6 share their flags and priorities with their reversals 4 and 5. Slots 9 and 17
  // have a priority of 3 and flags of their own.
  for (const Row& r : rows) {
    const ActionSlot& e = composite.animSet.modes[0][r.slot];
    EXPECT_EQ(e.flags, r.flags) << r.slot;
    EXPECT_EQ(e.priority, r.v1) << r.slot;
    EXPECT_EQ(e.priority2, r.v2) << r.slot;
  }
  EXPECT_EQ(composite.animSet.modes[0][3].clip, nullptr);
}

TEST_F(DesignModelTest, MountHeightAndExtentsOnUnitCubes) {
  WriteFile("root.mdl", ModelText({{-1, true, 16, 0, 0, 0.5f}, {0, false, 1, 1, 0, 0}, {0, false, 8, 0, 0, 1}}, true));
  WriteFile("cube.mdl", ModelText({{-1, false, 16, 0, 0, 0}, {0, true, 16, 0, 0, 0.5f}}, true));
  LoadText("part Root\ncategory hull\nmodel root.mdl\nend\npart Tank\ncategory tank\nmodel cube.mdl\nend\n"
           "part Cab\ncategory cabin\nmodel cube.mdl\nend\n");
  Part* root = Make("Root");
  // Placed at height 3 so that the mount height is seen to be measured from the root's position
  // and not from the world's origin.
  root->Move({0, 0, 3});
  Part* tank = Make("Tank");
  Part* cab = Make("Cab");
  // The tank lands on the socket at x 1, which is what widens the design to x 1.5; the cabin goes
  // on the upper socket.
  ASSERT_TRUE(tank->Attach(root, SocketFor(root, 6)));
  ASSERT_TRUE(cab->Attach(root, SocketFor(root, 0)));
  composite.Build(root, list);
  EXPECT_FLOAT_EQ(composite.mountHeight, 0.0f);  // the root's cube spans z 3..4 from its position 3
  EXPECT_FLOAT_EQ(composite.width, 2.0f);         // x -0.5 .. 1.5
  EXPECT_FLOAT_EQ(composite.depth, 1.0f);
  // Node 0 sits 0.5 above the root's position and the upper socket 1 above node 0, so the cabin
  // starts at 3 + 0.5 + 1 = 4.5 and its unit cube ends at 5.5.
  EXPECT_FLOAT_EQ(composite.height, 2.5f);        // z 3 .. 5.5 (the cabin on top)
  EXPECT_FLOAT_EQ(composite.category6Offset.z, 1.0f);
  EXPECT_EQ(composite.animSet.node_marks[0], 5);  // the cabin's first node, after the tank's two
  EXPECT_EQ(composite.animSet.node_marks[1], 5);
  // The root has 3 nodes, so the tank starts at 3, and its two nodes put the cabin at 5.
  EXPECT_EQ(composite.animSet.node_marks[2], 3);
}

TEST_F(DesignModelTest, ABigDesignAnimatesAndOversizedClipsStayInside) {
  // A root with four cabin sockets; each cabin a chain of 20 meshed nodes
  // whose clip names 40 tracks, more than the cabin's 21 nodes.
  WriteFile("root.mdl", ModelText({{-1, true, 16, 0, 0, 0}, {0, false, 8, 1, 0, 0}, {0, false, 8, -1, 0, 0},
                                   {0, false, 8, 0, 1, 0}, {0, false, 8, 0, -1, 0}}));
  std::vector<FixtureNode> chain = {{-1, false, 16, 0, 0, 0}};
  for (int i = 1; i <= 20; ++i) chain.push_back({i - 1, true, 1, 0, 0, 0.1f});
  WriteFile("chain.mdl", ModelText(chain));
  WriteFile("chain.kfa", ClipText(30, 40, 3));
  LoadText("part Root\ncategory hull\nmodel root.mdl\nend\n"
           "part Chain\ncategory cabin\nmodel chain.mdl\nanimations\nwalk chain.kfa\nend_animations\nend\n");
  Part* root = Make("Root");
  for (int s = 0; s < 4; ++s) ASSERT_TRUE(Make("Chain")->Attach(root, &root->sockets[s]));
  composite.Build(root, list);
  // The root's 5 nodes plus 4 chains of 21, the plug included, make 89.
  ASSERT_EQ(composite.model.node_count, 5u + 4u * 21u);
  KeyframeAnimation* walk = composite.animations[2];
  ASSERT_NE(walk, nullptr);
  // The root brings no clip, so its 5 tracks stay empty. Each chain fills its own 21 tracks and
  // the 19 left over from its clip are dropped; otherwise they would run into the next chain's
  // tracks or past the end.
  for (uint32_t t = 0; t < walk->track_count; ++t)
    EXPECT_EQ(walk->tracks[t].key_count, t < 5 ? 0u : 2u) << t;
  EXPECT_EQ(walk->event_count, 8u);  // 4 x 3 events, 8 kept
  SceneInstance instance;
  g3d_inst_init(&instance, nullptr);
  ASSERT_EQ(g3d_inst_bind_model(&instance, &composite.model), 1);
  ASSERT_NE(g3d_anim_create_player(&instance), nullptr);
  const int32_t layer = g3d_anim_play(instance.player, walk, 0, 0);
  ASSERT_GE(layer, 0);
  // At full weight the pose comes from the clip alone, so the heights checked below are the clip's
  // values.
  g3d_anim_set_full_weight(instance.player, layer);
  // At rest the last chain node sits 20 x 0.1 up; the clip puts every chain
  // node at 0 before half its length (so the last one at 0 only when every
  // node moved) and at 0.5, rolled, after. The composite's speed
  // is 15 time units per update unit.
  const float unit = 1.0f / walk->speed;
  // 40 steps of one time unit in a clip of length 30 wrap round to time 10, before the middle at
  // 15. The 10 units added afterwards reach 20, in the second half.
  for (int step = 0; step < 40; ++step) {
    g3d_anim_update(instance.player, unit);
    g3d_anim_evaluate(&instance, &g3d_matrix_identity);
  }
  const uint32_t last = composite.model.node_count - 1;
  EXPECT_NEAR(instance.node_matrices[last].translation.z, 0.0f, 1e-4f);
  g3d_anim_update(instance.player, 10.0f * unit);
  g3d_anim_evaluate(&instance, &g3d_matrix_identity);
  EXPECT_GT(std::fabs(instance.node_matrices[last].translation.z), 0.5f);  // 20 links of 0.5, rolled into a curl
  g3d_inst_free(&instance);
}

// Adds what sound sets need: a started sound device with memory output, the sample system, and a
// world that holds the samples.
class DesignSoundTest : public DesignModelTest {
 protected:
  void SetUp() override {
    DesignModelTest::SetUp();
    // The output is chosen before the device starts.
    sdev_set_output(MixOutput::Memory);
    ASSERT_TRUE(sdev_startup());
    ASSERT_EQ(sfx_samples_init(), 1);
    world_init();
    world = world_alloc();
    ASSERT_EQ(sfx_samples_alloc(world, 16), 1);
    // DesignSoundSetFill is given no world, so the world to load samples for is named by this
    // global.
    world_loading = world;
  }
  void TearDown() override {
    // Undone in reverse order: the set goes first because its slots point at samples, then the
    // samples, their world, the sample system and last the device.
    sfx_set_free(&set);
    world_loading = nullptr;
    sfx_samples_free_all(world);
    world_free(world);
    world_shutdown();
    sfx_samples_shutdown();
    sdev_shutdown();
    DesignModelTest::TearDown();
  }
  World* world = nullptr;
  // Starts zeroed, so TearDown frees an empty set when a test stops before filling it.
  SoundSet set = {};
};

TEST_F(DesignSoundTest, VariantsChainPerSlotWithTheirFlags) {
  LoadDemo();
  // One sound that exists, for slot 1, and a step_1 sound for slot 6 whose file does not.
  LoadText("part Odd\ncategory cabin\nmodel cabin_box.mdl\nsounds\ncreate step_soft.wav\nstep_1 gone.wav\n"
           "end_sounds\nend\n");
  Part* hull = Make("hull_scout");    // step_1 step_soft, step_3 step_hard
  Part* crawler = Make("hull_crawler");  // step_1 and step_3 step_soft
  Part* odd = Make("Odd");
  ASSERT_TRUE(hull && crawler && odd);
  DesignSoundSetFill(&set, list);
  ASSERT_NE(set.slots[6], nullptr);
  // Both hulls name step_soft.wav for this slot, and each adds a variant although the sample is
  // the same.
  EXPECT_EQ(set.slots[6]->variant_count, 2u);  // the missing sample added nothing
  EXPECT_EQ(set.slots[6]->flags, 0x881u);
  EXPECT_STREQ(set.slots[6]->sample->name, "step_soft.wav");
  EXPECT_STREQ(set.slots[8]->sample->name, "step_hard.wav");
  // Slot 8 follows list order: the scout's step_hard.wav heads the chain and the crawler's sound
  // is next, with the same flags.
  EXPECT_EQ(set.slots[8]->next->flags, 0x881u);
  // The create sound differs from the step sounds in the lowest flag bit alone: 0x880 against
  // 0x881.
  EXPECT_EQ(set.slots[1]->flags, 0x880u);
  EXPECT_EQ(set.slots[1]->variant_count, 1u);
  EXPECT_FLOAT_EQ(set.slots[1]->near_distance, 0.5f);
  EXPECT_FLOAT_EQ(set.slots[1]->far_distance, 2.5f);
  // Filling the set has loaded the sample already; nothing here has to play it first.
  EXPECT_NE(set.slots[1]->sample->flags & SFX_SAMPLE_LOADED, 0u);
}

}  // namespace
