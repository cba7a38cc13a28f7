/*
 * Checks how actors take damage, drown, die, turn into corpses, read their keys and scale with
 * difficulty. Each test runs in a world loaded afresh, with script hooks replaced by small
 * functions that record object events or give a preset answer. The file's globals carry data
 * between a test and those hooks, and SetUp resets them. Tests either call the actor functions
 * directly or step whole frames through obj_update_all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "coll_fixture.h"
#include "engine/actors.h"
#include "engine/engine_state.h"
#include "engine/items.h"
#include "engine/object_keys.h"
#include "engine/player.h"
#include "engine/script_hooks.h"
#include "src/tuning.h"

namespace {

// Global because the hooks are plain functions and have no fixture to write to.
std::vector<int32_t> events;
bool destroy_on_death = false;
float item_answer = kScriptNoAnswer;

// Records the event before destroying, so the death is noted even when the object goes.
void record_event(GameObject* object, GameObject*, int32_t event) {
  events.push_back(event);
  if (event == kEventDeath && destroy_on_death) obj_destroy(object);
}
// Lets the whole amount through, so the expected numbers show only the actor code's own changes.
float damage_passes(GameObject*, GameObject*, int32_t, float amount, float, float, float) { return amount; }
float item_reply(ScriptInstance*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, float, float, float, float) {
  return item_answer;
}

class Actors : public CollWorldTest {
 protected:
  // A failed ASSERT_NE returns from SetUp at once, and the test body is then not run.
  void SetUp() override {
    CollWorldTest::SetUp();
    actors_install();
    ASSERT_NE(LoadFixture("two_sectors.wdl"), nullptr);
    events.clear();
    destroy_on_death = false;
    item_answer = kScriptNoAnswer;
    ScriptHooks hooks{};
    hooks.object_event = record_event;
    hooks.object_event_real = damage_passes;
    hooks.send_real = item_reply;
    script_hooks_install(hooks);
    attr_clear_kinds();
  }
  void TearDown() override {
    script_hooks_reset();
    attr_clear_kinds();
    CollWorldTest::TearDown();
  }
  // Health and maximum start equal, so a test that needs them apart sets one afterwards.
  GameObject* Creature(float health) {
    GameObject* o = Body(OBJ_CLASS_CREATURE, {2.0f, 2.0f, 0.25f}, 0, 1.0f, PHYS_GRAVITY);
    o->actor.health = o->actor.max_health = health;
    return o;
  }
  // The frame counter moves before each update. The same step is passed in seconds and in
  // milliseconds: 100 gives 0.1f and 100.
  static void Frames(int n, uint32_t ms) {
    for (int i = 0; i < n; ++i) {
      ++eng_frame_counter;
      obj_update_all(ms / 1000.0f, ms);
    }
  }
};

// The two functions report opposite parts of a hit: for the same 20 points obj_damage_actor
// returns the 0 dealt and obj_damage the 20 left over.
TEST_F(Actors, ImmuneActorsTakeNothing) {
  GameObject* c = Creature(50.0f);
  c->actor.actor_flags |= ACTOR_IMMUNE;
  EXPECT_EQ(obj_damage_actor(c, nullptr, 20.0f, 0), 0.0f);
  EXPECT_EQ(obj_damage(c, nullptr, 20.0f, 0), 20.0f);  // the part not dealt
  EXPECT_EQ(c->actor.health, 50.0f);
}

// The first hit leaves health exactly at kActorDeathThreshold, which is still alive. The second
// deals 25 to a health of 10: health stops at 0 and the result is the 10 really lost. A hit on an
// actor already dying returns its full amount.
TEST_F(Actors, DamageToTheThresholdHurtsAndBeyondKills) {
  GameObject* c = Creature(30.0f);
  c->flags |= OBJ_SCRIPTED;
  EXPECT_EQ(obj_damage_actor(c, nullptr, 30.0f - kActorDeathThreshold, 0), 30.0f);
  EXPECT_EQ(c->actor.health, kActorDeathThreshold);
  EXPECT_TRUE(events.empty());  // pain, no death
  c->actor.health = 10.0f;
  EXPECT_EQ(obj_damage_actor(c, nullptr, 25.0f, 0), 10.0f);  // dealt down to zero
  EXPECT_EQ(c->actor.health, 0.0f);
  EXPECT_EQ(events, (std::vector<int32_t>{kEventDeath}));
  EXPECT_EQ(c->lifetime, kActorDyingMs);
  EXPECT_EQ(obj_damage_actor(c, nullptr, 5.0f, 0), 5.0f);  // dying already
}

// The bullet leads to its shooter through parent and parent_serial. The first hit is scaled by the
// creature factor; the falling one costs the full 20, and the one from an ACTOR_UNSCALED shooter
// the full 10, hence before - 30.
TEST_F(Actors, CreatureDamageIsScaledButFallsNever) {
  GameObject* shooter = Creature(50.0f);
  GameObject* victim = Creature(100.0f);
  GameObject* bullet = Place(OBJ_CLASS_PROJECTILE, {3.0f, 2.0f, 1.0f}, 0);
  bullet->parent = shooter;
  bullet->parent_serial = shooter->serial;
  obj_damage_actor(victim, bullet, 20.0f, 0);
  EXPECT_FLOAT_EQ(victim->actor.health, 100.0f - 20.0f * kActorCreatureDamageFactor);
  float before = victim->actor.health;
  obj_damage_actor(victim, bullet, 20.0f, DAMAGE_FALLING);
  EXPECT_FLOAT_EQ(victim->actor.health, before - 20.0f);
  shooter->actor.actor_flags |= ACTOR_UNSCALED;
  obj_damage_actor(victim, bullet, 10.0f, 0);
  EXPECT_FLOAT_EQ(victim->actor.health, before - 30.0f);
}

TEST_F(Actors, DrowningTakesTenAfterTwentySecondsThenEveryTwo) {
  GameObject* c = Creature(100.0f);
  c->sector->sector_flags |= SECTOR_LIQUID;
  // 220 steps of 100 ms cost ten points once and leave air_time at 20000, so 20 more steps, 2 s,
  // cost the next ten.
  for (int i = 0; i < 220; ++i) obj_air_update(c, 100);  // 22 s
  EXPECT_EQ(c->actor.health, 90.0f);
  EXPECT_EQ(c->actor.air_time, 20000u);
  for (int i = 0; i < 20; ++i) obj_air_update(c, 100);
  EXPECT_EQ(c->actor.health, 80.0f);
  c->phys.physics_flags |= PHYS_FLOATING;  // head above: breathes again
  obj_air_update(c, 100);
  EXPECT_EQ(c->actor.air_time, 0u);
  // The flag sits on the world's sector, not on the creature, so it is taken off again.
  c->sector->sector_flags &= ~SECTOR_LIQUID;
}

TEST_F(Actors, CorpsesGoUnseenAfterTwentySecondsAndStayInView) {
  GameObject* seen = Creature(10.0f);
  GameObject* unseen = Creature(10.0f);
  // Kept because a slot can be freed and used again; a changed serial then shows that the corpse
  // is gone.
  uint32_t seen_serial = seen->serial, unseen_serial = unseen->serial;
  obj_make_corpse(seen);
  obj_make_corpse(unseen);
  EXPECT_EQ(seen->klass, OBJ_CLASS_CORPSE);
  EXPECT_TRUE(seen->flags & OBJ_DEAD);
  for (int i = 0; i < 250; ++i) {  // 25 s
    // Written before Frames raises the counter, so during the update the corpse was last drawn one
    // frame ago.
    seen->last_drawn_frame = eng_frame_counter;  // drawn every frame
    Frames(1, 100);
  }
  EXPECT_EQ(seen->serial, seen_serial);
  EXPECT_EQ(seen->klass, OBJ_CLASS_CORPSE);
  EXPECT_TRUE(unseen->serial != unseen_serial || unseen->klass == OBJ_CLASS_FREE);
}

// The handler destroys the actor in the middle of its death. A lifetime of 0 instead of
// kActorDyingMs shows that the death code stops once the handler returns.
TEST_F(Actors, ADeathHandlerThatDestroysTheActorEndsTheDeath) {
  GameObject* c = Creature(10.0f);
  c->flags |= OBJ_SCRIPTED;
  destroy_on_death = true;
  obj_damage_actor(c, nullptr, 50.0f, 0);
  EXPECT_EQ(c->lifetime, 0u);  // no dying time set on the destroyed actor
  EXPECT_TRUE(c->flags & OBJ_DYING);
}

TEST_F(Actors, PlayersOfferDamageToTheirItemsFirst) {
  GameObject* p = Place(OBJ_CLASS_PLAYER, {2.0f, 2.0f, 0.25f}, 0);
  PlayerSlot slot{};
  p->player_slot = &slot;
  p->actor.health = 100.0f;
  // The kind must be defined before attr_init_object, which gives the player the item. The
  // instance pointer is a mere token: item_reply ignores its arguments.
  attr_define(5, reinterpret_cast<ScriptInstance*>(0x10), "shield", 0, 1, ITEM_DAMAGE | ITEM_ENABLED_AT_INIT);
  attr_init_object(p);
  EXPECT_EQ(obj_damage_actor(p, nullptr, 30.0f, 0), 30.0f);  // no answer: the amount stands
  EXPECT_EQ(p->actor.health, 70.0f);
  // The item's answer replaces the amount: 0 leaves health at 70, and 100 in place of 30 is more
  // than the 70 left and kills.
  item_answer = 0.0f;
  EXPECT_EQ(obj_damage_actor(p, nullptr, 30.0f, 0), 0.0f);  // absorbed
  EXPECT_EQ(p->actor.health, 70.0f);
  item_answer = 100.0f;
  obj_damage_actor(p, nullptr, 30.0f, 0);
  EXPECT_TRUE(p->flags & OBJ_DEAD);  // the delayed death of a player
  // The slot is a local variable, so the player must let go of it before the test returns and
  // TearDown runs.
  p->player_slot = nullptr;
}

// Health of 30 stays under the maximum of 40 and leaves it alone; 60 lifts it to 60. A lamp level
// also turns on OBJ_LIGHT, and the waypoints key is refused by this parser.
TEST_F(Actors, KeysRefuseNegativesAndHealthRaisesTheMaximum) {
  GameObject* c = Creature(0.0f);
  c->actor.max_health = 40.0f;
  EXPECT_TRUE(obj_actor_parse_keys("30", c, OBJ_KEY_HEALTH));
  EXPECT_EQ(c->actor.max_health, 40.0f);
  EXPECT_TRUE(obj_actor_parse_keys("60", c, OBJ_KEY_HEALTH));
  EXPECT_EQ(c->actor.max_health, 60.0f);
  for (int32_t key : {OBJ_KEY_HEALTH, OBJ_KEY_MAX_HEALTH, OBJ_KEY_SPEED, OBJ_KEY_TURN_RATE, OBJ_KEY_JUMP})
    EXPECT_FALSE(obj_actor_parse_keys("-1", c, key)) << key;
  EXPECT_TRUE(obj_actor_parse_keys("0,0.5,1", c, OBJ_KEY_USE));
  EXPECT_EQ(c->actor.use_offset.y, 0.5f);
  EXPECT_TRUE(obj_actor_parse_keys("0.7", c, OBJ_KEY_LAMP_LEVEL));
  EXPECT_TRUE(c->flags & OBJ_LIGHT);
  EXPECT_FALSE(obj_actor_parse_keys("1", c, OBJ_KEY_WAYPOINTS));
}

TEST_F(Actors, DifficultyScalesCreatureHealth) {
  GameObject* c = Creature(100.0f);
  // The difficulty is global, so it is put back for later tests. Level 1 leaves health as it is;
  // level 0 scales it.
  int32_t saved = eng_difficulty;
  eng_difficulty = 1;
  obj_scale_health_difficulty(c);
  EXPECT_EQ(c->actor.health, 100.0f);
  eng_difficulty = 0;
  obj_scale_health_difficulty(c);
  EXPECT_FLOAT_EQ(c->actor.max_health, 100.0f * kActorEasyHealth);
  eng_difficulty = saved;
}

}  // namespace
