/*
 * Runs players through slot building, selection, screen flashes, death in a pit and input, all in
 * a small two-sector level. Player objects are added first; Build then turns those present into
 * slots and selects the first. The input tests go on to start the input system, feed raw key
 * codes, poll, and call the player's input handler, whose result and thrust they check. Slots,
 * option words, key state and hooks are global, so the fixture and the tests put back what they
 * change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "coll_fixture.h"
#include "engine/actors.h"
#include "engine/camera.h"
#include "engine/engine_state.h"
#include "engine/input.h"
#include "engine/player.h"
#include "engine/script_hooks.h"
#include "g3d/model.h"
#include "platform/input_devices.h"
#include "platform/screen_overlays.h"

namespace {

struct Broadcast {
  int32_t event, receiver_kind, receiver, sender_kind, sender;
};
// At namespace scope because the hook is a plain function. SetUp does not empty it; the test that
// uses it does.
std::vector<Broadcast> broadcasts;

void record_broadcast(int32_t event, int32_t receiver_kind, int32_t receiver, int32_t sender_kind, int32_t sender) {
  broadcasts.push_back({event, receiver_kind, receiver, sender_kind, sender});
}

class Player : public CollWorldTest {
 protected:
  void SetUp() override {
    CollWorldTest::SetUp();
    actors_install();
    player_install();
    ASSERT_NE(LoadFixture("two_sectors.wdl"), nullptr);
    // Tests switch on the developer bit in the global option word, so both words are saved here
    // and put back in TearDown.
    saved_option = eng_option_word;
    saved_mode = eng_mode_word;
  }
  void TearDown() override {
    // Runs after every test, so the input shutdown has to cope with tests that did not call
    // input_init.
    player_overlays_free();
    eng_option_word = saved_option;
    eng_mode_word = saved_mode;
    input_clear_handlers();
    input_shutdown();
    CollWorldTest::TearDown();
  }
  // Call before Build: a player added later would have no slot. The health of 100 differs from the
  // 75 of the pit test's template on purpose of telling them apart.
  GameObject* AddPlayer(Vec3 at, int sector) {
    GameObject* p = Body(OBJ_CLASS_PLAYER, at, sector, 1.0f, PHYS_GRAVITY | PHYS_THRUST);
    p->actor.health = 100.0f;
    return p;
  }
  // An ASSERT that fails here leaves only this helper; the calling test carries on.
  void Build() {
    player_slots_build(world_current);
    ASSERT_EQ(eng_entries.player_select_first(world_current), 1);
  }
  uint32_t saved_option = 0, saved_mode = 0;
};

TEST_F(Player, SixSlotsAtMostAndTheFirstSelected) {
  GameObject* players[7];
  // One player more than there are slots, at x 0.5 to 3.5. Slots go out in the order of adding, so
  // the seventh is the one left with a null slot.
  for (int i = 0; i < 7; ++i) players[i] = AddPlayer({0.5f + 0.5f * i, 1.0f, 0.25f}, 0);
  Build();
  EXPECT_EQ(player_slot_count, 6);
  EXPECT_EQ(players[6]->player_slot, nullptr);
  EXPECT_EQ(world_current->player, players[0]);
  EXPECT_FALSE(players[0]->flags & OBJ_INACTIVE_PLAYER);
  EXPECT_TRUE(players[1]->flags & OBJ_INACTIVE_PLAYER);
  EXPECT_TRUE(players[1]->flags & OBJ_HIDDEN);  // released
  EXPECT_NE(screen_overlay_values(player_current_slot->flash_overlay), nullptr);
  EXPECT_NE(screen_overlay_values(player_current_slot->tint_overlay), nullptr);
}

TEST_F(Player, GotoStartRefusesNumbersOutsideTheSlots) {
  GameObject* a = AddPlayer({1.0f, 1.0f, 0.25f}, 0);
  AddPlayer({6.0f, 2.0f, 0.25f}, 1);
  Build();
  // Moves the object to x 3, away from both starts (1 and 6), so a refused call can be seen to
  // have moved nothing.
  a->position = {3.0f, 3.0f, 0.25f};
  // With two slots the valid numbers are 0 and 1; 2 is the first past the count and 9 lies beyond
  // the limit of six.
  for (int32_t n : {-1, 2, 9}) EXPECT_FALSE(player_goto_start(a, n)) << n;
  EXPECT_EQ(a->position.x, 3.0f);
  EXPECT_TRUE(player_goto_start(a, 1));
  EXPECT_EQ(a->position.x, 6.0f);
  // The sector has to change along with the position, or the object would stand in room 1 while
  // still listed in room 0.
  EXPECT_EQ(a->sector, SectorAt(1));
}

TEST_F(Player, FlashFadesAndNeverClimbsOnShortFrames) {
  AddPlayer({1.0f, 1.0f, 0.25f}, 0);
  Build();
  // Levels are held to 0..1, so 2.0 becomes 1 and -1.0 becomes 0; in the next call the colour part
  // 300 is held to 255.
  player_flash_add(0.4f, 2.0f, -1.0f);
  player_flash_add_color(100, 300, 0);
  ScreenOverlay* o = screen_overlay_values(player_current_slot->flash_overlay);
  EXPECT_EQ(o->levels[1], 1.0f);  // held to the limit
  EXPECT_EQ(o->levels[2], 0.0f);
  EXPECT_EQ(o->color[1], 255);
  player_update(player_current_slot, 0.0001f);
  EXPECT_EQ(o->color[0], 100);  // a tiny step takes nothing
  player_update(player_current_slot, 0.1f);
  EXPECT_LT(o->color[0], 100);
  EXPECT_LT(o->levels[0], 0.4f);
  // Ten more seconds of fading must stop at exactly zero, with no step carrying a level or colour
  // below it.
  for (int i = 0; i < 100; ++i) player_update(player_current_slot, 0.1f);
  EXPECT_EQ(o->color[0], 0);
  EXPECT_EQ(o->levels[0], 0.0f);
}

TEST_F(Player, ThePitKillsAndTheRespawnUsesTheFirstStart) {
  GameObject* first = AddPlayer({1.0f, 1.0f, 0.25f}, 0);
  GameObject* second = AddPlayer({6.0f, 2.0f, 1.5f}, 1);
  Build();
  // Makes the playing slot differ from the first one, so the respawn place tells which start was
  // used.
  player_select(1);  // the second player plays; the first slot keeps its start
  player_overlays_create();
  eng_option_word |= ENG_OPTION_DEVELOPER;  // restarts allowed
  GameObject shape{};  // its template stands upright
  shape.motion_kind = OBJ_MOTION_PHYSICS;
  shape.phys.physics_flags = PHYS_UPRIGHT;
  shape.actor.health = 75.0f;
  second->template_ = &shape;
  // Cleared and hooked only after building and selecting, so that just the messages of the fall
  // and respawn are counted.
  broadcasts.clear();
  ScriptHooks hooks{};
  hooks.broadcast = record_broadcast;
  script_hooks_install(hooks);
  SectorAt(1)->sector_flags |= SECTOR_FALL_DIES;
  // In the air and falling at 10 units per second in a sector marked deadly to fall in: the state
  // that one update must turn into a death.
  second->contact_kind = 0;
  second->phys.velocity = {0.0f, 0.0f, -10.0f};
  player_update(player_current_slot, 0.05f);
  EXPECT_TRUE(second->class_flags & 0x400000u);
  EXPECT_TRUE(second->flags & OBJ_DEAD);
  // Two seconds of updates in steps of 0.05, enough for the death to run its course and the
  // restart to happen.
  for (int i = 0; i < 40; ++i) player_update(player_current_slot, 0.05f);
  EXPECT_FALSE(second->flags & OBJ_DEAD);  // respawned
  EXPECT_FALSE(second->class_flags & 0x400000u);
  EXPECT_EQ(second->position.x, first->player_slot->start_position.x);
  EXPECT_EQ(second->sector, SectorAt(0));
  // 75 is the template's health; the object itself began with 100, so the value must have come
  // from the template.
  EXPECT_EQ(second->actor.health, 75.0f);
  EXPECT_TRUE(second->phys.physics_flags & PHYS_UPRIGHT);
  EXPECT_FALSE(second->phys.physics_flags & (PHYS_ALIGN_GROUND | PHYS_ALIGNED));
  // Every instance hears of the respawn, the player as receiver and sender.
  ASSERT_EQ(broadcasts.size(), 1u);
  const Broadcast& b = broadcasts[0];
  EXPECT_EQ(b.event, kEventPlayerRespawned);
  EXPECT_EQ(b.receiver_kind, kScriptPartyObject);
  EXPECT_EQ(b.receiver, second->index);
  EXPECT_EQ(b.sender_kind, kScriptPartyObject);
  EXPECT_EQ(b.sender, second->index);
  script_hooks_reset();
  // The template is a local of this test, while the object lives until TearDown; the pointer would
  // otherwise dangle.
  second->template_ = nullptr;
  SectorAt(1)->sector_flags &= ~SECTOR_FALL_DIES;
}

TEST_F(Player, AReleasedSlotsObjectShowsItsTemplatesModelAndHides) {
  AddPlayer({1.0f, 1.0f, 0.25f}, 0);
  GameObject* other = AddPlayer({6.0f, 2.0f, 0.25f}, 1);
  Model own{}, shown{};
  GameObject shape{};
  shape.visual.type = G3D_INST_MODEL;
  shape.visual.resource = &shown;
  other->template_ = &shape;
  // Gives the object a model other than its template's, so that the release during Build has
  // something to undo.
  obj_set_model(other, &own);
  Build();
  EXPECT_EQ(other->visual.resource, &shown);
  EXPECT_TRUE(other->flags & OBJ_HIDDEN);
  other->template_ = nullptr;
}

TEST_F(Player, HoldingTheDebugActionBlocksWalking) {
  GameObject* p = AddPlayer({1.0f, 1.0f, 0.25f}, 0);
  Build();
  ASSERT_TRUE(input_init());
  // Set before the bindings are reset, because the debug binding is made only with the developer
  // option on.
  eng_option_word |= ENG_OPTION_DEVELOPER;
  input_reset_bindings();
  p->contact_kind = OBJ_ON_FACE;
  p->actor.actor_move_speed = 2.0f;
  input_dev_feed_key(200, true, false);  // Up
  input_dev_poll();
  // A result of 0 means the handler left normal walking in force; 1 means the debug action took
  // the input.
  EXPECT_EQ(player_input_handler(p, 0.05f), 0);
  EXPECT_GT(p->phys.thrust.y, 0.0f);
  // Cleared by hand so that thrust left from the first call is not mistaken for new thrust.
  p->phys.thrust = {0, 0, 0};
  // Up was not released and is still held, so the missing thrust below is due to the debug action.
  input_dev_feed_key(14, true, false);  // Backspace: debug
  input_dev_poll();
  EXPECT_EQ(player_input_handler(p, 0.05f), 1);
  EXPECT_EQ(p->phys.thrust.y, 0.0f);
  input_dev_clear();
}

// With the debug action held the forward action pulls the debug orbit camera
// in, never nearer than the object's height, and it faces the object.
TEST_F(Player, TheOrbitDistanceCannotFallBelowTheObjectsHeight) {
  GameObject* p = AddPlayer({1.0f, 1.0f, 0.25f}, 0);
  Build();
  ASSERT_TRUE(input_init());
  eng_option_word |= ENG_OPTION_DEVELOPER;  // the debug binding
  input_reset_bindings();
  input_dev_feed_key(14, true, false);   // Backspace: debug
  input_dev_feed_key(200, true, false);  // Up: pull in
  // Starts far above any real distance so that the first comparison passes; after that the camera
  // may stay or come closer but not move away.
  float last = 1e9f;
  for (int i = 0; i < 60; ++i) {
    input_dev_poll();
    EXPECT_EQ(player_input_handler(p, 0.05f), 1);
    // The placement is relative to the object, so the length of the translation is the orbit
    // distance.
    const Vec3& t = cam_debug_placement.translation;
    float distance = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
    EXPECT_LE(distance, last + 1e-5f);
    last = distance;
  }
  EXPECT_NEAR(last, p->height, 1e-5f);
  const Vec3& f = cam_debug_placement.y_row;
  const Vec3& d = cam_orbit_direction;
  // Two unit vectors with a dot product of -1 point in opposite directions.
  EXPECT_NEAR(f.x * d.x + f.y * d.y + f.z * d.z, -1.0f, 1e-4f);  // looks back at the object
  input_dev_clear();
}

// Walking on the ground (physics 0x3): the thrust (speed + bonus) against the
// ground friction g settles the speed at (speed + bonus) / g.
TEST_F(Player, TheWalkSettlesAtTheSpeedOverTheGroundFriction) {
  Face* floor = FaceOf(0, {0.0f, 0.0f, 1.0f});
  ASSERT_NE(floor, nullptr);
  floor->face_flags |= 0x1;  // a floor the ground drop stands bodies on
  GameObject* p = AddPlayer({2.0f, 0.5f, 0.25f}, 0);
  p->phys.physics_flags = PHYS_GRAVITY | PHYS_THRUST;
  p->phys.ground_friction = 4.0f;
  p->actor.actor_move_speed = 3.0f;
  p->actor.speed_bonus = 1.0f;
  Build();
  ASSERT_TRUE(input_init());
  input_reset_bindings();
  // Puts the body in contact with the floor first; the friction that limits the speed acts on the
  // ground.
  obj_stand_on_face(p, floor, 1);
  input_dev_feed_key(200, true, false);  // Up, held
  for (int i = 0; i < 45; ++i) {  // 1.5 s
    input_dev_poll();
    // The handler sets the thrust and the object update then turns it into motion, so the input
    // comes first in every step.
    player_input_handler(p, 0.033f);
    obj_update_all(0.033f, 33);
  }
  EXPECT_EQ(p->contact_kind, OBJ_ON_FACE);
  // Thrust 3 + 1 over friction 4 gives a speed of 1, checked to 5 percent. After about 1.5 s the
  // part still lacking is near e^-6, or 0.3 percent, well inside that.
  EXPECT_NEAR(p->phys.velocity.y, (3.0f + 1.0f) / 4.0f, 0.05f * (3.0f + 1.0f) / 4.0f);
  input_dev_clear();
  floor->face_flags &= ~0x1u;
}

}  // namespace
