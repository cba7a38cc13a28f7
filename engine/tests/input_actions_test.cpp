/*
 * Tests how keys and controls are bound to actions and how device state becomes action values.
 * Bindings are checked by writing them all out as text and comparing that with tables, and values
 * by feeding made-up device input, polling, and then reading the actions. The last test drives the
 * per-frame update, which counts idle time and runs the handler chain. Input state is global, so
 * the fixture restarts it around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/world.h"
#include "platform/input_devices.h"

namespace {

class InputActions : public ::testing::Test {
 protected:
  void SetUp() override {
    // input_init answers false when input is already started, so an earlier start has to be undone
    // before the assertion below.
    input_shutdown();
    ASSERT_TRUE(input_init());
    saved_option = eng_option_word;
    clock_rate = 1.0f;
  }
  void TearDown() override {
    input_clear_handlers();
    input_shutdown();
    eng_option_word = saved_option;
    clock_rate = 0.0f;
    world_current = nullptr;
  }
  // Every action's bindings as "action: code/flags[xscale] ..." lines.
  static std::string dump() {
    std::string out;
    for (int32_t a = 0; a < INPUT_ACTION_COUNT; ++a) {
      const InputAction& act = input_actions[a];
      // Actions without bindings are left out, which is why the action numbers in the tables have
      // gaps.
      if (act.binding_count == 0) continue;
      out += std::to_string(a) + ":";
      for (uint32_t n = 0; n < act.binding_count; ++n) {
        const InputBinding& b = act.bindings[n];
        // Flags print as a decimal sum: 29 is 1 + 4 + 8 + 16, a negated relative control with the
        // relative mark, and 25 is the same without the negation.
        out += " " + std::to_string(b.code) + "/" + std::to_string(b.binding_flags);
        // The scale is cut to three characters, not rounded, so 0.45 would show as x0.4. A scale
        // of zero prints nothing.
        if (b.scale != 0.0f) out += "x" + std::to_string(b.scale).substr(0, 3);
      }
      out += "\n";
    }
    return out;
  }
  uint32_t saved_option = 0;
};

// The tables written out by hand: key bindings carry flag 2, negated ones 6;
// control bindings 1 (5 negated), relative ones 8 with the relative mark 0x10.
const char kPlayerDefaults[] =
    "0: 200/2 208/6 72/2 80/6 1/5\n"
    "1: 203/2 205/6 75/2 77/6 0/5 12/29x0.4\n"
    "2: 79/6 81/2 264/6 266/2\n"
    "3: 184/2 56/2\n"
    "4: 78/2 45/2 259/2\n"
    "7: 42/2 54/2\n"
    "8: 201/2 18/2 209/6 46/6 265/6 267/2 13/25x0.3 14/1x4.0\n"
    "9: 199/2 32/2 76/2\n"
    "10: 256/2\n"
    "11: 257/2\n"
    "12: 57/2 82/2 258/2\n"
    "13: 30/2 38/2 71/2\n"
    "14: 31/2 19/2 73/2\n"
    "15: 2/2\n16: 3/2\n17: 4/2\n18: 5/2\n19: 6/2\n20: 7/2\n21: 8/2\n22: 9/2\n23: 10/2\n"
    "24: 11/2\n"
    "36: 13/2\n"
    "37: 12/2\n"
    "38: 47/2\n";

// Developer mode: W and S on action 0 (S then taken by action 14), A and D on
// action 2 (taken by 13 and 9), the aim keys negated the other way, Backspace on 26.
const char kDeveloperDefaults[] =
    "0: 200/2 208/6 17/2 72/2 80/6 1/5\n"
    "1: 203/2 205/6 75/2 77/6 0/5 12/29x0.4\n"
    "2: 79/6 81/2 264/6 266/2\n"
    "3: 184/2 56/2\n"
    "4: 78/2 45/2 259/2\n"
    "7: 42/2 54/2\n"
    "8: 201/6 18/6 209/2 46/2 265/6 267/2 13/25x0.3 14/1x4.0\n"
    "9: 199/2 32/2 76/2\n"
    "10: 256/2\n"
    "11: 257/2\n"
    "12: 57/2 82/2 258/2\n"
    "13: 30/2 38/2 71/2\n"
    "14: 31/2 19/2 73/2\n"
    "15: 2/2\n16: 3/2\n17: 4/2\n18: 5/2\n19: 6/2\n20: 7/2\n21: 8/2\n22: 9/2\n23: 10/2\n"
    "24: 11/2\n"
    "26: 14/2\n"
    "36: 13/2\n"
    "37: 12/2\n"
    "38: 47/2\n";

TEST_F(InputActions, DefaultSetsMatchTheTables) {
  eng_option_word &= ~ENG_OPTION_DEVELOPER;
  input_reset_bindings();
  EXPECT_EQ(input_options, 0x24u);
  EXPECT_EQ(dump(), kPlayerDefaults);
  // The second reset starts from the player set and must replace it, since leftover bindings would
  // show up in the dump.
  eng_option_word |= ENG_OPTION_DEVELOPER;
  input_reset_bindings();
  EXPECT_EQ(dump(), kDeveloperDefaults);
}

TEST_F(InputActions, ModesAndBindability) {
  for (int32_t a : {0, 1, 2, 8}) EXPECT_EQ(input_action_modes[a], INPUT_MODE_ANALOG) << a;
  for (int32_t a : {3, 7, 9, 43}) EXPECT_EQ(input_action_modes[a], INPUT_MODE_DIGITAL) << a;
  // Actions without a mode cannot be bound, even though their numbers are in range.
  for (int32_t a : {44, 75}) {
    EXPECT_EQ(input_action_modes[a], 0u);
    EXPECT_EQ(input_bind_key(a, 30, 0), nullptr);
  }
  EXPECT_EQ(input_bind_key(-1, 30, 0), nullptr);
  EXPECT_EQ(input_bind_key(INPUT_ACTION_COUNT, 30, 0), nullptr);
  EXPECT_FALSE(input_init());  // once
}

// A key serves one action at a time, so binding key 30 to action 6 takes it away from action 5.
// The control and relative flags passed along are dropped, because input_bind_key stores a key
// binding.
TEST_F(InputActions, BindingAHeldKeyMovesItAndAFullActionRefuses) {
  ASSERT_NE(input_bind_key(5, 30, 0), nullptr);
  ASSERT_NE(input_bind_key(6, 30, INPUT_BIND_CONTROL | INPUT_BIND_RELATIVE), nullptr);
  EXPECT_EQ(input_actions[5].binding_count, 0u);
  EXPECT_EQ(input_actions[6].bindings[0].binding_flags, INPUT_BIND_CODE);
  // Codes 40 to 47 fill all eight places of action 7.
  for (uint32_t code = 40; code < 48; ++code) ASSERT_NE(input_bind_key(7, code, 0), nullptr);
  // The refusal has to come before the key is taken from its old action, or a failed bind would
  // lose the binding on action 6.
  EXPECT_EQ(input_bind_key(7, 30, 0), nullptr);  // a ninth
  EXPECT_EQ(input_actions[6].binding_count, 1u);  // left where it was
  // Removing the first binding moves the others down, so code 41 comes first and seven remain, in
  // places 0 to 6.
  input_unbind(7, 0);
  EXPECT_EQ(input_actions[7].bindings[0].code, 41u);
  input_unbind(7, 7);  // beyond the count: nothing
  EXPECT_EQ(input_actions[7].binding_count, 7u);
  // Code 41 is bound here as a key, so asking for a control of the same number must not remove it.
  input_unbind_code(INPUT_BIND_CONTROL, 41);  // kinds must share a bit
  EXPECT_EQ(input_actions[7].binding_count, 7u);
  input_unbind_code(INPUT_BIND_CODE, 41);
  EXPECT_EQ(input_actions[7].bindings[0].code, 42u);
}

TEST_F(InputActions, PadMuteSilencesAxesAndButtonsButNotTheMouse) {
  input_reset_bindings();  // options 0x24: the pad is muted
  ASSERT_TRUE(input_dev_acquire());
  input_dev_feed_axis(1, -1.0f);
  input_dev_feed_key(259, true, false);
  input_dev_feed_mouse(64.0f, -32.0f);  // right and up
  input_dev_poll();
  EXPECT_EQ(input_action_value(0), 0.0f);
  EXPECT_FALSE(input_action_pressed(4, nullptr));
  EXPECT_LT(input_action_value(1), 0.0f);  // mouse right turns, negated
  EXPECT_GT(input_action_axis_sum(8), 0.0f);
  // The mute applies when an action is read, not when the devices are polled: clearing the bit
  // changes the answers without another poll.
  input_options &= ~INPUT_OPT_NO_PAD;
  // Axis 1 is bound negated to action 0, so the -1 fed in reads as +1.
  EXPECT_EQ(input_action_value(0), 1.0f);
  EXPECT_TRUE(input_action_pressed(4, nullptr));
  input_dev_release();
}

TEST_F(InputActions, ValuesSaturateScaleZeroIsOneAndSumsAreNotClamped) {
  input_bind_key(1, 203, 0);
  input_bind_key(1, 75, 0);
  input_bind_key(5, 30, 0);
  // A stored scale of zero counts as 1, so the held key still gives the full value below.
  input_actions[5].bindings[0].scale = 0.0f;
  input_bind_key(6, 31, INPUT_BIND_NEGATED)->scale = 0.5f;
  input_dev_feed_key(203, true, false);
  input_dev_feed_key(75, true, false);
  input_dev_feed_key(30, true, false);
  input_dev_feed_key(31, true, false);
  input_dev_poll();
  // Two held keys add up to 2. The value is clamped to 1, while input_action_sum returns the 2
  // unclamped.
  EXPECT_EQ(input_action_value(1), 1.0f);  // both press the same way
  EXPECT_EQ(input_action_sum(1), 2.0f);
  EXPECT_EQ(input_action_value(5), 1.0f);
  EXPECT_EQ(input_action_value(6), -0.5f);
  int32_t presses = 0;
  EXPECT_TRUE(input_action_pressed(1, &presses));
  EXPECT_EQ(presses, 2);
}

GameObject player;
int32_t calls[2];
// The comma counts the call and then returns 1, which consumes the input and ends the chain;
// second_handler returns 0 and lets it go on.
int32_t first_handler(GameObject*, float) { return ++calls[0], 1; }
int32_t second_handler(GameObject*, float) { return ++calls[1], 0; }

TEST_F(InputActions, UpdateCountsIdleTimeAndRunsTheChainUntilConsumed) {
  World world{};
  world.player = &player;
  world_current = &world;
  calls[0] = calls[1] = 0;
  input_add_handler(second_handler);
  input_add_handler(first_handler);
  input_add_handler(second_handler);
  // Three handlers are in already, so five of these fit and the rest are dropped.
  for (int i = 0; i < INPUT_MAX_HANDLERS; ++i) input_add_handler(second_handler);  // beyond 8: ignored
  input_update(0.016f, 16);  // not acquired: nothing
  EXPECT_EQ(calls[0], 0);
  input_acquire();
  input_dev_poll();
  input_update(0.016f, 16);
  input_update(0.016f, 16);
  EXPECT_EQ(input_idle_ms, 32u);
  // Handlers run in the order they were added. Each update calls second_handler, then
  // first_handler, which stops the chain before the later entries, so two updates leave both
  // counts at 2.
  EXPECT_EQ(calls[0], 2);
  EXPECT_EQ(calls[1], 2);
  input_dev_feed_key(57, true, false);
  input_update(0.016f, 16);  // this poll takes the key
  input_update(0.016f, 16);
  EXPECT_EQ(input_idle_ms, 0u);
  player.flags |= OBJ_DEAD;  // a dead player's idle time stands still
  input_dev_feed_key(57, false, false);
  input_update(0.016f, 16);
  input_update(0.016f, 16);
  // Two updates without a key would have made this 32 for a living player.
  EXPECT_EQ(input_idle_ms, 0u);
  // The player object is shared by the whole file, so its dead flag must not stay set.
  player.flags = 0;
  EXPECT_TRUE(input_release());
  EXPECT_FALSE(input_release());
}

}  // namespace
