// Weapons against a recording script, firing, and projectiles: rays, decay,
// trails, fuses, bounces, darts and shootable rockets.
#include <string>
#include <vector>

#include "ai_fixture.h"
#include "engine/input.h"
#include "engine/items.h"
#include "engine/player.h"
#include "engine/script_hooks.h"
#include "engine/weapons.h"
#include "platform/input_devices.h"

namespace {

// One event as the recording hook saw it. Sends() prints each as "event/receiver", so a refused
// switch reads "19/-1".
struct Sent {
  int32_t event;
  int32_t receiver_id;
};
std::vector<Sent> sent;
// What the hook answers to kEventWeaponQuery. SetUp puts it back to 1.0, and a negative value
// makes weapon_select refuse.
float query_answer = 1.0f;
std::vector<float> steps;      // seconds of each physics step the launch took
std::vector<float> damages;    // amounts dealt to creatures

// Distinct non-null handles made from plain numbers. Nothing may dereference them, and the
// recording hook ignores its instance argument.
ScriptInstance* const kScriptA = reinterpret_cast<ScriptInstance*>(0x100);
ScriptInstance* const kScriptB = reinterpret_cast<ScriptInstance*>(0x200);

class Weapons : public AiWorldTest {
 protected:
  GameObject* player = nullptr;
  GameObject shot{};

  // Builds on the base world: the hooks go in first, then the two weapon kinds, then a player who
  // holds both with kind 1 current.
  void SetUp() override {
    AiWorldTest::SetUp();
    sent.clear();
    steps.clear();
    damages.clear();
    query_answer = 1.0f;
    ScriptHooks hooks{};
    // The lambda captures nothing, so it records into the file-level list. Only the weapon query
    // gets a real answer, and other events get kScriptNoAnswer.
    hooks.send_real = [](ScriptInstance*, int32_t event, int32_t, int32_t receiver_id, int32_t, int32_t, int32_t,
                         float, float, float, float) {
      sent.push_back({event, receiver_id});
      return event == kEventWeaponQuery ? query_answer : kScriptNoAnswer;
    };
    script_hooks_install(hooks);
    attr_clear_kinds();
    attr_define(1, kScriptA, "gun", 0, 10, ITEM_LISTED);
    attr_define(2, kScriptB, "lance", 0, 10, ITEM_LISTED);
    weapon_init();
    player = Body(OBJ_CLASS_PLAYER, {2, 2, 1}, kA, 1.0f, 0);
    player->player_slot = &player_slots[0];
    player_slots[0] = PlayerSlot{};
    // Kinds 1 and 2 are held and enabled. Kind 3 is left out, which the "not held" check relies
    // on.
    for (int n : {1, 2}) {
      attr_set(player, n, 1.0f);
      attr_set_enabled(player, n, true);
    }
    attr_set_weapon(player, 1);
    // Drops whatever the set-up itself sent, so that a test's first Sends() shows only its own
    // events.
    sent.clear();
    world_current->player = player;
    shot = Template(OBJ_CLASS_PROJECTILE);
    shot.motion_kind = OBJ_MOTION_PHYSICS;
    shot.radius = 0.05f;
    shot.group = 1;
    // Creature damage is recorded instead of applied, so tests can check the exact amount a
    // projectile deals.
    obj_entries.klass[OBJ_CLASS_CREATURE].damage = [](GameObject*, GameObject*, float amount, int32_t) {
      damages.push_back(amount);
      return 0.0f;
    };
  }

  // These globals outlive the fixture, so they are reset by hand. The player pointer goes before
  // the base class tears its world down, and the difficulty because one test raises it.
  void TearDown() override {
    world_current->player = nullptr;
    player_slots[0] = PlayerSlot{};
    script_hooks_reset();
    attr_clear_kinds();
    eng_difficulty = 0;
    AiWorldTest::TearDown();
  }

  std::string Sends() const {
    std::string s;
    for (const Sent& e : sent) s += (s.empty() ? "" : " ") + std::to_string(e.event) + "/" + std::to_string(e.receiver_id);
    return s;
  }
  // Sets both game clocks together so that code reading seconds and code reading milliseconds
  // agree. The added 0.5 rounds to the nearest millisecond, where the cast alone would cut a
  // product just under a whole number down by one.
  static void At(float seconds) {
    clock_game_s = seconds;
    clock_game_ms = uint32_t(seconds * 1000.0f + 0.5f);
  }
  // Counts the objects of a class in the world.
  static int Count(int32_t klass) {
    int n = 0;
    // Walks the full capacity, not a count of live objects, and leaves out dying ones, so a spent
    // projectile still in its slot is not counted.
    for (int i = 0; i < world_current->object_capacity; ++i)
      n += world_current->objects[i].klass == klass && !(world_current->objects[i].flags & OBJ_DYING);
    return n;
  }
};

// The query is the only event sent, so the refusal comes before the current weapon is told
// anything, and no switch is left pending.
TEST_F(Weapons, ANegativeQueryRefusesAndSendsNothingElse) {
  query_answer = -1.0f;
  EXPECT_EQ(weapon_select(player, 2, 0), 0);
  EXPECT_EQ(Sends(), "19/-1");
  EXPECT_EQ(weapon_state.pending_kind, -1);
  EXPECT_EQ(weapon_select(player, 1, 0), 0) << "already the current weapon";
  EXPECT_EQ(weapon_select(player, 3, 0), 0) << "not held";
}

TEST_F(Weapons, SwitchThenReadyThenAutoRepeatThenRelease) {
  At(1.0f);
  // Holds button 0 of the first weapon, so that the switch has a button to release: the 21/0
  // below.
  weapon_button_press(player, kScriptA, 0.0f, 0);
  sent.clear();
  ASSERT_EQ(weapon_select(player, 2, 1), 1);
  EXPECT_EQ(Sends(), "19/-1 18/-1 21/0") << "asked, the old one put away and its button released";
  EXPECT_EQ(weapon_select(player, 1, 0), 0) << "a switch is pending";
  sent.clear();
  // The test makes the new weapon current itself. The two updates that follow then send one event
  // each, 17/1 and after it 1/0.
  attr_set_weapon(player, 2);
  weapon_update(player);
  EXPECT_EQ(Sends(), "17/1");
  weapon_update(player);
  EXPECT_EQ(Sends(), "17/1 1/0") << "ready for the button in use";
  sent.clear();
  // Pressed at 1.0 with a repeat of 0.25 s. The first update, at 1.1, repeats at once. At 1.2 only
  // 0.1 s has passed since then, so nothing is sent, and 1.36 is 0.26 s after the first repeat, so
  // the second one goes out.
  weapon_button_press(player, kScriptB, 0.25f, 1);
  At(1.1f);
  weapon_update(player);
  EXPECT_EQ(Sends(), "36/1") << "the first repeat";
  At(1.2f);
  weapon_update(player);
  At(1.36f);
  weapon_update(player);
  EXPECT_EQ(Sends(), "36/1 36/1");
  At(2.0f);
  EXPECT_NEAR(weapon_button_release(player, kScriptB, 1), 1.0f, 1e-4f) << "held since 1.0";
  // The cool-down runs from the release for one repeat interval: 2.0 + 0.25 = 2.25.
  EXPECT_NEAR(weapon_state.cooldown_end, 2.25f, 1e-4f);
  EXPECT_EQ(weapon_current_button(), -1);
  EXPECT_EQ(weapon_button_release(player, kScriptB, 1), 0.0f) << "not down";
}

// Fire buttons 0 and 1 on two keys: a press tells the weapon's script at once
// (event 1 with the button), a held button says nothing more, a release says
// 21; a press during the cool-down waits while held; a weapon not held, or a
// dying player, hears nothing.
TEST_F(Weapons, TheFireButtonsTellTheWeaponsScript) {
  ASSERT_TRUE(input_init());
  input_reset_bindings();
  input_bind_key(WEAPON_FIRE_ACTIONS[0], 29, 0);
  input_bind_key(WEAPON_FIRE_ACTIONS[1], 157, 0);
  player_current_object = player;
  // Plays one input frame: feed a key change, poll, run the handler. Code 0 feeds nothing, so the
  // keys stay as the frame before left them.
  auto frame = [&](int32_t code, bool down) {
    if (code) input_dev_feed_key(code, down, false);
    input_dev_poll();
    EXPECT_EQ(weapon_input_handler(player, 0.033f), 0);
  };
  At(1.0f);
  frame(29, true);
  EXPECT_EQ(Sends(), "1/0");
  frame(0, false);
  EXPECT_EQ(Sends(), "1/0") << "held: nothing more";
  frame(29, false);
  EXPECT_EQ(Sends(), "1/0 21/0");
  sent.clear();
  // Set by hand to span the next press: at 2.0 the button is still blocked, and a clock equal to
  // the end, 3.0, already counts as over. No new key event is fed there, so the held press alone
  // must be enough.
  weapon_state.cooldown_end = 3.0f;
  At(2.0f);
  frame(157, true);
  EXPECT_EQ(Sends(), "") << "cooling down";
  At(3.0f);
  frame(0, false);
  EXPECT_EQ(Sends(), "1/1") << "told once the cool-down is over";
  frame(157, false);
  // Discards what releasing the second key sent, so the next check sees only the weapon that is no
  // longer held.
  sent.clear();
  attr_set(player, 1, 0.0f);
  frame(29, true);
  frame(29, false);
  EXPECT_EQ(Sends(), "") << "not held";
  attr_set(player, 1, 1.0f);
  player->flags |= OBJ_DYING;
  frame(29, true);
  EXPECT_EQ(Sends(), "") << "dying";
  player->flags &= ~OBJ_DYING;
  // Key 29 is still down from the last frame, and the input state is global, so it is cleared
  // before the shutdown.
  input_dev_clear();
  input_shutdown();
  player_current_object = nullptr;
}

TEST_F(Weapons, BurstsCatchUpBoundedToEight) {
  // Replaces the physics step with a recorder. Each launched shot's catch-up time then shows up as
  // one entry, and nothing really moves.
  obj_entries.motion[OBJ_MOTION_PHYSICS].step = [](GameObject*, float seconds) { steps.push_back(seconds); };
  weapon_state.repeat_interval = 0.1f;
  At(10.0f);
  Vec3 muzzle{0, 0, 0};
  weapon_fire(player, &shot, nullptr, -1, &muzzle, nullptr, 1.0f, FIRE_BURST, 0, 0);
  EXPECT_TRUE(steps.empty()) << "the first burst: no catch-up, no charge";
  At(10.35f);
  weapon_fire(player, &shot, nullptr, -1, &muzzle, nullptr, 1.0f, FIRE_BURST, 0, 0);
  // 0.35 s since the last burst holds three whole intervals of 0.1 s with 0.05 s over, which gives
  // three shots. The earlier ones are stepped further, as if fired on time: 0.15, then 0.05.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_NEAR(steps[0], 0.15f, 1e-3f);
  EXPECT_NEAR(steps[1], 0.05f, 1e-3f);
  EXPECT_NEAR(steps[2], 0.05f, 1e-3f) << "the final shot keeps the last charge";
  steps.clear();
  At(110.4f);
  weapon_fire(player, &shot, nullptr, -1, &muzzle, nullptr, 1.0f, FIRE_BURST, 0, 0);
  // 100.05 s would be about a thousand intervals. The catch-up stops at eight shots, charged from
  // 0.75 s (seven intervals plus the 0.05 left over) down to 0.05, and the final shot makes nine.
  ASSERT_EQ(steps.size(), 9u);
  EXPECT_NEAR(steps[0], 0.75f, 2e-2f);
  EXPECT_NEAR(steps[7], 0.05f, 2e-2f);
  EXPECT_NEAR(steps[8], steps[7], 1e-6f);
}

TEST_F(Weapons, AMuzzleInsideAWallStopsAtTheWall) {
  // The wall stands at y = 4. The muzzle point, 3.5 + 1.0 = 4.5, lies beyond it, so the projectile
  // has to end up between the player and the wall.
  player->position = Vec3{2, 3.5f, 1};
  Vec3 muzzle{0, 1.0f, 0};
  GameObject* p = weapon_fire(player, &shot, nullptr, -1, &muzzle, nullptr, 1.0f, 0, 0, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(muzzle.y, 4.5f) << "the muzzle point comes back";
  EXPECT_LT(p->position.y, 4.0f);
  EXPECT_GT(p->position.y, 3.5f);
}

TEST_F(Weapons, AutoAimWithBothConesZeroFiresAlongTheMuzzle) {
  // The creature is 1.5 units off in both x and y from the player at (2, 2), which is 45 degrees
  // from the forward direction, +y. An aimed shot therefore has equal x and y parts.
  Place(OBJ_CLASS_CREATURE, {3.5f, 3.5f, 1}, kA);
  Vec3 muzzle{0, 0, 0};
  GameObject* straight = weapon_fire(player, &shot, nullptr, -1, &muzzle, nullptr, 1.0f, FIRE_AUTOAIM, 0, 0);
  ASSERT_NE(straight, nullptr);
  EXPECT_NEAR(straight->orientation.y_row.y, 1.0f, 1e-5f);
  muzzle = Vec3{0, 0, 0};  // the first shot wrote its muzzle point back
  GameObject* aimed = weapon_fire(player, &shot, nullptr, -1, &muzzle, nullptr, 1.0f, FIRE_AUTOAIM, 80, 80);
  ASSERT_NE(aimed, nullptr);
  EXPECT_NEAR(aimed->orientation.y_row.x, aimed->orientation.y_row.y, 1e-4f) << "toward the creature at 45 degrees";
}

TEST_F(Weapons, TheWarningReachesTheCreatureAhead) {
  // Static so that the captureless behaviour below can count into it. It keeps its value between
  // runs in one process, hence the reset on the next line.
  static int warned;
  warned = 0;
  aictl_register_behaviour("record_warning",
                           [](AiController*, AiBehaviourEntry*, AiRuleState*, uint32_t m, uintptr_t arg) -> int32_t {
                             warned += m == AI_MSG_SHOT_AT && arg != 0;
                             return 0;
                           },
                           0, 0, AI_MSG_SHOT_AT);
  AddRule("record_warning");
  // Stands 1.5 units straight ahead of the player, in the path of a shot that flies along +y.
  Creature({2, 3.5f, 1}, kA, AI_CALM | AI_ALERT);
  shot.projectile.class_flags = PROJ_WARNS | PROJ_PASSES_SHOOTER;
  shot.phys.velocity = Vec3{0, 4.0f, 0};
  Vec3 muzzle{0, 0, 0};
  weapon_fire(player, &shot, nullptr, -1, &muzzle, nullptr, 1.0f, 0, 0, 0);
  EXPECT_EQ(warned, 0) << "difficulty 0 warns nobody";
  eng_difficulty = 1;
  // weapon_fire writes the world point back into the muzzle, so the offset has to be zeroed before
  // it is used again.
  muzzle = Vec3{0, 0, 0};
  weapon_fire(player, &shot, nullptr, -1, &muzzle, nullptr, 1.0f, 0, 0, 0);
  EXPECT_EQ(warned, 1);
}

class Projectiles : public Weapons {
 protected:
  // The trail template is a prop, so counting props counts the trail objects. The projectiles keep
  // a pointer to this member, which lives as long as the test.
  GameObject trail = Template(OBJ_CLASS_PROP);

  GameObject* Ray(uint32_t flags, float range, Vec3 from = {3, 2, 1}) {
    GameObject* p = Place(OBJ_CLASS_PROJECTILE, from, kA, 0.0f, 0.0f);
    // The second row is the direction of flight, here +x. The first row is turned to match, so the
    // axes stay right-handed.
    Matrix34 along_x{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}};
    p->orientation = along_x;
    p->projectile.class_flags = flags;
    p->projectile.range = range;
    p->projectile.trail_template = &trail;
    p->projectile.trail_spacing = 0.7f;
    p->projectile.power = 10.0f;
    return p;
  }
};

TEST_F(Projectiles, ARayThroughAPortalTrailsInTheNextSector) {
  GameObject* p = Ray(PROJ_RAY | PROJ_TRAIL, 6.0f);
  // A ray does its whole flight in one update and is dying afterwards.
  weapon_proj_update(p, 0.033f);
  EXPECT_TRUE(p->flags & OBJ_DYING);
  int in[3] = {0, 0, 0};
  for (int i = 0; i < world_current->object_capacity; ++i) {
    const GameObject& o = world_current->objects[i];
    if (o.klass != OBJ_CLASS_PROP || !o.sector) continue;
    int s = o.sector->index;
    // Stops the test before an unexpected sector index could write past the three counters.
    ASSERT_LT(s, 3);
    ++in[s];
    EXPECT_EQ(s, o.position.x < 4 ? kA : o.position.x < 8 ? kB : kC) << o.position.x;
  }
  // From x = 3 the trail falls at 3.7, 4.4 and so on up to 8.6, which is 8 x 0.7 = 5.6 along the
  // ray. A ninth at 6.3 would be past the range of 6. Only 8.6 lies beyond the portal at x = 8.
  EXPECT_EQ(in[kA] + in[kB] + in[kC], 8) << "every 0.7 below 6";
  EXPECT_EQ(in[kC], 1);
}

TEST_F(Projectiles, NoSpacingNoTrailButTheRayStillHits) {
  Place(OBJ_CLASS_CREATURE, {10, 2, 1}, kC);
  GameObject* p = Ray(PROJ_RAY | PROJ_TRAIL, 20.0f);
  p->projectile.trail_spacing = 0.0f;
  weapon_proj_update(p, 0.033f);
  EXPECT_EQ(Count(OBJ_CLASS_PROP), 0);
  ASSERT_EQ(damages.size(), 1u);
  EXPECT_FLOAT_EQ(damages[0], 10.0f);
  GameObject* jag = Ray(PROJ_JAGGED_RAY | PROJ_TRAIL, 20.0f);
  jag->projectile.jag_tolerance = 0.2f;
  jag->projectile.jag_angle = 30.0f;
  // A spacing this small asks for hundreds of objects before the creature is reached, so the cap
  // decides the count.
  jag->projectile.trail_spacing = 0.01f;
  weapon_proj_update(jag, 0.033f);
  EXPECT_EQ(Count(OBJ_CLASS_PROP), 64) << "at most 64 trail objects a ray";
}

TEST_F(Projectiles, DecayIsFloored) {
  // The near side of the creature is at 5.25 - 0.25 = 5, two units from the ray's start. Power 10
  // less 2 a unit gives 6, which the second pass raises to its floor of 8.
  Place(OBJ_CLASS_CREATURE, {5.25f, 2, 1}, kB, 0.25f, 0.25f);
  for (float floor : {0.0f, 8.0f}) {
    GameObject* p = Ray(PROJ_RAY | PROJ_DECAYS, 20.0f);
    p->projectile.power_decay = 2.0f;
    p->projectile.power_floor = floor;
    weapon_proj_update(p, 0.033f);
  }
  ASSERT_EQ(damages.size(), 2u);
  EXPECT_NEAR(damages[0], 6.0f, 1e-4f) << "2 units away";
  EXPECT_FLOAT_EQ(damages[1], 8.0f);
  // A flying projectile loses power by time, not distance: 5 - 4 x 0.5 = 3, and the next half
  // second would give 1 but stops at the floor of 2.
  GameObject* flying = Place(OBJ_CLASS_PROJECTILE, {2, 2, 1}, kA);
  flying->projectile.class_flags = PROJ_DECAYS;
  flying->projectile.power = 5.0f;
  flying->projectile.power_decay = 4.0f;
  flying->projectile.power_floor = 2.0f;
  weapon_proj_update(flying, 0.5f);
  EXPECT_FLOAT_EQ(flying->projectile.power, 3.0f);
  weapon_proj_update(flying, 0.5f);
  EXPECT_FLOAT_EQ(flying->projectile.power, 2.0f);
}

TEST_F(Projectiles, TheProximityFuseGoesOffAt550Ms) {
  GameObject impact = Template(OBJ_CLASS_TEMPORARY);
  GameObject* mine = Body(OBJ_CLASS_PROJECTILE, {2, 2, 1}, kA, 1.0f, 0, 0.1f);
  mine->projectile.class_flags = PROJ_PROXIMITY;
  mine->projectile.impact_template = &impact;
  GameObject* crate = Place(OBJ_CLASS_TEMPORARY, {2.2f, 2, 1}, kA);
  Contact touch{CONTACT_OBJECT, crate, nullptr, nullptr, nullptr, {-1, 0, 0}, 0.0f, 0};
  EXPECT_EQ(weapon_proj_object_contact(mine, crate, &touch, 0), 0) << "the move goes on";
  EXPECT_TRUE(mine->projectile.class_flags & PROJ_ARMED);
  EXPECT_EQ(mine->lifetime, 550u);
  // The crate has the same class as the impact object, so the test compares with a count taken
  // beforehand.
  int temporaries = Count(OBJ_CLASS_TEMPORARY);
  // 16 frames of 33 ms make 528 ms, short of the 550 ms fuse. The 17th reaches 561 ms and sets it
  // off.
  for (int frame = 0; frame < 16; ++frame) obj_update_all(0.033f, 33);
  EXPECT_EQ(Count(OBJ_CLASS_TEMPORARY), temporaries) << "528 ms";
  obj_update_all(0.033f, 33);
  EXPECT_EQ(Count(OBJ_CLASS_TEMPORARY), temporaries + 1) << "561 ms: the impact";
}

TEST_F(Projectiles, BouncesStopAtSixAndAtTwo) {
  Face* floor = &SectorAt(kA)->first_face[0];
  floor->face_flags |= 0x4000;
  for (uint32_t flags : {PROJ_BOUNCES, PROJ_BOUNCES_TWICE}) {
    GameObject* p = Body(OBJ_CLASS_PROJECTILE, {2, 2, 0.1f}, kA, 1.0f, 0, 0.1f);
    p->projectile.class_flags = flags | PROJ_PASSES_SHOOTER;
    int bounced = 0;
    // Eight contacts are more than either limit allows. The velocity and move are restored each
    // time, so every contact is a fresh downward hit, and the flag is set again because its loss
    // is how a bounce is recognised.
    for (int i = 0; i < 8; ++i) {
      p->projectile.class_flags |= PROJ_PASSES_SHOOTER;
      p->phys.velocity = Vec3{0, 1, -3};
      p->frame_move = Vec3{0, 0.033f, -0.1f};
      Contact c{CONTACT_SOLID | CONTACT_INTERIOR, nullptr, floor, nullptr, nullptr, {0, 0, 1}, 0.05f, 0};
      weapon_proj_face_contact(p, floor, &c);
      bounced += !(p->projectile.class_flags & PROJ_PASSES_SHOOTER);  // a bounce clears it
    }
    EXPECT_EQ(bounced, flags == PROJ_BOUNCES ? 6 : 2);
  }
}

TEST_F(Projectiles, ADartRidesTheCreatureItHits) {
  GameObject* creature = Body(OBJ_CLASS_CREATURE, {3, 2, 1}, kA, 1.0f, 0);
  GameObject* dart = Body(OBJ_CLASS_PROJECTILE, {2.6f, 2, 1}, kA, 0.1f, 0, 0.05f);
  dart->projectile.class_flags = PROJ_STICKS_IN_ACTORS;
  dart->projectile.power = 2.0f;
  dart->phys.velocity = Vec3{5, 0, 0};
  dart->frame_move = Vec3{0.15f, 0, 0};
  Contact c{CONTACT_OBJECT, creature, nullptr, nullptr, nullptr, {-1, 0, 0}, 0.1f, 0};
  // Returning 1 ends the dart's move, where the proximity mine's 0 lets it go on. The dart deals
  // its damage once, then is held by the creature with no velocity of its own.
  EXPECT_EQ(weapon_proj_object_contact(dart, creature, &c, 0), 1);
  EXPECT_EQ(damages.size(), 1u);
  EXPECT_EQ(dart->carrier, creature);
  EXPECT_TRUE(dart->contact_kind & OBJ_HELD);
  EXPECT_EQ(dart->phys.velocity.x, 0.0f);
}

TEST_F(Projectiles, AShotRocketHasAtMost250MsLeft) {
  weapon_init();
  struct Case {
    uint32_t flags, life, after;
  } cases[] = {{PROJ_SHOOTABLE, 5000, 250}, {PROJ_SHOOTABLE, 0, 250}, {PROJ_SHOOTABLE, 100, 100}, {0, 5000, 5000}};
  for (const Case& k : cases) {
    GameObject* rocket = Place(OBJ_CLASS_PROJECTILE, {2, 2, 1}, kA);
    rocket->projectile.class_flags = k.flags;
    rocket->lifetime = k.life;
    EXPECT_FLOAT_EQ(obj_damage(rocket, player, 1.0f, 0), 1.0f);
    EXPECT_EQ(rocket->lifetime, k.after);
  }
}

}  // namespace
