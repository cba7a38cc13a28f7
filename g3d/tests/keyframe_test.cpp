/*
 * Tests loading, freeing and playing keyframe clips. ClipText holds the fields of a clip, and a
 * test changes the ones it cares about; Build turns them into the text format, and Load writes
 * that to a scratch file and passes it to g3d_anim_load. A good file is checked by the loaded
 * fields, a bad one by its null result, together with the captured diagnostic where the message
 * matters. The last tests play a clip through an instance and swap the load and free hooks.
 */
#include <cmath>
#include <functional>
#include <sstream>

#include "g3d/anim_player.h"
#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "loader_fixture.h"

namespace {

// Marks a count as not overridden, so Build writes the real list size. Overrides are values such
// as -1 or 3, far from 1 << 30.
constexpr int kListSize = 1 << 30;

struct TrackText {
  int index;
  int keys = 2;
};

// A clip file; counts of kListSize write the list's size.
struct ClipText {
  int tracks = 3;
  std::string section = "events";
  std::vector<std::pair<float, int>> events = {{2.5f, 7}, {5.0f, 8}};
  int event_count = kListSize;
  std::vector<TrackText> entries = {{0}, {2, 3}};
  int entry_count = kListSize;

  std::string Build() const {
    std::ostringstream o;
    o << "clip\n-4\n6\n40\n1.5\n" << tracks << "\n" << section << "\n";
    // Any other section word takes the place of the "tracks" heading, and the entry count follows
    // it directly.
    if (section == "events") {
      o << (event_count == kListSize ? int(events.size()) : event_count) << "\n";
      for (auto [t, id] : events) o << t << " " << id << "\n";
      o << "tracks\n";
    }
    o << (entry_count == kListSize ? int(entries.size()) : entry_count) << "\n";
    for (const TrackText& e : entries) {
      o << e.index << "\ntrack" << e.index << "\n" << e.keys << "\n";
      // Key 2 of track 2 becomes "2 20 3 2 2 0 0 90 0": key number, time 20, flags 3, position (2,
      // 2, 0), rotation (0, 90, 0). Its second line holds the rates (0.5, 0, 0) and (0, 0, 1).
      for (int k = 0; k < e.keys; ++k)
        o << k << " " << k * 10 << " 3 " << e.index << " " << k << " 0 0 90 0\n0.5 0 0 0 0 1\n";
    }
    return o.str();
  }
};

class KeyframeTest : public LoaderTest {
 protected:
  KeyframeAnimation* Load(const ClipText& text) { return g3d_anim_load(WriteText("walk.kfa", text.Build()).c_str()); }
};

TEST_F(KeyframeTest, ClipLoadsItsHeaderEventsTracksAndKeys) {
  KeyframeAnimation* clip = Load(ClipText{});
  ASSERT_NE(clip, nullptr);
  EXPECT_STREQ(clip->name, "walk.kfa");
  EXPECT_EQ(clip->header_value, -4);
  EXPECT_EQ(clip->group_mask, 6u);
  EXPECT_EQ(clip->length, 40u);
  EXPECT_EQ(clip->speed, 1.5f);
  EXPECT_EQ(clip->track_count, 3u);
  EXPECT_EQ(clip->track_count_copy, 3u);
  ASSERT_EQ(clip->event_count, 2u);
  EXPECT_EQ(clip->event_times[1], 5.0f);
  EXPECT_EQ(clip->event_ids[0], 7);
  EXPECT_EQ(clip->tracks[1].key_count, 0u);  // no entry: animates nothing
  const KeyframeTrack& t = clip->tracks[2];
  EXPECT_STREQ(t.name, "track2");
  EXPECT_EQ(t.node, 2);
  ASSERT_EQ(t.key_count, 3u);
  EXPECT_EQ(t.keys[2].time, 20.0f);
  EXPECT_EQ(t.keys[2].flags, G3D_KEY_MOVES | G3D_KEY_TURNS);
  EXPECT_EQ(t.keys[2].position.y, 2.0f);
  EXPECT_EQ(t.keys[2].rotation.y, 90.0f);
  EXPECT_EQ(t.keys[2].position_rate.x, 0.5f);
  EXPECT_EQ(t.keys[2].rotation_rate.z, 1.0f);
  g3d_anim_free(clip);
}

TEST_F(KeyframeTest, AnotherSectionWordMeansNoEvents) {
  ClipText text;
  text.section = "tracks";
  KeyframeAnimation* clip = Load(text);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->event_count, 0u);
  EXPECT_EQ(clip->tracks[2].key_count, 3u);
  g3d_anim_free(clip);
}

TEST_F(KeyframeTest, EightEventsLoadAndNineFail) {
  ClipText text;
  text.events.assign(8, {1.0f, 1});
  KeyframeAnimation* clip = Load(text);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->event_count, 8u);
  g3d_anim_free(clip);
  text.events.push_back({2.0f, 2});
  EXPECT_EQ(Load(text), nullptr);
  EXPECT_TRUE(Reported({"walk.kfa(8)", "event count 9"}));
}

TEST_F(KeyframeTest, LaterEntryForATrackReplacesTheEarlier) {
  ClipText text;
  text.entries = {{1, 4}, {1, 2}};
  KeyframeAnimation* clip = Load(text);  // the first entry's keys are freed (leak check)
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->tracks[1].key_count, 2u);
  EXPECT_EQ(clip->tracks[0].key_count, 0u);
  g3d_anim_free(clip);
}

TEST_F(KeyframeTest, BadCountsAndIndicesAreRejected) {
  struct Case {
    const char* what;
    std::function<void(ClipText&)> change;
    const char* message;
  };
  // The default clip has three tracks, so index 3 is the first out of range, and 65 is one more
  // than the 64 tracks a later test loads. With an entry count of 3 but two entries written, the
  // loader runs out of file at the third.
  const Case cases[] = {
      {"track index at the count", [](ClipText& t) { t.entries = {{3}}; }, "track index 3 at or above"},
      {"negative track index", [](ClipText& t) { t.entries = {{-1}}; }, "track index -1"},
      {"65 tracks", [](ClipText& t) { t.tracks = 65; }, "track count 65"},
      {"negative tracks", [](ClipText& t) { t.tracks = -1; }, "track count -1"},
      {"negative keys", [](ClipText& t) { t.entries = {{0, -2}}; }, "key count -2"},
      {"absurd keys", [](ClipText& t) { t.entries = {{0, 5000}}; }, "key count 5000"},
      {"negative events", [](ClipText& t) { t.event_count = -1; }, "event count -1"},
      {"negative entries", [](ClipText& t) { t.entry_count = -1; }, "track entry count -1"},
      {"missing entries", [](ClipText& t) { t.entry_count = 3; }, "file ends"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drop the last case's diagnostics, or one of them could satisfy this check.
    reports.clear();
    ClipText text;
    c.change(text);
    EXPECT_EQ(Load(text), nullptr);
    EXPECT_TRUE(Reported({"walk.kfa", c.message})) << (reports.empty() ? "no report" : reports.back());
  }
}

TEST_F(KeyframeTest, EveryShortenedFileFails) {
  std::string whole = ClipText{}.Build();
  // Cuts fall after each newline except the last, since keeping that one would leave the whole,
  // loadable file. Each cut file therefore ends in a complete line.
  for (size_t at = whole.find('\n'); at + 1 < whole.size(); at = whole.find('\n', at + 1)) {
    std::string path = WriteText("cut.kfa", whole.substr(0, at + 1));
    ASSERT_EQ(g3d_anim_load(path.c_str()), nullptr) << at;
  }
}

TEST_F(KeyframeTest, SixtyFourTrackFileClipOnATenNodeModelStaysInBounds) {
  ClipText text;
  // The clip has 54 more tracks than the model has nodes, so tracks 10 to 63 have nothing to move
  // and must not reach past the node arrays.
  text.tracks = 64;
  text.entries.clear();
  for (int t = 0; t < 64; ++t) text.entries.push_back({t, 3});
  KeyframeAnimation* clip = Load(text);
  ASSERT_NE(clip, nullptr);
  ModelNode nodes[10] = {};
  // Builds a flat tree: node 0 is the root and nodes 1 to 9 are its children, chained as siblings
  // with node 9 ending the chain.
  for (int i = 0; i < 10; ++i) {
    nodes[i].index = i;
    nodes[i].mesh_index = -1;
    if (i > 0) nodes[i].parent = &nodes[0];
    if (i > 0 && i < 9) nodes[i].next_sibling = &nodes[i + 1];
  }
  nodes[0].first_child = &nodes[1];
  nodes[0].child_count = 9;
  Model model;
  g3d_model_init(&model);
  model.nodes = nodes;
  model.node_count = 10;
  SceneInstance instance;
  g3d_inst_init(&instance, nullptr);
  ASSERT_EQ(g3d_inst_bind_model(&instance, &model), 1);
  AnimPlayer* player = g3d_anim_create_player(&instance);
  int layer = g3d_anim_play(player, clip, 1, 1);
  g3d_anim_set_full_weight(player, layer);
  for (int step = 0; step < 6; ++step) {  // past the end: loops reset the cursors
    g3d_anim_update(player, 9);
    g3d_anim_evaluate(&instance, &g3d_matrix_identity);
  }
  // Go back to the first keys, so the position checked below does not depend on how far playback
  // got.
  g3d_anim_reset_layer(player, layer);
  g3d_anim_evaluate(&instance, &g3d_matrix_identity);
  // Track 9's first key puts node 9 at x = 9 from the root, which only turns it.
  const Vec3& t = instance.node_matrices[9].translation;
  // Turning the root swings node 9 off the x axis but keeps its distance, so the length is
  // compared and not the components.
  EXPECT_NEAR(std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z), 9.0f, 1e-4f);
  g3d_inst_free(&instance);
  g3d_anim_free(clip);
}

// The hooks are plain function pointers, so their lambdas cannot capture; what they share with the
// test lives at namespace scope.
KeyframeAnimation hooked_clip;
int hook_frees = 0;

TEST_F(KeyframeTest, HooksReplaceLoadAndFree) {
  G3dClipLoadHook old_load = g3d_anim_set_load_hook([](const char*) { return &hooked_clip; });
  G3dClipFreeHook old_free = g3d_anim_set_free_hook([](KeyframeAnimation* c) { hook_frees += c == &hooked_clip; });
  EXPECT_EQ(g3d_anim_load("never.kfa"), &hooked_clip);
  g3d_anim_free(&hooked_clip);
  g3d_anim_free(nullptr);
  EXPECT_EQ(hook_frees, 1);
  // Put the former hooks back, or later tests would get hooked_clip instead of their own files.
  g3d_anim_set_load_hook(old_load);
  g3d_anim_set_free_hook(old_free);
  KeyframeAnimation clip;
  g3d_anim_init(&clip);
  EXPECT_STREQ(clip.name, G3D_CLIP_DEFAULT_NAME);
  g3d_anim_free_tracks(&clip);  // no track array: nothing
}

}  // namespace
