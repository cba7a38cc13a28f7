#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coll_fixture.h"
#include "engine/engine_state.h"
#include "engine/host_hooks.h"
#include "engine/player.h"
#include "engine/probe.h"
#include "engine/script_hooks.h"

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

}  // namespace
