/*
 * Drives the use action and checks which event reaches which object or face, and when. A use looks
 * along the user's view for something whose event bits, supplied by a script hook, match the masks
 * or ability in the global probe state; the best match is sent as an event, and a spoken line
 * answers when nothing fits. If the user has a clip for the action, the event waits for the clip's
 * use point and the player's controls are held meanwhile. Recording hooks collect the events and
 * lines in globals, which SetUp empties.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "clip_text.h"
#include "coll_fixture.h"
#include "engine/actors.h"
#include "engine/anim_sets.h"
#include "engine/engine_state.h"
#include "engine/host_hooks.h"
#include "engine/player.h"
#include "engine/probe.h"
#include "engine/script_hooks.h"
#include "g3d/anim_player.h"
#include "g3d/model.h"

namespace {

struct Sent {
  GameObject* object;
  Face* face;
  int32_t event;
};
std::vector<Sent> sent;
std::vector<std::string> spoken;
uint32_t object_bits = 0;
const GameObject* bits_owner = nullptr;

void record_object_event(GameObject* object, GameObject*, int32_t event) { sent.push_back({object, nullptr, event}); }
void record_face_event(Face* face, GameObject*, int32_t event) { sent.push_back({nullptr, face, event}); }
// Only bits_owner offers anything; other objects and bare faces answer 0, so a test picks its one
// usable object by setting bits_owner and object_bits.
uint32_t bits_of(const GameObject* object, const Face*) { return object == bits_owner ? object_bits : 0; }
int32_t record_speak(int32_t, const char* key, int32_t) {
  spoken.push_back(key);
  return 0;
}

class Probe : public CollWorldTest {
 protected:
  void SetUp() override {
    CollWorldTest::SetUp();
    ASSERT_NE(LoadFixture("two_sectors.wdl"), nullptr);
    sent.clear();
    spoken.clear();
    object_bits = 0;
    ScriptHooks hooks{};
    hooks.object_event = record_object_event;
    hooks.face_event = record_face_event;
    hooks.use_event_bits = bits_of;
    script_hooks_install(hooks);
    host_hooks_set_speak_line(record_speak);
    probe = {};
    saved_option = eng_option_word;
    // Developer mode bypasses the masks and sends without waiting for a clip, so the tests start
    // with it off and turn it on where they need it.
    eng_option_word &= ~ENG_OPTION_DEVELOPER;
    user = Place(OBJ_CLASS_PLAYER, {1.0f, 2.0f, 1.0f}, 0, 0.25f, 1.0f);  // looks along +y
    target = Place(OBJ_CLASS_PROP, {1.0f, 2.8f, 1.0f}, 0, 0.2f, 0.2f);
    target->flags |= OBJ_SCRIPTED;
    bits_owner = target;
  }
  void TearDown() override {
    host_hooks_set_speak_line(nullptr);
    script_hooks_reset();
    eng_option_word = saved_option;
    probe = {};
    CollWorldTest::TearDown();
  }
  GameObject* user = nullptr;
  GameObject* target = nullptr;
  uint32_t saved_option = 0;
};

TEST_F(Probe, ModesSwapToTheMaskThatExists) {
  // Mode 2 goes by mask a and mode 1 by mask b. If the mask asked for is empty and the other is
  // not, the use takes the other, so both calls here send event 1.
  probe.mask_b = PROBE_BIT_USE;
  object_bits = PROBE_BIT_USE;
  probe_use(user, 2);  // only mask b: behaves as mode 1
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].object, target);
  EXPECT_EQ(sent[0].event, 1);
  probe.mask_b = 0;
  probe.mask_a = PROBE_BIT_USE;
  probe_use(user, 1);  // only mask a: behaves as mode 2
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(Probe, ModeZeroNeedsItsAbilityAndElseSpeaks) {
  object_bits = PROBE_BIT_EVENT47;
  // Both masks are empty and the ability is missing, so the matching bit on the target is not
  // enough: one line is spoken and no event goes out.
  probe_use(user, 0);
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_TRUE(spoken[0] == PROBE_LINE_NOTHING_A || spoken[0] == PROBE_LINE_NOTHING_B);
  probe.ability = PROBE_ABILITY_MODE0;
  probe_use(user, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, 47);
}

TEST_F(Probe, PriorityAndDeveloperMode) {
  probe.mask_a = PROBE_BIT_USE | PROBE_BIT_EVENT44;
  object_bits = PROBE_BIT_USE | PROBE_BIT_EVENT44;
  probe_use(user, 2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, 44);
  // The first argument is what the object offers, the second what the user may do. Without a
  // shared bit the answer is 0; developer mode ignores the second argument and gives 46, but still
  // cannot pick from an object that offers nothing.
  EXPECT_EQ(probe_pick_event(PROBE_BIT_EVENT46, PROBE_BIT_USE), 0);
  eng_option_word |= ENG_OPTION_DEVELOPER;
  EXPECT_EQ(probe_pick_event(PROBE_BIT_EVENT46, PROBE_BIT_USE), 46);
  EXPECT_EQ(probe_pick_event(0, 0xFFFFFFFFu), 0);
}

TEST_F(Probe, AnObjectWithoutWantedEventsDoesNotStopTheRay) {
  GameObject* near = Place(OBJ_CLASS_PROP, {1.0f, 2.4f, 1.0f}, 0, 0.1f, 0.1f);
  near->flags |= OBJ_SCRIPTED;  // scripted, but handles no use event
  probe.mask_a = PROBE_BIT_USE;
  object_bits = PROBE_BIT_USE;
  probe_use(user, 2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].object, target);
}

TEST_F(Probe, AUseWithAValueNeedsTheTakeBit) {
  object_bits = PROBE_BIT_WITH_VALUE;
  player_current_object = user;
  probe_use_with_value(user, 7);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(spoken.size(), 1u);
  // The object offers PROBE_BIT_WITH_VALUE, but the user's mask needs the different bit
  // PROBE_BIT_TAKE. Event 48 is then sent and the value is kept in probe.value.
  probe.mask_a = PROBE_BIT_TAKE;
  probe_use_with_value(user, 7);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, 48);
  EXPECT_EQ(probe.value, 7);
  player_current_object = nullptr;
}

TEST_F(Probe, TwoHoldsReleaseOnlyAfterBothEnds) {
  player_current_object = user;
  user->phys.thrust = {1.0f, 1.0f, 0.0f};
  // Holds are counted: the first stops the thrust and sets 0x200000 on the player, and the flag
  // goes only when the count is back at 0. A level start drops open holds without a matching end.
  EXPECT_EQ(probe_busy_begin(), 1);
  EXPECT_EQ(probe_busy_begin(), 2);
  EXPECT_TRUE(user->class_flags & 0x200000u);
  EXPECT_EQ(user->phys.thrust.x, 0.0f);
  EXPECT_EQ(probe_busy_end(), 1);
  EXPECT_TRUE(user->class_flags & 0x200000u);
  EXPECT_EQ(probe_busy_end(), 0);
  EXPECT_FALSE(user->class_flags & 0x200000u);
  probe_busy_begin();
  probe.mask_a = PROBE_BIT_USE;
  probe_level_start();
  EXPECT_EQ(probe.hold_count, 0);
  EXPECT_FALSE(user->class_flags & 0x200000u);
  EXPECT_EQ(probe.mask_a, PROBE_BIT_USE);  // the masks stay
  player_current_object = nullptr;
}

// The shared wall beside the doorway does not stop the ray: the scripted
// object just behind it, in the other room and within the reach, is found.
TEST_F(Probe, AnObjectJustBehindAWallIsFound) {
  Matrix34 east = g3d_matrix_identity;
  east.x_row = {0.0f, -1.0f, 0.0f};
  east.y_row = {1.0f, 0.0f, 0.0f};  // looks along +x
  Vec3 at{3.5f, 0.6f, 1.0f}, behind{4.3f, 0.6f, 1.0f};  // the doorway spans y 1..3
  obj_place(user, &at, &east);
  Vec3 far{1.0f, 3.5f, 1.0f};
  obj_place(target, &far, nullptr);  // out of the way
  // The wall is at x = 4, so the object lies 0.8 ahead of the user, as far as the fixture's target
  // does, but with solid wall between.
  GameObject* other = Place(OBJ_CLASS_PROP, behind, 1, 0.2f, 0.2f);
  other->flags |= OBJ_SCRIPTED;
  bits_owner = other;
  probe.mask_a = PROBE_BIT_USE;
  object_bits = PROBE_BIT_USE;
  probe_use(user, 2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].object, other);
}

// Another actor's use: event 1 to the first scripted object along its short
// trace (pick-ups passed over), or to the first hooked face.
TEST_F(Probe, AnActorsUseTraceSendsEventOne) {
  user->klass = OBJ_CLASS_CREATURE;
  user->radius = 1.0f;  // the trace reaches 0.95 ahead
  GameObject* pickup = Place(OBJ_CLASS_PICKUP, {1.0f, 2.4f, 1.0f}, 0, 0.1f, 0.1f);
  pickup->flags |= OBJ_SCRIPTED;
  obj_use(user);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].object, target);
  EXPECT_EQ(sent[0].event, 1);
  Face* wall = FaceOf(0, {0.0f, -1.0f, 0.0f});  // the north wall at y = 4
  ASSERT_NE(wall, nullptr);
  wall->face_flags |= FACE_HOOKED;
  // The wall at y = 4 is 0.7 ahead, inside the reach of 0.95, and x = 3 keeps the objects at x = 1
  // out of the trace.
  Vec3 near_wall{3.0f, 3.3f, 1.0f};
  obj_place(user, &near_wall, nullptr);
  sent.clear();
  obj_use(user);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].face, wall);
  user->radius = 0.25f;  // too short to reach it
  sent.clear();
  obj_use(user);
  EXPECT_TRUE(sent.empty());
  wall->face_flags &= ~FACE_HOOKED;
}

// The user plays its use clips: slot 9 (mode 2) has a use point at 1 s, slot
// 10 (mode 1) none; both are 2 s long and stop at their end.
class ProbeClip : public Probe {
 protected:
  // Members rather than locals of SetUp, because the user's visual is bound to them for the whole
  // test.
  Model model{};
  ModelNode node{};
  void SetUp() override {
    Probe::SetUp();
    ASSERT_EQ(aset_init(), 1);
    ASSERT_EQ(aset_alloc(world_current, 2), 1);
    ASSERT_EQ(aset_clips_alloc(world_current, 4), 1);
    std::ofstream((folder / "point.kfa").string()) << clip_text(2, {{1.0f, 16}});
    std::ofstream((folder / "bare.kfa").string()) << clip_text(2);
    std::ofstream((folder / "user.ans").string()) << "action_9 point.kfa 0x12\naction_10 bare.kfa 0x12\n";
    user->animset = aset_get("user.ans");
    ASSERT_NE(user->animset, nullptr);
    node.mesh_index = -1;
    model.nodes = &node;
    model.node_count = 1;
    ASSERT_EQ(g3d_inst_bind_model(&user->visual, &model), 1);
    ASSERT_NE(g3d_anim_create_player(&user->visual), nullptr);
    aset_state_create(user);
    player_current_object = user;
    probe.mask_a = probe.mask_b = PROBE_BIT_USE;
    object_bits = PROBE_BIT_USE;
  }
  void TearDown() override {
    // Freed before the base TearDown, while the user is still there; the animation sets go last,
    // after the world that uses them.
    aset_state_free(user);
    player_current_object = nullptr;
    Probe::TearDown();
    aset_shutdown();
  }
  void Play(float seconds) {
    // Adding 0.5 rounds to the nearest step, so 1.5 s gives 15 updates of 0.1 s even if the
    // product falls just short of 15.
    for (int i = 0; i < int(seconds * 10.0f + 0.5f); ++i) g3d_anim_update(user->visual.player, 0.1f);
  }
  bool Held() const { return (user->class_flags & 0x200000u) != 0; }
};

TEST_F(ProbeClip, TheEventWaitsForTheUsePointAndHoldsTheControlsUntilThen) {
  probe_use(user, 2);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(probe.anim_running);
  EXPECT_TRUE(Held());
  // 1.5 s is past the use point at 1 s but short of the end at 2 s: the event is out and the
  // controls are free, yet the clip is still running.
  Play(1.5f);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].object, target);
  EXPECT_FALSE(Held());
  EXPECT_EQ(probe.hold_count, 0);
  probe_use(user, 2);  // the clip still runs: no new use
  Play(1.0f);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_FALSE(probe.anim_running);
  eng_option_word |= ENG_OPTION_DEVELOPER;  // developer mode sends at once
  probe_use(user, 2);
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_FALSE(probe.anim_running);
}

TEST_F(ProbeClip, AClipWithoutAUsePointOrHeldAtItsEndReleasesOnlyItsOwnHold) {
  probe_busy_begin();  // a dialogue hold stays
  for (uint32_t end_flags : {0x12u, 0x14u}) {  // stops at its end; holds its last frame
    user->animset->modes[0][10].flags = end_flags;
    probe_use(user, 1);
    EXPECT_EQ(probe.hold_count, 2) << end_flags;
    Play(2.5f);
    // At 2.5 s the 2 s clip is over. Both kinds of ending must leave the same state: no pending
    // event, and a count of 1 for the hold taken before the loop.
    probe_check_held_clip(user);  // the player's frame
    EXPECT_FALSE(probe.anim_running) << end_flags;
    EXPECT_EQ(probe.event, 0);
    EXPECT_EQ(probe.hold_count, 1);
    EXPECT_TRUE(Held());
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(probe_busy_end(), 0);
  EXPECT_FALSE(Held());
  probe_use(user, 1);  // a later use plays again
  EXPECT_TRUE(probe.anim_running);
}

TEST_F(ProbeClip, ATargetReleasedBeforeTheUsePointGetsNothing) {
  probe_use(user, 2);
  // The target goes away after it was chosen but before the event is due. The use point then sends
  // nothing, but it must still release the hold.
  obj_release(target);
  Play(1.5f);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(Held());
}

}  // namespace
