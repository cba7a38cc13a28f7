/*
 * Tests the animation player by driving its layers and checking times, flags, reported events and
 * node matrices. The fixture binds a small model to a scene instance and creates a player for it.
 * Clips are built in memory with keys that move nodes along x, so a blend of several layers can be
 * read as a single number. Callbacks go into a static list, which the tests compare with the
 * expected events in order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "g3d/anim_player.h"
#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "g3d/services.h"
#include "platform/host_services.h"

namespace {

// A model of n nodes: node 0 the parent of all others, every rest pose zero.
struct TestModel {
  Model model{};
  std::vector<ModelNode> nodes;
  // Links raw pointers into the vector, so nodes must not be resized afterwards. With n = 4, node
  // 0 has first child 1, and the siblings run 1, 2, 3.
  explicit TestModel(uint32_t n, uint32_t group_of_odd_nodes = 0) : nodes(n) {
    for (uint32_t i = 0; i < n; ++i) {
      ModelNode& node = nodes[i];
      node.index = int32_t(i);
      node.mesh_index = -1;
      node.group_bits = (i % 2) ? group_of_odd_nodes : 0;
      if (i > 0) node.parent = &nodes[0];
      // The root and the last node have no next sibling; the latter ends the child list.
      if (i + 1 < n && i > 0) node.next_sibling = &nodes[i + 1];
    }
    if (n > 1) {
      nodes[0].first_child = &nodes[1];
      nodes[0].child_count = n - 1;
    }
    model.nodes = nodes.data();
    model.node_count = n;
  }
};

// A clip built in memory: every track but the root's one key moving x to `x`
// (rest 0), so a node's world x is its own offset.
struct TestClip {
  KeyframeAnimation clip{};
  std::vector<KeyframeTrack> tracks;
  std::vector<Keyframe> keys;
  // Tracks point into keys and the clip into tracks, so both vectors get their full size up front.
  TestClip(uint32_t track_count, uint32_t length, float x = 1.0f) : tracks(track_count), keys(track_count) {
    for (uint32_t t = 0; t < track_count; ++t) {
      keys[t].position = {x, 0, 0};
      tracks[t].node = int32_t(t);
      tracks[t].key_count = 1;
      tracks[t].keys = &keys[t];
    }
    // Without keys the root stays at rest; otherwise its offset would add to that of every child.
    // A clip of one track therefore moves nothing and serves for time and event tests.
    if (track_count > 0) tracks[0].key_count = 0;
    clip.tracks = tracks.data();
    clip.track_count = clip.track_count_copy = track_count;
    clip.length = length;
    clip.speed = 1.0f;
  }
  // Replaces the event list, keeping the given order. Ids should not be 0, which the callback also
  // receives when a layer ends.
  void Events(std::initializer_list<std::pair<float, int>> events) {
    clip.event_count = 0;
    for (auto [t, id] : events) {
      clip.event_times[clip.event_count] = t;
      clip.event_ids[clip.event_count++] = id;
    }
  }
};

// One callback as received: the layer and the event id, where id 0 marks the end of the layer.
struct Heard {
  int layer;
  int id;
  bool operator==(const Heard&) const = default;
};

// Shares one model, instance and player per test. heard and on_event are static because the
// callback is a plain function that ignores its context pointer; SetUp clears them so nothing
// carries over from the test before.
class AnimPlayerTest : public ::testing::Test {
 protected:
  static inline std::vector<Heard> heard;
  static inline std::function<void(int, int)> on_event;
  HostServices services{};
  HostServices* saved = nullptr;
  TestModel model{4};
  SceneInstance instance{};
  AnimPlayer* player = nullptr;

  static void Record(void*, int32_t layer, int32_t id) {
    // Recorded before on_event runs, so events caused from inside it come later in the list.
    heard.push_back({layer, id});
    if (on_event) on_event(layer, id);
  }

  void SetUp() override {
    sys_services_fill_defaults(&services);
    saved = g3d_services;
    g3d_services = &services;
    heard.clear();
    on_event = nullptr;
    Bind(&model);
  }
  void TearDown() override {
    on_event = nullptr;
    // Freed while the fixture's services are still installed, then the earlier table is put back.
    g3d_inst_free(&instance);
    g3d_services = saved;
  }
  // Also called by tests that bring their own model: the old binding is released first, and player
  // is replaced by one created for the new model.
  void Bind(TestModel* m) {
    g3d_inst_free(&instance);
    g3d_inst_init(&instance, this);
    ASSERT_EQ(g3d_inst_bind_model(&instance, &m->model), 1);
    player = g3d_anim_create_player(&instance);
    ASSERT_NE(player, nullptr);
  }
  // Starts the clip at full weight with the same priority inside and outside its group. Returns
  // the layer, or a negative value when none was given.
  int Play(TestClip& c, int priority = 1) {
    int layer = g3d_anim_play(player, &c.clip, priority, priority);
    if (layer >= 0) {
      g3d_anim_set_layer_callback(player, layer, Record);
      g3d_anim_set_full_weight(player, layer);
    }
    return layer;
  }
  float NodeX(int node) {
    // The identity placement makes the result the sum of offsets along the node's chain.
    g3d_anim_evaluate(&instance, &g3d_matrix_identity);
    return instance.node_matrices[node].translation.x;
  }
};

TEST_F(AnimPlayerTest, OneWrapReportsEventsAfterThePreviousTimeAndUpToTheNewOne) {
  TestClip c(1, 10);
  c.Events({{1, 1}, {5, 5}, {9.5f, 9}});
  int layer = Play(c);
  g3d_anim_advance_layer(player, layer, 9);
  heard.clear();
  g3d_anim_advance_layer(player, layer, 3);
  EXPECT_FLOAT_EQ(player->layers[layer].time, 2.0f);
  // From 9 the step of 3 reaches 12 and wraps to 2. Event 9.5 lies before the wrap and 1 after it,
  // yet they arrive in the order of the clip's list; 5 lies in neither part.
  EXPECT_EQ(heard, (std::vector<Heard>{{layer, 1}, {layer, 9}}));
}

TEST_F(AnimPlayerTest, SeveralWrapsReportEveryEventOnce) {
  TestClip c(1, 10);
  c.Events({{1, 1}, {5, 5}, {9.5f, 9}});
  int layer = Play(c);
  g3d_anim_advance_layer(player, layer, 2);
  heard.clear();
  g3d_anim_advance_layer(player, layer, 25);
  // 2 + 25 = 27 passes the end twice and lands on 7; an event is still reported once per advance,
  // not once per pass.
  EXPECT_FLOAT_EQ(player->layers[layer].time, 7.0f);
  EXPECT_EQ(heard, (std::vector<Heard>{{layer, 1}, {layer, 5}, {layer, 9}}));
}

TEST_F(AnimPlayerTest, EventAtZeroIsReportedOnTheFirstAdvanceOnly) {
  TestClip c(1, 10);
  c.Events({{0, 4}, {6, 6}});
  int layer = Play(c);
  g3d_anim_advance_layer(player, layer, 2);
  g3d_anim_advance_layer(player, layer, 2);
  EXPECT_EQ(heard, (std::vector<Heard>{{layer, 4}}));
  // Back at the start, the next advance counts as the first one again and repeats the event at 0.
  g3d_anim_reset_layer(player, layer);
  g3d_anim_advance_layer(player, layer, 1);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AnimPlayerTest, StopAtEndReportsPendingEventsThenTheEnd) {
  TestClip c(1, 10);
  c.Events({{8, 8}, {10, 10}});
  int layer = Play(c);
  g3d_anim_set_layer_flags(player, layer, G3D_LAYER_STOP_AT_END);
  g3d_anim_update(player, 5);
  // 5 + 7 passes the end at 10. The update that ends the layer still returns 1; the next one has
  // nothing to play and returns 0.
  EXPECT_EQ(g3d_anim_update(player, 7), 1);
  EXPECT_EQ(heard, (std::vector<Heard>{{layer, 8}, {layer, 10}, {layer, 0}}));
  EXPECT_EQ(player->layers[layer].flags, 0u);
  EXPECT_EQ(player->layers[layer].animation, nullptr);
  EXPECT_EQ(g3d_anim_update(player, 1), 0);
}

TEST_F(AnimPlayerTest, HoldsFreezeAtTheEnd) {
  TestClip c(1, 10);
  int hold = Play(c);
  int fade = Play(c);
  g3d_anim_set_layer_flags(player, hold, G3D_LAYER_HOLD_AT_END);
  g3d_anim_set_layer_flags(player, fade, G3D_LAYER_HOLD_FADE_AT_END);
  // Both steps overshoot the length of 10, and the time has to stop at exactly 10 instead of
  // wrapping to 2.
  g3d_anim_advance_layer(player, hold, 12);
  g3d_anim_advance_layer(player, fade, 12);
  for (int layer : {hold, fade}) {
    EXPECT_EQ(player->layers[layer].time, 10.0f);
    EXPECT_TRUE(player->layers[layer].flags & G3D_LAYER_FROZEN);
  }
  EXPECT_TRUE(player->layers[fade].flags & G3D_LAYER_FADING_OUT);
  g3d_anim_update(player, 0.3f);  // faded out over 0.25: stopped
  EXPECT_EQ(player->layers[fade].flags, 0u);
  EXPECT_NE(player->layers[hold].flags, 0u);
}

TEST_F(AnimPlayerTest, FadesInAndOutAndFreezesWhenFaded) {
  TestClip c(4, 10);
  // Played directly, as the Play helper would set full weight and leave nothing to fade in.
  int layer = g3d_anim_play(player, &c.clip, 1, 1);
  EXPECT_EQ(player->layers[layer].weight, 0.0f);
  EXPECT_EQ(NodeX(1), 0.0f);  // weight 0 contributes nothing
  g3d_anim_fade_in(player, layer, 2.0f);
  g3d_anim_update(player, 1.0f);
  EXPECT_FLOAT_EQ(player->layers[layer].weight, 0.5f);
  EXPECT_FLOAT_EQ(NodeX(1), 0.5f);
  // Would reach 1.5 at half a unit of weight per unit of time; the weight stops at 1 and the
  // fading flag goes.
  g3d_anim_update(player, 2.0f);
  EXPECT_EQ(player->layers[layer].weight, 1.0f);
  EXPECT_FALSE(player->layers[layer].flags & G3D_LAYER_FADING_IN);
  g3d_anim_set_layer_flags(player, layer, G3D_LAYER_FREEZE_WHEN_FADED);
  g3d_anim_fade_out(player, layer, 0.0f);  // rate 1
  // Longer than the whole fade; with the flag set above, the layer freezes where it would
  // otherwise be stopped.
  g3d_anim_update(player, 1.5f);
  EXPECT_TRUE(player->layers[layer].flags & G3D_LAYER_FROZEN);
  EXPECT_FALSE(player->layers[layer].flags & G3D_LAYER_FADING_OUT);
}

TEST_F(AnimPlayerTest, EqualTopLayersBlendEquallyAndHideLowerOnes) {
  TestClip a(4, 10, 2.0f), b(4, 10, 4.0f), low(4, 10, 100.0f);
  int la = Play(a, 5), lb = Play(b, 5), ll = Play(low, 1);
  player->layers[la].weight = player->layers[lb].weight = 0.5f;
  ASSERT_GE(ll, 0);
  // 0.5 * 2 + 0.5 * 4 = 3. The two top layers use up the full weight, so nothing of the 100 below
  // shows through.
  EXPECT_FLOAT_EQ(NodeX(2), 3.0f);
}

TEST_F(AnimPlayerTest, TopLayerAtAQuarterOverAFullSecondTier) {
  TestClip top(4, 10, 8.0f), base(4, 10, 4.0f);
  int lb = Play(base, 1);
  int lt = Play(top, 3);
  player->layers[lt].weight = 0.25f;
  ASSERT_EQ(player->layers[lb].weight, 1.0f);
  // The top layer takes a quarter and leaves three quarters to the tier below: 2 + 3 = 5.
  EXPECT_FLOAT_EQ(NodeX(3), 0.25f * 8.0f + 0.75f * 4.0f);
}

TEST_F(AnimPlayerTest, GroupMaskChoosesTheInsidePriority) {
  TestModel grouped(4, 2);
  Bind(&grouped);
  TestClip a(4, 10, 2.0f), b(4, 10, 6.0f);
  // Odd nodes carry group bit 2, so there clip a counts with its inside priority 9 and beats b's
  // 5. On even nodes a has just its outside priority 1, and b wins.
  a.clip.group_mask = 2;
  g3d_anim_set_full_weight(player, g3d_anim_play(player, &a.clip, 1, 9));  // above b on odd nodes
  g3d_anim_set_full_weight(player, g3d_anim_play(player, &b.clip, 5, 5));
  EXPECT_FLOAT_EQ(NodeX(1), 2.0f);
  EXPECT_FLOAT_EQ(NodeX(2), 6.0f);
}

TEST_F(AnimPlayerTest, PausedShowsTheRestPoseAndFrozenKeepsItsMatrices) {
  TestClip c(4, 10, 3.0f);
  Play(c);
  EXPECT_FLOAT_EQ(NodeX(1), 3.0f);
  player->paused = 1;
  EXPECT_EQ(g3d_anim_update(player, 1), 0);
  // Pausing hides the layer without dropping it: the pose returns as soon as paused is cleared.
  EXPECT_FLOAT_EQ(NodeX(1), 0.0f);
  player->paused = 0;
  EXPECT_FLOAT_EQ(NodeX(1), 3.0f);
  instance.frozen = 1;
  Matrix34 moved = g3d_matrix_identity;
  moved.translation = {50, 0, 0};
  g3d_anim_evaluate(&instance, &moved);
  // An evaluation would have given 53; a frozen instance ignores the new placement.
  EXPECT_FLOAT_EQ(instance.node_matrices[1].translation.x, 3.0f);
}

TEST_F(AnimPlayerTest, PlayStealsOnlyLayersFadingOutWithoutHolds) {
  TestClip c(1, 10);
  // Occupies every layer with one that is fading out but also holds at its end, which protects it
  // from being taken over.
  for (int i = 0; i < G3D_ANIM_LAYERS; ++i) {
    ASSERT_EQ(Play(c), i);
    g3d_anim_fade_out(player, i, 1.0f);
    g3d_anim_set_layer_flags(player, i, G3D_LAYER_HOLD_AT_END);
  }
  EXPECT_EQ(g3d_anim_play(player, &c.clip, 1, 1), -1);
  EXPECT_EQ(g3d_anim_play(player, nullptr, 1, 1), -1);
  // Makes layer 2 the sole candidate, so the next play must return 2.
  player->layers[2].flags &= ~G3D_LAYER_HOLD_AT_END;
  EXPECT_EQ(g3d_anim_play(player, &c.clip, 1, 1), 2);
  EXPECT_EQ(heard, (std::vector<Heard>{{2, 0}}));  // the stolen layer heard its end
}

TEST_F(AnimPlayerTest, CallbackThatStopsItsLayerAndPlaysAnotherClip) {
  TestClip walk(4, 10), run(4, 20);
  walk.Events({{2, 2}, {3, 3}, {4, 4}});
  int layer = Play(walk);
  // Stopping reports id 0 and so enters this function again; the test on id ends that inner call.
  // Play then gets the layer that has just become free.
  on_event = [&](int l, int id) {
    if (id != 2) return;
    g3d_anim_stop_layer(player, l);
    EXPECT_EQ(Play(run), l);
  };
  // The step to 5 makes events 2, 3 and 4 due at once, so the callback swaps the clip in the
  // middle of the report.
  g3d_anim_update(player, 5);
  EXPECT_EQ(heard, (std::vector<Heard>{{layer, 2}, {layer, 0}}));  // 3 and 4 are not reported
  const AnimLayer& now = player->layers[layer];
  EXPECT_EQ(now.animation, &run.clip);
  // The new clip starts at 0: the rest of the running step must not be applied to it.
  EXPECT_EQ(now.time, 0.0f);
  EXPECT_EQ(now.previous_time, 0.0f);
  EXPECT_TRUE(now.flags & G3D_LAYER_ACTIVE);
}

TEST_F(AnimPlayerTest, StopAtEndLayerReplayedByItsCallbackKeepsPlaying) {
  TestClip c(4, 10);
  c.Events({{10, 1}});
  int layer = Play(c);
  g3d_anim_set_layer_flags(player, layer, G3D_LAYER_STOP_AT_END);
  on_event = [&](int l, int id) {
    if (id == 1) g3d_anim_reset_layer(player, l);  // rewind in place
  };
  g3d_anim_update(player, 12);
  // No id 0 follows, because the rewind in the callback cancels the stop that the end of the clip
  // would have brought.
  EXPECT_EQ(heard, (std::vector<Heard>{{layer, 1}}));
  EXPECT_EQ(player->layers[layer].animation, &c.clip);
  EXPECT_NE(player->layers[layer].flags, 0u);
  EXPECT_EQ(player->layers[layer].time, 0.0f);
}

TEST_F(AnimPlayerTest, StoppingAgainOnTheEndEventReportsTheEndOnce) {
  TestClip c(4, 10);
  int layer = Play(c);
  on_event = [&](int l, int id) {
    // Stops the layer from inside its own end report; a second report here would recurse without
    // end.
    if (id == 0) g3d_anim_stop_layer(player, l);
  };
  g3d_anim_stop_layer(player, layer);
  EXPECT_EQ(heard, (std::vector<Heard>{{layer, 0}}));
  EXPECT_EQ(player->layers[layer].flags, 0u);
}

TEST_F(AnimPlayerTest, LengthZeroLoopHoldsAtTimeZero) {
  TestClip c(4, 0);
  c.Events({{0, 1}});
  int layer = Play(c);
  g3d_anim_update(player, 3);
  g3d_anim_update(player, 3);
  EXPECT_EQ(player->layers[layer].time, 0.0f);
  // With no length, time cannot advance, and not even the event at 0 is reported, but the pose
  // still applies.
  EXPECT_TRUE(heard.empty());
  EXPECT_FLOAT_EQ(NodeX(1), 1.0f);
}

TEST_F(AnimPlayerTest, SixtyFiveNodesAnimateWholeWithAnInMemoryClip) {
  TestModel big(65);
  Bind(&big);
  // The cursors follow the node count of the model bound last, not the four nodes of the fixture's
  // own.
  EXPECT_EQ(player->cursor_count, 65u);
  TestClip c(65, 10, 7.0f);
  Play(c);
  g3d_anim_update(player, 1);
  g3d_anim_evaluate(&instance, &g3d_matrix_identity);
  for (int n = 1; n < 65; ++n) ASSERT_FLOAT_EQ(instance.node_matrices[n].translation.x, 7.0f) << n;
}

TEST_F(AnimPlayerTest, WideClipOnASmallModelStaysInBounds) {
  TestModel small(10);
  Bind(&small);
  TestClip c(64, 10, 2.0f);
  for (auto& k : c.keys) k.time = 0;
  std::vector<Keyframe> more(64 * 3);
  // Gives tracks 1 to 63 three keys each, with x at 0, 1 and 2, stored side by side in more. Track
  // 0 keeps no keys.
  for (uint32_t t = 1; t < 64; ++t) {
    for (int k = 0; k < 3; ++k) more[t * 3 + k] = {float(k * 3), 0, {float(k), 0, 0}, {}, {}, {}};
    c.tracks[t].keys = &more[t * 3];
    c.tracks[t].key_count = 3;
  }
  int layer = Play(c);
  g3d_anim_update(player, 7);
  EXPECT_FLOAT_EQ(NodeX(9), 2.0f);
  // 7 + 5 = 12 wraps to 2, so the key search has to move backwards; the reset then returns to the
  // first key, x = 0.
  g3d_anim_update(player, 5);  // wraps: cursors reset
  g3d_anim_reset_layer(player, layer);
  EXPECT_FLOAT_EQ(NodeX(9), 0.0f);
  // A player lent to a larger instance: nodes past its cursors keep their rest pose.
  TestModel wide(70);
  SceneInstance other{};
  g3d_inst_init(&other, nullptr);
  ASSERT_EQ(g3d_inst_bind_model(&other, &wide.model), 1);
  other.player = player;
  g3d_anim_update(player, 7);
  g3d_anim_evaluate(&other, &g3d_matrix_identity);
  // Node 63 has the clip's last track and shows its last key; node 69 has no track.
  EXPECT_FLOAT_EQ(other.node_matrices[63].translation.x, 2.0f);
  EXPECT_FLOAT_EQ(other.node_matrices[69].translation.x, 0.0f);
  // Detached before freeing, as the player still belongs to the fixture's instance.
  other.player = nullptr;
  g3d_inst_free(&other);
}

TEST_F(AnimPlayerTest, HiddenSubtreesAndMirroredNodes) {
  TestModel chain(3);
  // 0 -> 1 -> 2, node 1 mirrored and placed at x = 2.
  chain.nodes[0].child_count = 1;
  // The constructor made nodes 1 and 2 siblings; this turns 2 into a child of 1.
  chain.nodes[1].next_sibling = nullptr;
  chain.nodes[1].first_child = &chain.nodes[2];
  chain.nodes[1].child_count = 1;
  chain.nodes[2].parent = &chain.nodes[1];
  chain.nodes[1].flags = G3D_NODE_MIRRORED;
  chain.nodes[1].position = {2, 0, 0};
  chain.nodes[2].position = {1, 0, 0};
  Bind(&chain);
  g3d_anim_evaluate(&instance, &g3d_matrix_identity);
  EXPECT_FLOAT_EQ(instance.node_matrices[2].translation.x, 3.0f);  // from the unmirrored matrix
  EXPECT_FLOAT_EQ(instance.node_matrices[1].x_row.x, 1.0f);        // S R S of the identity
  EXPECT_FLOAT_EQ(instance.node_matrices[1].translation.x, -2.0f);
  Matrix34 placed = g3d_matrix_identity;
  placed.translation = {100, 0, 0};
  g3d_anim_evaluate(&instance, &placed);
  EXPECT_FLOAT_EQ(instance.node_matrices[1].translation.x, 98.0f);  // mirrored about the model, not the world
  EXPECT_FLOAT_EQ(instance.node_matrices[2].translation.x, 103.0f);
  // A marker value: the check below shows that a node under a hidden parent is still written, with
  // its local x of 1 instead of the placed 3.
  instance.node_matrices[2].translation.x = 99;
  instance.hidden[1] = 1;
  g3d_anim_evaluate(&instance, &g3d_matrix_identity);
  EXPECT_EQ(instance.node_matrices[2].translation.x, 1.0f);  // its local matrix, not placed
}

}  // namespace
