// Senses: the sight check's table, the sense update's single roll, the score's
// floor, the ground probe ahead and the view-cone search.
#include "ai_fixture.h"

namespace {

class Senses : public AiWorldTest {
 protected:
  // Stands at (1, 2) in room A facing +y. Tests that need a real controller remove it first, so
  // that it is not in the way.
  GameObject* observer = nullptr;

  void SetUp() override {
    AiWorldTest::SetUp();
    observer = Place(OBJ_CLASS_CREATURE, {1, 2, 1}, kA);
    ASSERT_TRUE(observer);
  }

  int32_t Sight(GameObject* target, float cone = AI_NO_CONE, float range = 20.0f) {
    return ai_line_of_sight(observer, &observer->position, target, cone, range, nullptr, nullptr);
  }
};

TEST_F(Senses, RangeTakesTheHeightOffTwice) {
  GameObject* t = Place(OBJ_CLASS_PROP, {3.5f, 2, 1}, kA, 0.1f, 0.25f);
  // The target is 2.5 away and 0.25 high: 2.5 - 2 * 0.25 = 2.0, which a range of 2.0 just covers
  // and 1.99 does not.
  EXPECT_EQ(Sight(t, AI_NO_CONE, 2.0f), AI_SEEN) << "range plus twice the height is in range";
  EXPECT_EQ(Sight(t, AI_NO_CONE, 1.99f), AI_TOO_FAR);
}

// The cone value is not compared as a plain cosine. With s the sideways share of the direction, a
// cone of 0 or more asks for a target ahead with s at most 1 - cone: the offset (0.2, 1.5) has s
// 0.13, within the 0.2 left by 0.8. A negative cone also admits targets behind if s is at least 1
// + cone: (2, -0.5) has s 0.97, above 0.5.
TEST_F(Senses, ConeTable) {
  struct Case {
    Vec3 at;
    float cone;
    int32_t code;
  } cases[] = {
      {{1, 0.5f, 1}, AI_NO_CONE, AI_SEEN},      // behind, no cone test
      {{3, 2, 1}, 0.0f, AI_SEEN},               // ahead... of an observer facing +y: sideways limit 1
      {{1, 3.5f, 1}, 0.0f, AI_SEEN},            // straight ahead
      {{1, 0.5f, 1}, 0.0f, AI_OUTSIDE_CONE},    // behind
      {{2, 3, 1}, 0.8f, AI_OUTSIDE_CONE},       // 45 degrees: s 0.71 above 1 - 0.8
      {{1.2f, 3.5f, 1}, 0.8f, AI_SEEN},
      {{1, 0.5f, 1}, -0.5f, AI_OUTSIDE_CONE},   // straight behind: s 0 below 1 - 0.5
      {{3, 1.5f, 1}, -0.5f, AI_SEEN},           // behind but well to the side
  };
  for (const Case& k : cases) {
    GameObject* t = Place(OBJ_CLASS_PROP, k.at, kA, 0.1f, 0.0f);
    EXPECT_EQ(Sight(t, k.cone), k.code) << k.at.x << "," << k.at.y << " cone " << k.cone;
    Remove(t);
  }
}

TEST_F(Senses, LiquidHidesBothWaysUnlessTheHeadIsAbove) {
  GameObject* t = Body(OBJ_CLASS_PROP, {3, 2, 1}, kA, 1.0f, 0);
  t->flags |= OBJ_IN_LIQUID;
  EXPECT_EQ(Sight(t), AI_BLOCKED);
  // This flag stands for a head above the surface and undoes the hiding of a target in liquid.
  t->phys.physics_flags |= 0x100000;
  EXPECT_EQ(Sight(t), AI_SEEN);
  observer->flags |= OBJ_IN_LIQUID;
  EXPECT_EQ(Sight(t), AI_SEEN) << "both in liquid";
  // Now the observer is the one under the surface; the target keeps its head flag, but that does
  // not help here.
  t->flags &= ~OBJ_IN_LIQUID;
  EXPECT_EQ(Sight(t), AI_BLOCKED);
}

TEST_F(Senses, BlockedByCreaturesBlockersAndFacesOnly) {
  GameObject* t = Place(OBJ_CLASS_PLAYER, {3.5f, 2, 1}, kA);
  struct Case {
    int32_t klass;
    int32_t code;
  } cases[] = {{OBJ_CLASS_CREATURE, AI_BLOCKED}, {OBJ_CLASS_BLOCKER, AI_BLOCKED}, {OBJ_CLASS_PROP, AI_SEEN},
               {OBJ_CLASS_PICKUP, AI_SEEN}};
  for (const Case& k : cases) {
    GameObject* between = Place(k.klass, {2.2f, 2, 1}, kA);
    EXPECT_EQ(Sight(t), k.code) << "class " << k.klass;
    Remove(between);
  }
  GameObject* behind_door = Place(OBJ_CLASS_PLAYER, {1, -2, 1}, kShut);
  observer->orientation = g3d_matrix_identity;
  EXPECT_EQ(Sight(behind_door), AI_BLOCKED) << "the closed door is a face";
  // The line to this player passes straight through the first one, still standing at x 3.5, so
  // players do not block sight.
  GameObject* next_room = Place(OBJ_CLASS_PLAYER, {10, 2, 1}, kC);
  EXPECT_EQ(Sight(next_room), AI_SEEN) << "through the open doorways";
}

TEST_F(Senses, OnceSeenTheTargetIsNotRolledAgain) {
  Remove(observer);
  AiController* c = Creature({1, 2, 1}, kA);
  GameObject* p = Body(OBJ_CLASS_PLAYER, {1, 3.9f, 1}, kA, 1.0f, 0);
  p->phys.velocity = Vec3{0, 0, 0};
  c->watched = p;
  c->watched_sight = AI_SEEN;
  sys_srand(11);
  eng_frame_counter = 5;
  ai_update_senses(c);
  EXPECT_EQ(c->watched_sight, AI_SEEN);
  // Detects a roll without a hook: if the update drew nothing, this is the first number after seed
  // 11, and seeding again gives the same one.
  int32_t next = sys_rand();
  sys_srand(11);
  EXPECT_EQ(next, sys_rand()) << "no roll while it stays seen";
  EXPECT_EQ(c->watched_seen_time, clock_game_ms);
  ai_update_senses(c);  // the same frame: nothing
  c->watched_sight = AI_BLOCKED;
  // The sense update runs once per frame for a controller, so without a new frame number this call
  // would do nothing.
  eng_frame_counter = 6;
  sys_srand(11);
  ai_update_senses(c);
  next = sys_rand();
  sys_srand(11);
  EXPECT_NE(next, sys_rand()) << "not seen last time: rolled";
}

// Distance, stealth and impairment all push the score down together, yet some rolls must still
// succeed. The bounds allow 3 to 7 percent of the 4000; the middle, 200, is 5 percent. The fixture
// seeds the generator, so the count repeats from run to run.
TEST_F(Senses, TheScoreNeverFallsBelowItsFloor) {
  Remove(observer);
  AiController* c = Creature({1, 22, 1}, kHall);
  GameObject* p = Body(OBJ_CLASS_PLAYER, {30, 22, 1}, kHall, 1.0f, 0);
  p->actor.actor_flags |= 0x80;           // stealthy
  c->object->actor.actor_flags |= 0x800;  // impaired
  int noticed = 0;
  for (int i = 0; i < 4000; ++i) noticed += ai_visibility_score(c, p, 29.0f);
  EXPECT_GT(noticed, 120);
  EXPECT_LT(noticed, 280);
  EXPECT_EQ(ai_visibility_score(c, nullptr, 29.0f), 1);
  GameObject* prop = Place(OBJ_CLASS_PROP, {5, 22, 1}, kHall);
  EXPECT_EQ(ai_visibility_score(c, prop, 29.0f), 1) << "only actors are rolled";
}

TEST_F(Senses, ADropAheadStopsTheWalkerAndRaisesBlocked) {
  static int blocked;
  blocked = 0;
  aictl_register_behaviour("record_blocked",
                           [](AiController*, AiBehaviourEntry*, AiRuleState*, uint32_t m, uintptr_t) -> int32_t {
                             blocked += m == AI_MSG_BLOCKED;
                             return 0;
                           },
                           0, 0, AI_MSG_BLOCKED);
  AddRule("record_blocked");
  AiController* c = Creature({39.9f, 22, 0.25f}, kHall);
  // The creature must be resting on the floor before the step, which the contact check confirms.
  phys_drop_to_ground(c->object, 1);
  ASSERT_NE(c->object->contact_kind, 0u);
  int32_t other;
  Vec3 on_floor{20, 22, 0.25f};
  EXPECT_EQ(ai_probe_ahead(c, &on_floor, &other), 1);
  c->goal = Vec3{43, 22, 0.25f};
  c->state |= AI_MOVING;
  // At the attach speed of 1.5 the step covers 0.75, from 39.9 to 40.65, and the floor ends at 40.
  // The probe has to look at the end of the step, since the creature still has ground under it
  // now.
  ai_move_step(c, 0.5f);  // the step ends 0.65 into the pit
  EXPECT_EQ(blocked, 1);
  const Vec3& v = c->object->phys.velocity;
  EXPECT_TRUE(v.x == 0.0f && v.y == 0.0f && v.z == 0.0f);
}

// Results come in the order the rooms are walked, starting with the given sector. The creature in
// the shut room and the prop must stay out: one lies behind a closed link, the other has no bit in
// the class mask.
TEST_F(Senses, ConeSearchFollowsOpenLinksFacingItWithinReach) {
  Remove(observer);
  GameObject* in_a = Place(OBJ_CLASS_CREATURE, {3, 2, 1}, kA);
  GameObject* in_b = Place(OBJ_CLASS_CREATURE, {6, 2, 1}, kB);
  GameObject* in_c = Place(OBJ_CLASS_PLAYER, {10, 2, 1}, kC);
  Place(OBJ_CLASS_CREATURE, {2, -2, 1}, kShut);
  Place(OBJ_CLASS_PROP, {3.5f, 2, 1}, kA);
  Matrix34 view{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0.5f, 2, 1}};  // looking along +x
  GameObject* found[8];
  const uint32_t actors = (1u << OBJ_CLASS_CREATURE) | (1u << OBJ_CLASS_PLAYER);
  ASSERT_EQ(ai_cone_search(SectorAt(kA), &view, 90, 90, 8, found, actors, 10.0f), 3);
  EXPECT_EQ(found[0], in_a);
  EXPECT_EQ(found[1], in_b);
  EXPECT_EQ(found[2], in_c);
  EXPECT_EQ(ai_cone_search(SectorAt(kA), &view, 90, 90, 8, found, actors, 1.0f), 2)
      << "b lies 2 beyond a: searched, but the walk stops there";
  // The search ends as soon as the caller's array is full.
  EXPECT_EQ(ai_cone_search(SectorAt(kA), &view, 90, 90, 1, found, actors, 10.0f), 1);
  // A negative angle finds nothing.
  EXPECT_EQ(ai_cone_search(SectorAt(kA), &view, -1, 90, 8, found, actors, 10.0f), 0);
  // Even with a cone of 179 degrees the walk does not go through a doorway that faces away from
  // the view, so B and C are not searched.
  Matrix34 back{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {3.9f, 2, 1}};  // along -x: the doorway faces away
  ASSERT_EQ(ai_cone_search(SectorAt(kA), &back, 179, 179, 8, found, actors, 10.0f), 1);
  EXPECT_EQ(found[0], in_a);
}

}  // namespace

namespace {

class LongRow : public CollWorldTest {};

TEST_F(LongRow, ConeSearchVisitsAt128Sectors) {
  // 140 rooms in a row along +x, room k spanning x 2k .. 2k + 2, each open to the next.
  std::string text = "colormap demo.cmp\n";
  // The corners run round from (x0, 0), so side 1 is the wall at x1 and side 3 the wall at x0;
  // each portal joins side 1 of one room to side 3 of the next.
  for (int k = 0; k < 140; ++k) {
    std::string x0 = std::to_string(2 * k), x1 = std::to_string(2 * k + 2);
    text += "sector r" + std::to_string(k) + "\n corners " + x0 + " 0 " + x1 + " 0 " + x1 + " 2 " + x0 +
            " 2\n heights 0 3\nend\n";
    if (k) text += "portal r" + std::to_string(k - 1) + " 1 r" + std::to_string(k) + " 3\n";
  }
  ASSERT_TRUE(LoadDescription(text));
  auto place = [](int room) {
    GameObject* o = obj_alloc(OBJ_CLASS_CREATURE);
    Vec3 at{2.0f * float(room) + 1.0f, 1.0f, 1.0f};
    obj_place(o, &at, nullptr);
    o->radius = o->height = 0.25f;
    obj_enter_sector(o, SectorAt(room), 1, 1);
    return o;
  };
  // Rooms count from 0, so room 127 is the 128th to be searched.
  GameObject* last_searched = place(127);
  place(128);
  Matrix34 view{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0.5f, 1, 1}};
  GameObject* found[4];
  // The reach of 1000 exceeds the 280 of the whole row and the array has places to spare, so the
  // sector limit is all that can stop the walk.
  ASSERT_EQ(ai_cone_search(SectorAt(0), &view, 60, 60, 4, found, 1u << OBJ_CLASS_CREATURE, 1000.0f), 1);
  EXPECT_EQ(found[0], last_searched) << "the 128th sector is searched, the 129th not";
}

}  // namespace
