// The menagerie demo world loads with every sound and animation registry:
// its sets are read without a skipped line, its objects get their sets and
// animation states, and its rooms their ambient loops.
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/anim_sets.h"
#include "engine/sound_samples.h"
#include "engine/sound_sets.h"
#include "object_fixture.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "platform/clock.h"
#include "platform/sound_device.h"

namespace {

class Menagerie : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    PlatformClockSetFake(1000, 10);
    sdev_set_output(MixOutput::Memory);
    ASSERT_TRUE(sdev_startup());
    ASSERT_EQ(sfx_samples_init(), 1);
    ASSERT_EQ(sfx_sets_init(), 1);
    ASSERT_EQ(aset_init(), 1);
  }
  void TearDown() override {
    world_shutdown();
    aset_shutdown();
    sfx_sets_shutdown();
    sfx_samples_shutdown();
    sdev_shutdown();
    PlatformClockSetFake(0, 0);
    ObjectTest::TearDown();
  }
  // The demo persistent world, loaded as the persistent world; null when it did not load.
  static World* LoadPersistent() {
    World* w = world_alloc();
    if (!w) return nullptr;
    w->flags |= WORLD_PERSISTENT;
    world_persistent = w;
    return world_load(w, WS_DATA_DIR "/worlds/persistent.wld") == 1 ? w : nullptr;
  }
  // Lines of a demo file that are neither blank nor comments.
  static int DataLines(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string first;
      if (words >> first && first[0] != '#') ++n;
    }
    return n;
  }
};

TEST_F(Menagerie, LoadsItsSoundsAndAnimations) {
  world_current = world_alloc();
  ASSERT_EQ(world_load(world_current, WS_DATA_DIR "/worlds/menagerie.wld"), 1) << AllReports();
  World* w = world_current;
  EXPECT_EQ(w->soundset_count, 4);
  EXPECT_EQ(w->animset_count, 3);
  for (int32_t i = 0; i < w->soundset_count; ++i) {
    const SoundSet& set = w->soundsets[i];
    int variants = 0;
    for (const SoundVariant* head : set.slots)
      for (const SoundVariant* v = head; v; v = v->next) ++variants;
    EXPECT_EQ(variants, DataLines(std::string(WS_DATA_DIR) + "/sounds/" + set.name)) << set.name;
  }
  const AnimSet* crawler = aset_lookup("crawler.ans");
  ASSERT_NE(crawler, nullptr);
  EXPECT_EQ(crawler->node_marks[2], 2);
  EXPECT_EQ(crawler->node_marks[5], 1);
  for (int32_t slot : {ASET_STILL, ASET_WALK, ASET_RUN, ASET_TURN_LEFT, ASET_FALLING_FAST, ASET_DEATH})
    EXPECT_NE(crawler->modes[0][slot].clip, nullptr) << slot;
  EXPECT_NE(crawler->modes[1][ASET_WALK].clip, crawler->modes[0][ASET_WALK].clip);  // swims
  EXPECT_EQ(crawler->modes[1][ASET_DEATH].clip, crawler->modes[0][ASET_DEATH].clip);  // copied
  EXPECT_EQ(aset_lookup("rover.ans")->modes[0][ASET_RUN].clip, nullptr);
  int animated = 0;
  for (int32_t i = 0; i <= w->object_highest; ++i) {
    const GameObject& o = w->objects[i];
    EXPECT_NE(o.soundset, nullptr) << o.name;
    EXPECT_NE(o.animset, nullptr) << o.name;
    animated += o.animstate != nullptr;
  }
  EXPECT_EQ(animated, 6);
  for (int32_t s = 0; s < w->sector_count; ++s) {
    const Sector& sector = w->sectors[s];
    EXPECT_EQ(sector.ambient_sample == nullptr, sector.ambient_volume == 0) << s;
  }
  ASSERT_NE(sfx_sample_lookup("wind_loop.wav"), nullptr);  // registered; it loads when the loop first plays
  EXPECT_TRUE(sfx_sample_lookup("death.wav")->flags & SFX_SAMPLE_LOADED) << AllReports();  // 0x4000 in crawler.sns
}

// The persistent demo world: no geometry, the player's rover template with
// its model and sets, whose use clips and death the player plays.
TEST_F(Menagerie, ThePersistentWorldHoldsThePlayersRover) {
  World* w = LoadPersistent();
  ASSERT_NE(w, nullptr) << AllReports();
  EXPECT_EQ(w->sector_count, 0);
  const GameObject* player = defs_template_get("player_rover");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->klass, OBJ_CLASS_PLAYER);
  EXPECT_EQ(player->visual.resource, defs_model_get("rover.mdl", 0));
  ASSERT_NE(player->soundset, nullptr);
  for (int32_t slot : {36, 56, 61, 64, 65}) EXPECT_NE(player->soundset->slots[slot], nullptr) << slot;
  ASSERT_NE(player->animset, nullptr);
  for (int32_t slot : {9, 10, int32_t{ASET_DEATH}}) EXPECT_NE(player->animset->modes[0][slot].clip, nullptr) << slot;
}

// The skitter and the drone wear their own models and animation sets, and
// their marked nodes (the aimed head or eye, the body) are nodes of those
// models.
TEST_F(Menagerie, TheSkitterAndTheDroneWearTheirModelsAndClips) {
  ASSERT_NE(LoadPersistent(), nullptr) << AllReports();
  struct Creature {
    const char* name;
    const char* model;
    const char* head;
    std::vector<int32_t> slots;
  };
  for (const Creature& c : {Creature{"skitter", "skitter.mdl", "head",
                                     {ASET_STILL, ASET_WALK, ASET_RISING, ASET_IDLE_A, ASET_DEATH}},
                            Creature{"drone", "drone.mdl", "eye", {ASET_STILL, ASET_WALK, ASET_DEATH}}}) {
    const GameObject* t = defs_template_get(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    const Model* model = defs_model_get(c.model, 0);
    ASSERT_NE(model, nullptr) << c.name;
    EXPECT_EQ(t->visual.resource, model) << c.name;
    ASSERT_NE(t->animset, nullptr) << c.name;
    for (int32_t slot : c.slots) EXPECT_NE(t->animset->modes[0][slot].clip, nullptr) << c.name << " " << slot;
    ASSERT_LT(uint32_t(t->animset->node_marks[2]), model->node_count) << c.name;
    EXPECT_STREQ(model->nodes[t->animset->node_marks[2]].name, c.head) << c.name;
    EXPECT_STREQ(model->nodes[t->animset->node_marks[5]].name, "body") << c.name;
  }
}

}  // namespace
