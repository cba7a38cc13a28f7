// Animated objects: a two-node model with an animation player, clips written
// as text and read through the clip registry, sound sets for their events,
// and the voices hearing them.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "clip_text.h"
#include "engine/anim_sets.h"
#include "engine/engine_state.h"
#include "engine/object_entries.h"
#include "engine/sound_sets.h"
#include "g3d/anim_player.h"
#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "voice_fixture.h"

// Objects made by Animated share this one model and its nodes, so they must be gone before the
// fixture is. Animated lists each one in objects, and TearDown deletes them from there.
class AnimTest : public VoiceTest {
 protected:
  Model model{};
  ModelNode nodes[2]{};
  std::vector<GameObject*> objects;

  void SetUp() override {
    VoiceTest::SetUp();
    ASSERT_EQ(sfx_sets_init(), 1);
    ASSERT_EQ(aset_init(), 1);
    ASSERT_EQ(sfx_sets_alloc(world, 4), 1);
    ASSERT_EQ(aset_alloc(world, 4), 1);
    ASSERT_EQ(aset_clips_alloc(world, 16), 1);
    for (int i = 0; i < 2; ++i) {
      nodes[i].index = i;
      nodes[i].mesh_index = -1;
    }
    nodes[1].parent = &nodes[0];
    nodes[0].first_child = &nodes[1];
    nodes[0].child_count = 1;
    model.nodes = nodes;
    model.node_count = 2;
    eng_option_word = 0;
    eng_frame_counter = 0;
  }
  void TearDown() override {
    // Each object gives up its clip state and its visual before the world and the sets are torn
    // down; delete alone would free only the struct.
    for (GameObject* o : objects) {
      aset_state_free(o);
      g3d_inst_free(&o->visual);
      delete o;
    }
    VoiceTest::TearDown();
    aset_shutdown();
    sfx_sets_shutdown();
    // Tests swap these global hooks for lambdas of their own, so inert ones go back in before the
    // next test runs.
    aset_controller_state = [](const GameObject*) -> uint32_t { return 0; };
    aset_controller_state_add = [](GameObject*, uint32_t) {};
    aset_jump = [](GameObject*, float) {};
    obj_entries_reset();
  }

  std::string WriteClip(const std::string& name, int length, std::vector<std::pair<float, int>> events = {},
                        float root_rate = 0) {
    std::ofstream((folder / name).string()) << clip_text(length, events, root_rate);
    return name;
  }
  AnimSet* ReadSet(const std::string& text, const std::string& name = "t.ans") {
    // The temporary stream closes at the end of this statement, so the text is complete on disk
    // before the set is read. A second set in the same test needs its own file name.
    std::ofstream((folder / name).string()) << text;
    return aset_get(name.c_str());
  }
  SoundSet* ReadSounds(const std::string& text, const std::string& name = "t.sns") {
    std::ofstream((folder / name).string()) << text;
    return sfx_set_get(name.c_str());
  }
  // A physics creature with a model, a player, the set and a state.
  GameObject* Animated(AnimSet* set, Sector* sector = nullptr, int32_t klass = OBJ_CLASS_CREATURE) {
    auto* o = new GameObject;
    std::memset(o, 0, sizeof(*o));
    o->klass = klass;
    o->motion_kind = OBJ_MOTION_PHYSICS;
    o->sector = sector ? sector : &dry;
    o->orientation = g3d_matrix_identity;
    o->position = {1, 0, 0};
    // The order counts: the model is bound before its player is made, and the sector is set before
    // aset_state_create, which already picks the liquid sub-mode from it.
    g3d_inst_init(&o->visual, o);
    EXPECT_EQ(g3d_inst_bind_model(&o->visual, &model), 1);
    g3d_anim_create_player(&o->visual);
    o->animset = set;
    aset_state_create(o);
    objects.push_back(o);
    return o;
  }
  static AnimLayer& Layer(GameObject* o, int32_t k) { return o->visual.player->layers[k]; }
};
