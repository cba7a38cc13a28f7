// What an actor's death and aim do to its voices and its model: the voices stop,
// the death slot plays until the respawn, and the aim turns the marked nodes;
// the gasps after drowning time.
#include "anim_fixture.h"
#include "engine/actors.h"
#include "engine/player.h"
#include "src/tuning.h"

namespace {

class ActorAnim : public AnimTest {
 protected:
  AnimSet* set = nullptr;
  ModelNode chain[5]{};  // the model gets five nodes, each the child of the one before
  void SetUp() override {
    AnimTest::SetUp();
    for (int i = 0; i < 5; ++i) {
      chain[i].index = i;
      chain[i].mesh_index = -1;
      if (i > 0) {
        chain[i].parent = &chain[i - 1];
        chain[i - 1].first_child = &chain[i];
        chain[i - 1].child_count = 1;
      }
    }
    model.nodes = chain;
    model.node_count = 5;
    for (const char* name : {"hum.wav", "die.wav", "gasp1.wav", "gasp2.wav"}) WriteTone(name, 2205);
    WriteClip("idle.kfa", 2);
    WriteClip("die.kfa", 2);
    set = ReadSet("marks\n2=1\n5=0\nend\nstill idle.kfa 0x18\ndeath die.kfa 0x14 5\n");
    ASSERT_NE(set, nullptr);
  }
  // The voices sounding, by sample name.
  static std::vector<std::string> Playing() {
    std::vector<std::string> names;
    for (const Voice& v : sfx_voices)
      if (v.sample) names.push_back(v.sample->name);
    return names;
  }
};

TEST_F(ActorAnim, DeathStopsTheVoicesAndPlaysTheDeathSlotUntilTheRespawn) {
  SoundSet* sounds = ReadSounds("idle_1 hum.wav 0x1 1 20\ndeath_1 die.wav 0x40 1 20\n");
  for (int32_t klass : {OBJ_CLASS_CREATURE, OBJ_CLASS_PLAYER}) {
    GameObject* o = Animated(set, nullptr, klass);
    o->soundset = sounds;
    o->actor.health = 5.0f;
    aset_set_motion_clip(o, &set->modes[0][ASET_STILL]);
    sfx_stop_all();
    sfx_set_play(o, 80);
    EXPECT_EQ(Playing(), std::vector<std::string>{"hum.wav"});
    obj_die(o, nullptr, 0);
    EXPECT_EQ(Playing(), std::vector<std::string>{"die.wav"}) << klass;  // the loop stopped
    int32_t k = o->animstate->extra_channel;
    ASSERT_GE(k, 0) << klass;
    EXPECT_EQ(Layer(o, k).animation, aset_clip_get("die.kfa"));
    for (int32_t other = 0; other < G3D_ANIM_LAYERS; ++other)
      if (other != k) EXPECT_FALSE(Layer(o, other).flags & G3D_LAYER_ACTIVE) << other;
    if (klass != OBJ_CLASS_PLAYER) continue;
    GameObject shape{};
    shape.actor.health = 80.0f;
    o->template_ = &shape;
    player_respawn(o);
    EXPECT_EQ(o->animstate->extra_channel, -1);
    EXPECT_FALSE(Layer(o, k).flags & G3D_LAYER_ACTIVE);
    EXPECT_EQ(o->actor.health, 80.0f);
    EXPECT_FALSE(o->flags & OBJ_DEAD);
  }
}

TEST_F(ActorAnim, AimTurnsTheHeadAndACreaturesBodyAndSkipsNodesOutsideTheModel) {
  GameObject* creature = Animated(set);
  GameObject* player = Animated(set, nullptr, OBJ_CLASS_PLAYER);
  const float aim[3] = {20.0f, 0.0f, 0.0f};
  obj_set_aim_angles(creature, aim);
  obj_set_aim_angles(player, aim);
  EXPECT_FLOAT_EQ(creature->visual.extra_rotations[1].x, 20.0f * kActorAimHeadFactor);
  EXPECT_FLOAT_EQ(creature->visual.extra_rotations[0].x, 20.0f * kActorAimBodyFactor);
  EXPECT_FLOAT_EQ(player->visual.extra_rotations[1].x, 20.0f * kActorAimHeadFactor);
  EXPECT_EQ(player->visual.extra_rotations[0].x, 0.0f);  // a player's body stays
  // Node 7 on the five-node model writes nothing.
  AnimSet* far = ReadSet("marks\n2=7\n5=7\nend\nstill idle.kfa\n", "far.ans");
  ASSERT_NE(far, nullptr);
  GameObject* other = Animated(far);
  obj_set_aim_angles(other, aim);
  for (int n = 0; n < 5; ++n) EXPECT_EQ(other->visual.extra_rotations[n].x, 0.0f) << n;
  EXPECT_EQ(other->actor.aim_angles[0], 20.0f);
}

// Out of the liquid an actor gasps by the time it spent under: above 18 s
// slot 68, above 10 s slot 67, else nothing.
TEST_F(ActorAnim, DrowningActorsGaspByTheirTimeUnderLiquid) {
  SoundSet* sounds = ReadSounds("gasp_1 gasp1.wav 0x40 1 20\ngasp_2 gasp2.wav 0x40 1 20\n");
  GameObject* o = Animated(set, &liquid);
  o->soundset = sounds;
  o->actor.health = 100.0f;
  const struct {
    uint32_t under_ms;
    std::vector<std::string> heard;
  } rows[] = {{19000, {"gasp2.wav"}}, {11000, {"gasp1.wav"}}, {9000, {}}};
  for (const auto& row : rows) {
    sfx_stop_all();
    o->sector = &liquid;
    obj_air_update(o, row.under_ms);
    EXPECT_TRUE(Playing().empty());
    o->sector = &dry;
    obj_air_update(o, 33);
    EXPECT_EQ(Playing(), row.heard) << row.under_ms;
    EXPECT_EQ(o->actor.air_time, 0u);
  }
  EXPECT_EQ(o->actor.health, 100.0f);  // never past the 20 s of air
}

}  // namespace
