// What actors tell the AI: the contact handlers give the default responses and
// tell the controllers of a face taken (message 512) and of an object met
// (message 4, each side with the other); a dying actor makes a noise.
#include <vector>

#include "ai_fixture.h"
#include "engine/actors.h"
#include "engine/move_slide.h"
#include "src/tuning.h"

namespace {

struct Heard {
  GameObject* object;
  uint32_t message;
  uintptr_t argument;
};
std::vector<Heard> heard;

class ActorContacts : public AiWorldTest {
 protected:
  void SetUp() override {
    AiWorldTest::SetUp();
    heard.clear();
    aictl_register_behaviour(
        "listen",
        [](AiController* c, AiBehaviourEntry*, AiRuleState*, uint32_t m, uintptr_t argument) {
          heard.push_back({c->object, m, argument});
          return int32_t{0};
        },
        0, 0, AI_MSG_TOUCHED | AI_MSG_BUMPED);
    AddRule("listen");
  }
  static void Push(GameObject* o, Vec3 velocity, float length) {
    o->phys.velocity = velocity;
    Vec3 d = velocity;
    g3d_vec3_normalize(&d);
    coll_move_and_slide(o, &d, length, 0);
  }
};

TEST_F(ActorContacts, AWallTakenAndACreatureMetReachTheControllers) {
  AiController* a = Creature({1.0f, 2.0f, 1.0f}, kA);
  AiController* b = Creature({2.0f, 2.0f, 1.0f}, kA);
  ASSERT_TRUE(a && b);
  Push(a->object, {2.0f, 0.0f, 0.0f}, 0.8f);  // into b
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].object, a->object);
  EXPECT_EQ(heard[0].message, AI_MSG_TOUCHED);
  EXPECT_EQ(heard[0].argument, reinterpret_cast<uintptr_t>(b->object));
  EXPECT_EQ(heard[1].object, b->object);
  EXPECT_EQ(heard[1].argument, reinterpret_cast<uintptr_t>(a->object));
  EXPECT_GT(b->object->phys.velocity.x, 0.0f);  // the default response pushed it
  heard.clear();
  Push(a->object, {-2.0f, 0.0f, 0.0f}, 2.0f);  // into the west wall
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].object, a->object);
  EXPECT_EQ(heard[0].message, AI_MSG_BUMPED);
  EXPECT_GE(a->object->phys.velocity.x, 0.0f);  // no longer moving into it
}

TEST_F(ActorContacts, ADyingActorIsHeardWithItsKiller) {
  AiController* victim = Creature({1.0f, 2.0f, 1.0f}, kA);
  AiController* killer = Creature({3.0f, 2.0f, 1.0f}, kA);
  ASSERT_TRUE(victim && killer);
  noise_count = 0;
  obj_die(victim->object, killer->object, 0);
  ASSERT_EQ(noise_count, 1);
  const NoiseEvent& n = noise_queue[0];
  EXPECT_EQ(n.channel, NOISE_SPOTTING);
  EXPECT_EQ(n.loudness, kActorDeathNoise);
  EXPECT_EQ(n.source, killer->object);
  EXPECT_EQ(n.sector, victim->object->sector);
  EXPECT_EQ(n.position.x, 1.0f);
}

}  // namespace
