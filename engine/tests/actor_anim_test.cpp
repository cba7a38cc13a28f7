// What an actor's death and aim do to its voices and its model: the voices stop,
// the death slot plays until the respawn, and the aim turns the marked nodes.
#include "anim_fixture.h"
#include "engine/actors.h"
#include "engine/player.h"
#include "src/tuning.h"

namespace {

class ActorAnim : public AnimTest {
 protected:
  AnimSet* set = nullptr;
  void SetUp() override {
    AnimTest::SetUp();
    for (const char* name : {"hum.wav", "die.wav"}) WriteTone(name, 2205);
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
  // Marks past the model's two nodes write nothing.
  AnimSet* far = ReadSet("marks\n2=7\n5=2\nend\nstill idle.kfa\n", "far.ans");
  ASSERT_NE(far, nullptr);
  GameObject* other = Animated(far);
  obj_set_aim_angles(other, aim);
  EXPECT_EQ(other->visual.extra_rotations[0].x, 0.0f);
  EXPECT_EQ(other->visual.extra_rotations[1].x, 0.0f);
  EXPECT_EQ(other->actor.aim_angles[0], 20.0f);
}

}  // namespace
