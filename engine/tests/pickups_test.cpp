// Pick-ups (touch, re-arm, take, respawn, linger) and blasts (fall-off, the
// spared parent, debris without a radius, the glow ramp).
#include <map>
#include <vector>

#include "ai_fixture.h"
#include "engine/object_keys.h"
#include "engine/pickups.h"
#include "engine/player.h"
#include "engine/script_hooks.h"

namespace {

// At namespace scope because the hook and damage lambdas capture nothing; SetUp empties both
// containers before a test.
std::vector<int32_t> events;
std::map<const GameObject*, float> dealt;

class Pickups : public AiWorldTest {
 protected:
  void SetUp() override {
    AiWorldTest::SetUp();
    events.clear();
    dealt.clear();
    ScriptHooks hooks{};
    // Only the event number is kept, so the tests compare which events came and in what order, not
    // who was involved.
    hooks.object_event = [](GameObject*, GameObject*, int32_t event) { events.push_back(event); };
    script_hooks_install(hooks);
    pickups_install();
    // Sums the damage by object: a second blast on the same creature shows as a doubled figure,
    // and a creature that was not hit has no entry at all.
    obj_entries.klass[OBJ_CLASS_CREATURE].damage = [](GameObject* o, GameObject*, float amount, int32_t) {
      dealt[o] += amount;
      return 0.0f;
    };
  }
  void TearDown() override {
    script_hooks_reset();
    // This global outlives the test, so a pointer to one test's player must not carry over into
    // the next.
    player_current_object = nullptr;
    AiWorldTest::TearDown();
  }

  // Flags and respawn time, in seconds, are filled in before pickup_init so that it sees the
  // finished settings.
  GameObject* Pickup(uint32_t flags, float respawn = 0.0f) {
    GameObject* p = Place(OBJ_CLASS_PICKUP, {2, 2, 0.5f}, kA);
    p->pickup.class_flags = flags;
    p->pickup.respawn_time = respawn;
    pickup_init(p);
    return p;
  }
  // Does not call blast_init; a test that needs the fuse point sets the lifetime and keys first
  // and calls it itself.
  GameObject* Blast(Vec3 at, float radius, float damage) {
    GameObject* e = Place(OBJ_CLASS_EXPLOSION, at, kHall, 0.1f, 0.1f);
    e->explosion.blast_radius = radius;
    e->explosion.blast_damage = damage;
    return e;
  }
};

TEST_F(Pickups, TouchesReArmAfter500MsAndNeverThroughABlocker) {
  GameObject* p = Pickup(0);
  GameObject* player = Place(OBJ_CLASS_PLAYER, {2, 3, 0.5f}, kA);
  // The later contacts come 500 and 501 ms after the first. Three contacts must leave two events,
  // so one of the later two is swallowed.
  clock_game_ms = 100;
  EXPECT_EQ(pickup_contact(p, player, nullptr, 0), 0);
  clock_game_ms = 600;
  pickup_contact(p, player, nullptr, 0);
  clock_game_ms = 601;
  pickup_contact(p, player, nullptr, 0);
  EXPECT_EQ(events, (std::vector<int32_t>{kEventTouched, kEventTouched}));
  // Stands at y 2.5, between the pick-up at 2 and the player at 3. The clock at 5000 is far past
  // the re-arm time, which leaves the blocker as the one reason for the missing event.
  Place(OBJ_CLASS_BLOCKER, {2, 2.5f, 0.5f}, kA, 0.2f);
  clock_game_ms = 5000;
  pickup_contact(p, player, nullptr, 0);
  EXPECT_EQ(events.size(), 2u) << "the blocker hides it";
}

TEST_F(Pickups, TakenByOthersWithoutTheEventAndRespawning) {
  GameObject* player = Place(OBJ_CLASS_PLAYER, {2, 3, 0.5f}, kA);
  GameObject* creature = Place(OBJ_CLASS_CREATURE, {2, 3, 0.5f}, kA);
  player_current_object = player;
  GameObject* again = Pickup(PICKUP_RESPAWNS, 2.5f);
  pickup_touch(again, creature);
  EXPECT_TRUE(events.empty()) << "no event 26 for a non-player taker";
  EXPECT_TRUE(again->flags & OBJ_HIDDEN);
  EXPECT_EQ(again->lifetime, 2500u);
  // Moves the hidden pick-up to y 3, so that finding it at y 2 afterwards proves the spawn point
  // was restored and not just left untouched.
  obj_place(again, &creature->position, nullptr);
  // Called directly in place of letting the 2500 ms run out.
  pickup_expire(again);
  EXPECT_FALSE(again->flags & OBJ_HIDDEN);
  EXPECT_FLOAT_EQ(again->position.y, 2.0f) << "back at its spawn point";
  EXPECT_EQ(again->sector, SectorAt(kA));
  EXPECT_EQ(events, (std::vector<int32_t>{kEventPickupRespawned}));
  events.clear();
  pickup_touch(again, player);
  EXPECT_EQ(events, (std::vector<int32_t>{kEventPickupTaken}));
  // Without PICKUP_RESPAWNS the same touch marks the object as dying instead of hiding it.
  GameObject* once = Pickup(0);
  pickup_touch(once, creature);
  EXPECT_TRUE(once->flags & OBJ_DYING);
  // Zero, a negative time and 1e12 s (1e15 ms, beyond a 32-bit count) all end as a lifetime of 1,
  // so the pick-up comes back almost at once.
  for (float respawn : {0.0f, -3.0f, 1e12f}) {
    GameObject* odd = Pickup(PICKUP_RESPAWNS, respawn);
    pickup_touch(odd, creature);
    EXPECT_EQ(odd->lifetime, 1u) << respawn << ": never an unlimited hiding";
  }
}

TEST_F(Pickups, AOneShotOnScreenLingersAgainAndAgain) {
  GameObject* p = Pickup(0);
  eng_frame_counter = 40;
  // Drawn one frame ago counts as on screen, so expiry grants another 3000 ms instead of removing
  // the object.
  p->last_drawn_frame = 39;
  pickup_expire(p);
  EXPECT_EQ(p->lifetime, 3000u);
  eng_frame_counter = 130;
  p->last_drawn_frame = 129;
  pickup_expire(p);
  EXPECT_EQ(p->lifetime, 3000u);
  EXPECT_FALSE(p->flags & OBJ_DYING);
  // The last drawing is now 171 frames old (300 - 129), so the same call lets the pick-up go.
  eng_frame_counter = 300;
  pickup_expire(p);
  EXPECT_TRUE(p->flags & OBJ_DYING);
}

TEST_F(Pickups, BlastFallsOffWithDistance) {
  // The share lost is the square of distance over radius: at 2 of 4 it is 0.25, leaving 6 of 8. At
  // 3.9 the formula would leave about 0.4, and the floor of a quarter lifts that to 2. At 4.1 a
  // body of radius 0.25 still reaches in, since 4 + 0.25 > 4.1.
  GameObject* e = Blast({20, 22, 1}, 4.0f, 8.0f);
  GameObject* centre = Place(OBJ_CLASS_CREATURE, {20, 22, 1}, kHall);
  GameObject* half = Place(OBJ_CLASS_CREATURE, {22, 22, 1}, kHall);
  GameObject* edge = Place(OBJ_CLASS_CREATURE, {16.1f, 22, 1}, kHall);
  GameObject* beyond = Place(OBJ_CLASS_CREATURE, {24.1f, 22, 1}, kHall, 0.25f);
  GameObject* outside = Place(OBJ_CLASS_CREATURE, {24.5f, 22, 1}, kHall);
  blast_explode(e);
  EXPECT_FLOAT_EQ(dealt[centre], 8.0f);
  EXPECT_FLOAT_EQ(dealt[half], 6.0f);
  EXPECT_FLOAT_EQ(dealt[edge], 2.0f) << "below the floor of the fall-off";
  EXPECT_FLOAT_EQ(dealt[beyond], 2.0f) << "beyond R but within R plus its radius";
  // Uses count, because indexing the map would create the entry that must be absent.
  EXPECT_EQ(dealt.count(outside), 0u);
  EXPECT_EQ(noise_count, 1);
}

TEST_F(Pickups, ThePartsParentIsSparedAndNoRadiusStillThrowsDebris) {
  GameObject* e = Blast({20, 22, 1}, 4.0f, 8.0f);
  GameObject* parent = Place(OBJ_CLASS_CREATURE, {21, 22, 1}, kHall);
  GameObject* other = Place(OBJ_CLASS_CREATURE, {19, 22, 1}, kHall);
  e->parent = parent;
  // The parent link is the pointer together with the serial, so both are set.
  e->parent_serial = parent->serial;
  e->explosion.class_flags = BLAST_SPARES_PARENT;
  blast_explode(e);
  EXPECT_EQ(dealt.count(parent), 0u);
  // At distance 1 of 4 the loss is 1/16, which leaves 7.5: a creature equally close on the other
  // side is still hit.
  EXPECT_FLOAT_EQ(dealt[other], 8.0f * 0.9375f);
  GameObject debris = Template(OBJ_CLASS_TEMPORARY);
  GameObject* small = Blast({30, 22, 1}, 0.0f, 8.0f);
  small->explosion.debris_templates[0] = &debris;
  // Slot 1 stays unset, so two pieces show that a gap does not end the walk over the templates.
  small->explosion.debris_templates[2] = &debris;
  blast_explode(small);
  int pieces = 0;
  for (const GameObject* o = SectorAt(kHall)->first_object; o; o = o->sector_next)
    pieces += o->klass == OBJ_CLASS_TEMPORARY;
  EXPECT_EQ(pieces, 2);
}

TEST_F(Pickups, ArmedBlastsGoOffOnceAtTheFuseAndGlow) {
  GameObject* e = Blast({20, 22, 1}, 4.0f, 8.0f);
  GameObject* near = Place(OBJ_CLASS_CREATURE, {21, 22, 1}, kHall);
  e->lifetime = 1000;
  e->flags |= OBJ_LIGHT;
  e->light_radius_base = 1.0f;
  ASSERT_EQ(blast_parse_keys("0.4", e, OBJ_KEY_FUSE), 1);
  ASSERT_EQ(blast_parse_keys("2", e, OBJ_KEY_GLOW), 1);
  // Runs after the lifetime, light base and both keys are in place; 0.4 with a lifetime of 1000
  // gives the fuse point 400.
  blast_init(e);
  EXPECT_EQ(e->explosion.fuse_point, 400u);
  // The lifetime counts down, so 700 is still before the fuse at 400: no damage yet, and half of
  // the glow of 2 is added to the base of 1.
  e->lifetime = 700;
  blast_update(e);
  EXPECT_EQ(dealt.count(near), 0u);
  EXPECT_FLOAT_EQ(e->light_radius, 1.0f + 2.0f * 0.5f) << "rising: 300 of 600 ms";
  e->lifetime = 400;
  blast_update(e);
  // A repeated update at the fuse point must not explode again; the summed damage would then be 15
  // instead of 7.5.
  blast_update(e);
  EXPECT_FLOAT_EQ(dealt[near], 8.0f * 0.9375f) << "one blast";
  EXPECT_FLOAT_EQ(e->light_radius, 3.0f);
  e->explosion.fuse_point = 0;
  e->lifetime = 0;
  blast_update(e);
  EXPECT_FLOAT_EQ(e->light_radius, 1.0f) << "no fuse, no life: no ramp";
}

}  // namespace
