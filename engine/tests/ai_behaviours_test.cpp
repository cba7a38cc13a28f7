// Behaviours and moving: the pursuit band, the jump hold, turning from
// straight behind, arrival within the radius, and the no-noticing option.
#include "ai_fixture.h"
#include "src/ai/ai_behaviours.h"

namespace {

class Behaviours : public AiWorldTest {
 protected:
  // The entry comes back as a copy, so a test can pass it straight to a behaviour function without
  // going through a poll.
  AiBehaviourEntry Entry(const char* kind, std::initializer_list<float> reals) {
    AddRule(kind, reals);
    return profile.entries[profile.entry_count - 1];
  }
};

TEST_F(Behaviours, PursuitKeepsTheBand) {
  // The creature stands at x 1 and the band runs from 3 to 8. An enemy at x 11 is 10 away, 2
  // beyond the band, so the goal is 1 + 2 = 3. An enemy at x 3 is 2 away, so the goal is 1 - 1 =
  // 0, or 1 - 2 = -1 when reals[2] asks for 4.
  struct Case {
    float enemy_x;
    float reals2;
    bool moves;
    float goal_x;
  } cases[] = {
      {11.0f, 0.0f, true, 3.0f},  // at 10: 2 closer
      {6.0f, 0.0f, false, 0.0f},  // at 5: stays
      {3.0f, 0.0f, true, 0.0f},   // at 2: back to 3
      {3.0f, 4.0f, true, -1.0f},  // at 2 with reals[2]: back to 4
  };
  for (const Case& k : cases) {
    profile.entry_count = 0;
    AiBehaviourEntry e = Entry("pursue", {3.0f, 8.0f, k.reals2, 1.0f});
    AiController* c = Creature({1, 22, 1}, kHall, AI_ENGAGED | AI_ALERT);
    // Identity looks along +y while the enemy lies along +x, so there is a quarter turn to make
    // even in the case that stays put.
    c->object->orientation = g3d_matrix_identity;
    GameObject* enemy = Place(OBJ_CLASS_PLAYER, {k.enemy_x, 22, 1}, kHall, 0.25f, 0.0f);
    c->enemy = enemy;
    AiRuleState rule{};
    ai_beh_pursue(c, &e, &rule, AI_MSG_POLL, 0);
    EXPECT_EQ((c->state & AI_MOVING) != 0, k.moves) << k.enemy_x;
    if (k.moves) EXPECT_NEAR(c->goal.x, k.goal_x, 1e-4f) << k.enemy_x;
    EXPECT_TRUE(c->state & AI_TURNING) << "faces the enemy";
    Remove(enemy);
    Remove(c->object);
    eng_frame_counter++;
  }
}

TEST_F(Behaviours, GoToWaitsForTheJumpHold) {
  AiController* c = Creature({2, 22, 1}, kHall);
  const Vec3 jump{5, 22, 1}, other{2, 23, 1};
  ai_jump_to(c, &jump, 1.0f);
  EXPECT_TRUE(c->state & AI_MOVING);
  EXPECT_FLOAT_EQ(c->speed, 2.0f);
  // The jump started at 0 ms and holds for 2000: at 1999 a new goal is ignored, at 2000 it is
  // taken.
  clock_game_ms += 1999;
  ai_go_to(c, &other, 1.0f);
  EXPECT_FLOAT_EQ(c->goal.x, 5.0f) << "ignored while the hold runs";
  clock_game_ms += 1;
  ai_go_to(c, &other, 1.0f);
  EXPECT_FLOAT_EQ(c->goal.y, 23.0f);
  c->state &= ~AI_MOVING;
  c->hold_until = clock_game_ms + 5000;
  ai_go_to(c, &jump, 1.0f);
  EXPECT_FLOAT_EQ(c->goal.x, 5.0f) << "not moving: the hold does not count";
}

TEST_F(Behaviours, StraightBehindTurnsThroughTheRight) {
  AiController* c = Creature({2, 22, 1}, kHall);
  c->object->orientation = g3d_matrix_identity;
  const Vec3 behind{2, 20, 1};
  ai_face_point(c, &behind);
  ASSERT_TRUE(c->state & AI_TURNING);
  ai_turn_step(c, 0.1f);
  // A reference, so the checks after the loop see the orientation as it then stands.
  const Matrix34& m = c->object->orientation;
  EXPECT_GT(m.y_row.x, 0.0f) << "forward swings to the right";
  EXPECT_NEAR(m.x_row.z, 0.0f, 1e-6f) << "the right row stays horizontal";
  // The step limit makes a turn that does not settle fail the test instead of hanging it.
  for (int i = 0; i < 200 && (c->state & AI_TURNING); ++i) ai_turn_step(c, 0.1f);
  EXPECT_FALSE(c->state & AI_TURNING);
  EXPECT_LT(m.y_row.y, -0.99f);
}

TEST_F(Behaviours, AGoalInsideTheRadiusIsReachedAtOnce) {
  // Static because a lambda without captures must reach it, and reset because it outlives one run
  // of the test.
  static int arrived;
  arrived = 0;
  aictl_register_behaviour("record_arrival",
                           [](AiController*, AiBehaviourEntry*, AiRuleState*, uint32_t m, uintptr_t) -> int32_t {
                             arrived += m == AI_MSG_ARRIVED;
                             return 0;
                           },
                           0, 0, AI_MSG_ARRIVED);
  AddRule("record_arrival");
  AiController* c = Creature({2, 22, 1}, kHall);
  // The goal is 0.2 away, less than the 0.25 that Creature gives the body, so one update must
  // report arrival.
  const Vec3 near{2.2f, 22, 1};
  ai_go_to(c, &near, 1.0f);
  ai_update(c->object, 0.033f);
  EXPECT_FALSE(c->state & AI_MOVING);
  EXPECT_EQ(arrived, 1);
}

TEST_F(Behaviours, TheNoNoticingOptionNeverNotices) {
  AiBehaviourEntry e = Entry("notice", {0.0f, 0.0f});
  AiController* c = Creature({2, 22, 1}, kHall);
  GameObject* player = Place(OBJ_CLASS_PLAYER, {3, 22, 1}, kHall);
  world_current->player = player;
  AiRuleState rule{};
  eng_option_word |= ENG_OPTION_NO_NOTICING;
  EXPECT_EQ(ai_beh_notice(c, &e, &rule, AI_MSG_POLL, 0), 0);
  EXPECT_EQ(c->watched, nullptr);
  eng_option_word = 0;
  EXPECT_EQ(ai_beh_notice(c, &e, &rule, AI_MSG_POLL, 0), 1) << "in plain view, near";
  EXPECT_EQ(c->enemy, player);
  EXPECT_EQ(c->state & (AI_CALM | AI_ENGAGE_BITS), AI_ENGAGE_BITS);
  // The noise is still queued because no scheduler tick has run since.
  EXPECT_EQ(noise_count, 1) << "the spotting noise";
  world_current->player = nullptr;
}

}  // namespace
