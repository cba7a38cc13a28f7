/*
 * Tests the item kinds and each player's state for them: counts, enabling, timers, events and the
 * text table that defines kinds. The kinds are global and the state sits in the player's slot, so
 * a test defines kinds first and then works on the player. Script hooks are replaced by recorders,
 * and a test reads the sent list to see which events went out, to whom and from whom. The game
 * clock is set by hand, which makes the timer results exact.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/item_table.h"
#include "engine/items.h"
#include "engine/player.h"
#include "engine/script_hooks.h"

namespace {

// One record serves both send hooks; r1 stays 0 for events sent without an amount.
struct Sent {
  int32_t event, receiver_kind, receiver_id, sender_kind, sender_id, hook;
  float r1;
};
std::vector<Sent> sent;
float answer = kScriptNoAnswer;
// These made-up addresses only tell the two scripts apart; the recorders compare them and never
// follow them.
ScriptInstance* const kScriptA = reinterpret_cast<ScriptInstance*>(0x1000);
ScriptInstance* const kScriptB = reinterpret_cast<ScriptInstance*>(0x2000);

void record_send(ScriptInstance*, int32_t event, int32_t rk, int32_t rid, int32_t sk, int32_t sid, int32_t hook) {
  sent.push_back({event, rk, rid, sk, sid, hook, 0.0f});
}
float record_send_real(ScriptInstance* script, int32_t event, int32_t rk, int32_t rid, int32_t sk, int32_t sid,
                       int32_t hook, float r1, float, float, float) {
  sent.push_back({event, rk, rid, sk, sid, hook, r1});
  // Only script B can answer, so a test can put a silent item and an answering one into the same
  // broadcast.
  return script == kScriptB ? answer : kScriptNoAnswer;
}
std::vector<std::string> created;
ScriptInstance* record_create(const char* name, int32_t marks) {
  created.push_back(std::string(name) + "/" + std::to_string(marks));
  return kScriptA;
}

class Items : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kinds are global and would otherwise carry over from the test before.
    attr_clear_kinds();
    sent.clear();
    created.clear();
    answer = kScriptNoAnswer;
    ScriptHooks hooks{};
    hooks.send = record_send;
    hooks.send_real = record_send_real;
    hooks.instance_create = record_create;
    script_hooks_install(hooks);
    slot = {};
    // A timer_next of -1 means that no timer is running; zero would be a time already past.
    for (ItemState& s : slot.items) s = {0.0f, 0, -1.0f, -1.0f, -1.0f};
    player = {};
    player.index = 7;
    player.player_slot = &slot;
    clock_game_s = 10.0f;
  }
  void TearDown() override {
    script_hooks_reset();
    attr_clear_kinds();
    clock_game_s = 0.0f;
  }
  PlayerSlot slot;
  GameObject player;
};

// An event goes out only when the clamped count differs from the old one. Adding 150 moves 0 to
// 100 and sends one; adding 5 or setting 100 changes nothing; setting -4 moves the count to 0 and
// sends the second.
TEST_F(Items, CountsClampAndFireOnlyWhenTheyMove) {
  attr_define(3, kScriptA, "fuel", 0.0f, 100.0f, 0);
  EXPECT_EQ(attr_add(&player, 3, 150.0f), 100.0f);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, kEventItemCountChanged);
  EXPECT_EQ(sent[0].sender_kind, kScriptPartyObject);
  EXPECT_EQ(sent[0].sender_id, 7);
  EXPECT_EQ(sent[0].hook, 3);
  EXPECT_TRUE(slot.items[3].state_flags & ITEM_CHANGED);
  EXPECT_EQ(attr_add(&player, 3, 5.0f), 100.0f);  // at the maximum: nothing moved
  EXPECT_EQ(attr_set(&player, 3, 100.0f), 100.0f);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(attr_set(&player, 3, -4.0f), 0.0f);
  EXPECT_EQ(sent.size(), 2u);
}

// Kinds 0 and 49 are the ends of the valid range, so -1 and 50 must be refused when defined as
// well as when used. Number 5 is in range but undefined, and loner has no player slot.
TEST_F(Items, UndefinedKindsOutOfRangeNumbersAndSlotlessObjectsAreInert) {
  attr_define(0, kScriptA, "a", 0.0f, 10.0f, ITEM_ENABLED_AT_INIT);
  attr_define(49, kScriptA, "b", 0.0f, 10.0f, ITEM_ENABLED_AT_INIT);
  attr_define(-1, kScriptA, "x", 0.0f, 10.0f, 0);
  attr_define(50, kScriptA, "x", 0.0f, 10.0f, 0);
  GameObject loner{};
  for (int32_t n : {-1, 50, 5}) {
    EXPECT_EQ(attr_set(&player, n, 3.0f), 0.0f) << n;
    EXPECT_EQ(attr_get(&player, n), 0.0f) << n;
    EXPECT_EQ(attr_max(&player, n), 0.0f) << n;
    attr_set_enabled(&player, n, true);
    EXPECT_FALSE(attr_is_enabled(&player, n)) << n;
    EXPECT_FALSE(attr_use(&player, n)) << n;
    EXPECT_FALSE(attr_start_timer(&player, kScriptA, 1.0f, n)) << n;
    EXPECT_EQ(attr_kind_if_held(&player, n), nullptr) << n;
    attr_kind_add_flags(&player, n, ITEM_LISTED);
  }
  EXPECT_EQ(attr_kind(-1), nullptr);
  EXPECT_EQ(attr_kind(50), nullptr);
  EXPECT_EQ(attr_set(&loner, 0, 3.0f), 0.0f);
  EXPECT_EQ(attr_kind_if_held(&loner, 0), nullptr);
  // Being held here takes a defined kind and a player slot, not an enabled item: kind 49 was never
  // enabled on this player.
  EXPECT_EQ(attr_kind_if_held(&player, 49), &item_kinds[49]);
  EXPECT_EQ(attr_nth_listed(0), -1);
  EXPECT_TRUE(sent.empty());
}

TEST_F(Items, UsesWaitForTheTimerAndNeedAnEnabledScriptedKind) {
  attr_define(2, kScriptA, "tool", 0.0f, 1.0f, 0);
  attr_define(4, nullptr, "plain", 0.0f, 1.0f, 0);
  EXPECT_FALSE(attr_use(&player, 2));  // not enabled
  attr_set_enabled(&player, 2, true);
  attr_set_enabled(&player, 4, true);
  EXPECT_TRUE(attr_use(&player, 2));  // timer_next -1: never blocks
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, kEventUse);
  EXPECT_EQ(sent[0].receiver_kind, kScriptPartyItem);
  EXPECT_EQ(sent[0].receiver_id, 2);
  EXPECT_FALSE(attr_use(&player, 4));  // no script
  // At clock 10 the item is blocked until 12. The use is allowed again at exactly 12, not only
  // after it.
  slot.items[2].timer_next = 12.0f;
  EXPECT_FALSE(attr_use(&player, 2));
  clock_game_s = 12.0f;
  EXPECT_TRUE(attr_use(&player, 2));
}

TEST_F(Items, TimersFireByPeriodAndAZeroPeriodNever) {
  attr_define(6, kScriptA, "clock", 0.0f, 1.0f, ITEM_TIMER_EVENTS);
  attr_define(7, kScriptA, "quiet", 0.0f, 1.0f, 0);  // no timer events
  // The old due time 5 lies before the clock's 10, so starting the timer first sends the overdue
  // event and then sets the next one to 10 + 2 = 12.
  slot.items[6].timer_next = 5.0f;  // due: fires at once
  EXPECT_TRUE(attr_start_timer(&player, kScriptB, 2.0f, 6));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, kEventItemTimer);
  EXPECT_EQ(slot.items[6].timer_next, 12.0f);
  attr_start_timer(&player, kScriptA, 2.0f, 7);
  // Overdue as well, but kind 7 lacks ITEM_TIMER_EVENTS, so the update must send nothing for it.
  slot.items[7].timer_next = 0.0f;
  clock_game_s = 12.5f;
  attr_update_timers(&player, 0.5f);
  EXPECT_EQ(sent.size(), 2u);  // kind 6 only
  // The next time counts from the clock and not from the missed due time: 12.5 + 2 = 14.5, where
  // counting from 12 would give 14.
  EXPECT_EQ(slot.items[6].timer_next, 14.5f);
  // Stopping returns the time since the timer was started, 12.5 - 10 = 2.5, and not the 2.0 left
  // until 14.5.
  EXPECT_FLOAT_EQ(attr_stop_timer(&player, nullptr, 6), 2.5f);
  EXPECT_EQ(slot.items[6].timer_next, -1.0f);
  EXPECT_EQ(attr_stop_timer(&player, nullptr, 6), 0.0f);  // not running
  // With a period of zero the timer must not fire on each update; three updates over three seconds
  // send nothing more.
  attr_start_timer(&player, kScriptA, 0.0f, 6);
  for (int i = 0; i < 3; ++i) {
    clock_game_s += 1.0f;
    attr_update_timers(&player, 1.0f);
  }
  EXPECT_EQ(sent.size(), 2u);
}

// The amount passes through the enabled kinds whose flags match the mask. A script that gives no
// answer leaves it as it was, and an answer replaces it: 30 stays 30 past the silent kind and
// becomes 12 at the shield.
TEST_F(Items, BroadcastTakesAnswersAndNoAnswerKeepsTheAmount) {
  attr_define(1, kScriptA, "silent", 0.0f, 1.0f, ITEM_DAMAGE | ITEM_ENABLED_AT_INIT);  // never answers
  attr_define(2, kScriptB, "shield", 0.0f, 1.0f, ITEM_DAMAGE | ITEM_ENABLED_AT_INIT);
  attr_define(3, kScriptB, "other", 0.0f, 1.0f, ITEM_ENABLED_AT_INIT);  // outside the mask
  attr_init_object(&player);
  // Drops whatever enabling the items has sent, so that the count below covers the broadcast
  // alone.
  sent.clear();
  EXPECT_EQ(attr_broadcast_event(&player, kScriptPartyObject, 4, kEventDamage, ITEM_DAMAGE, 30.0f, 1, 0, 0), 30.0f);
  EXPECT_EQ(sent.size(), 2u);  // kinds 1 and 2
  answer = 12.0f;
  EXPECT_EQ(attr_broadcast_event(&player, kScriptPartyObject, 4, kEventDamage, ITEM_DAMAGE, 30.0f, 1, 0, 0), 12.0f);
  EXPECT_EQ(sent.back().r1, 30.0f);  // the silent kind kept it for the shield
  attr_set_enabled(&player, 2, false);
  // A disabled shield is not asked, so its answer of 12 no longer counts.
  EXPECT_EQ(attr_broadcast_event(&player, kScriptPartyObject, 4, kEventDamage, ITEM_DAMAGE, 30.0f, 1, 0, 0), 30.0f);
}

// The order follows the kind number and not the order of definition: kind 9 is defined first but
// listed second, and the unlisted 5 is passed over.
TEST_F(Items, ListedKindsInOrder) {
  attr_define(9, nullptr, "c", 0, 1, ITEM_LISTED);
  attr_define(2, nullptr, "a", 0, 1, ITEM_LISTED);
  attr_define(5, nullptr, "b", 0, 1, 0);
  EXPECT_EQ(attr_nth_listed(0), 2);
  EXPECT_EQ(attr_nth_listed(1), 9);
  EXPECT_EQ(attr_nth_listed(2), -1);
  EXPECT_EQ(attr_nth_listed(-1), -1);
}

TEST_F(Items, LevelResetClearsKindsOfFlag40EachLevel) {
  attr_define(30, nullptr, "key", 0, 1, ITEM_LEVEL_RESET | ITEM_ENABLED_AT_INIT);
  attr_define(20, nullptr, "fuel", 0, 100, ITEM_ENABLED_AT_INIT);
  slot.items[30].count = 1.0f;  // left over from before the program's first level
  slot.level_words[1] = 3;
  // Fuel comes out enabled, but the key does not, although both ask to be enabled at init: the
  // level reset flag takes precedence.
  attr_level_reset(&player);  // first call: every count from 0
  EXPECT_EQ(attr_get(&player, 30), 0.0f);
  EXPECT_FALSE(attr_is_enabled(&player, 30));
  EXPECT_TRUE(attr_is_enabled(&player, 20));
  EXPECT_EQ(slot.level_words[1], 0);
  // Two rounds show that the key is cleared at every level change and not just once, while fuel
  // keeps its 40 but loses its mark and its timer.
  for (int level = 0; level < 2; ++level) {
    attr_set_enabled(&player, 30, true);
    attr_set(&player, 30, 1.0f);
    attr_set(&player, 20, 40.0f);
    attr_set_marked(&player, 20, true);
    slot.items[20].timer_next = 99.0f;
    attr_level_reset(&player);
    EXPECT_EQ(attr_get(&player, 30), 0.0f);
    EXPECT_FALSE(attr_is_enabled(&player, 30));
    EXPECT_EQ(attr_get(&player, 20), 40.0f);  // kept from level to level
    EXPECT_FALSE(attr_is_marked(&player, 20));
    EXPECT_EQ(slot.items[20].timer_next, -1.0f);
  }
}

// Each call sends one event per enabled item, addressed to the player object. Only kind 1 is
// enabled, so two calls give two events, and a null killer is reported as sender -1.
TEST_F(Items, DeathNotifiesEveryEnabledItem) {
  attr_define(1, kScriptA, "a", 0, 1, ITEM_ENABLED_AT_INIT);
  attr_define(2, kScriptA, "b", 0, 1, 0);
  attr_init_object(&player);
  sent.clear();
  GameObject killer{};
  killer.index = 3;
  attr_notify_all(&player, &killer);
  attr_notify_all(&player, nullptr);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].event, kEventDeath);
  EXPECT_EQ(sent[0].receiver_id, 7);
  EXPECT_EQ(sent[0].sender_id, 3);
  EXPECT_EQ(sent[1].sender_id, -1);
}

TEST_F(Items, TableDefinesKindsAndSkipsBadLines) {
  EXPECT_EQ(item_table_define_kinds(WS_DATA_DIR "/parts/items.itm"), 17);
  EXPECT_STREQ(item_kinds[5].kind_name, "medkit");  // with its script, as the four weapons
  EXPECT_STREQ(item_kinds[20].kind_name, "fuel");
  EXPECT_EQ(item_kinds[20].kind_flags, 0x39u);  // hexadecimal 38, defined added
  EXPECT_EQ(item_kinds[16].max_count, 4.0f);
  EXPECT_TRUE(item_kinds[30].kind_flags & ITEM_LEVEL_RESET);

  std::string path = std::filesystem::temp_directory_path().string() + "/bad.itm";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("1 \"two words\" none 0 5 0x24 gadget.scp\n"
             "50 far none 0 1 4\n"        // kind out of range
             "2 low none 5 1 4\n"         // minimum above maximum
             "3 short none 0\n"           // fields missing
             "4 flags none 0 1 zz\n"      // not hexadecimal
             "5 more none 0 1 4 s.scp x\n"  // a word too many
             "6 fine none -1 1 0\n",
             f);
  std::fclose(f);
  // Kinds from the first table must be gone, or they could hide a row that the second one fails to
  // define.
  attr_clear_kinds();
  std::vector<int32_t> kinds;
  // The lambda captures nothing, so it can be passed as a plain callback, and the vector travels
  // through the user pointer.
  auto visit = [](const ItemTableRow& row, void* user) { static_cast<std::vector<int32_t>*>(user)->push_back(row.kind); };
  // The result counts accepted rows only: a bad line is skipped and reading goes on, so row 6
  // still arrives after the five rejected lines.
  EXPECT_EQ(item_table_read(path.c_str(), visit, &kinds), 2);
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 6}));
  EXPECT_EQ(item_table_define_kinds(path.c_str()), 2);
  EXPECT_STREQ(item_kinds[1].kind_name, "two words");
  EXPECT_EQ(item_kinds[1].kind_script, kScriptA);
  // The list spans both tables: five scripts from the first and gadget.scp from the second.
  // Reading rows with item_table_read created none.
  EXPECT_EQ(created, (std::vector<std::string>{"blaster.scp/64", "dart_gun.scp/64", "launcher.scp/64", "zapper.scp/64",
                                              "medkit.scp/64", "gadget.scp/64"}));
  EXPECT_EQ(item_kinds[6].kind_script, nullptr);
  // A file that cannot be opened gives -1, which keeps it distinct from a table without valid
  // rows.
  EXPECT_EQ(item_table_read((path + ".missing").c_str(), nullptr, nullptr), -1);
}

}  // namespace
